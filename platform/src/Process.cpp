// The running program's path, file deletion and running a program.

#include <errno.h>
#include <platform/Process.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

// Finds the running executable, deletes and checks files, and runs a program to completion under a
// time limit. RunProgram spawns the child and attende waits for it, using finito to reap it; past
// the deadline the child is killed and reaped there.
extern char** environ;

namespace platform {

namespace {

// Milliseconds, at least 1. RunProgram reads it once per run, so a change affects later runs only.
std::atomic<int> timeoutMs{10000};

// Reaps the child if it has ended; true once it has.
bool finito(pid_t pid) {
  int status = 0;
  for (;;) {
    // WNOHANG makes this a check and not a wait: 0 means that the child is still running.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r == 0) return false;
    if (errno != EINTR) return true;  // no such child: nothing left to wait for
  }
}

// Waits until the child ends or the deadline passes; true when it ended.
bool attende(pid_t pid, std::chrono::steady_clock::time_point limite) {
#ifdef SYS_pidfd_open
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  // The descriptor becomes readable when the child ends, so poll wakes at once; if it can't be
  // opened, the sleep loop below takes over.
  if (fd >= 0) {
    bool ended = finito(pid);
    while (!ended) {
      const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
          limite - std::chrono::steady_clock::now());
      if (resto.count() <= 0) break;
      pollfd p{fd, POLLIN, 0};
      // The cast dropped the fraction, so 1 is added: 1.7 ms left waits 2 ms, not 1.
      const int r = poll(&p, 1, static_cast<int>(resto.count()) + 1);
      if (r < 0 && errno != EINTR) break;
      ended = finito(pid);
    }
    close(fd);
    return ended;
  }
#endif
  // Without process descriptors: short sleeps between checks.
  while (!finito(pid)) {
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace

std::string GetModuleFileName() {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    // readlink cuts long paths silently, so a completely filled buffer may be incomplete and is
    // doubled, up to 65536 bytes.
    if (static_cast<std::size_t>(n) < buf.size()) {
      buf.resize(static_cast<std::size_t>(n));
      return buf;
    }
    if (buf.size() >= 65536) return {};
    buf.resize(buf.size() * 2);
  }
}

bool DeleteFile(const std::string& path) { return !path.empty() && std::remove(path.c_str()) == 0; }

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

void SetProcessTimeout(int milliseconds) { timeoutMs = milliseconds < 1 ? 1 : milliseconds; }
int GetProcessTimeout() { return timeoutMs; }

EsitoProcesso RunProgram(const std::string& program, const std::vector<std::string>& argv) {
  if (program.empty() || program[0] != '/' || argv.empty() || !IsExecutableFile(program))
    return EsitoProcesso::NonAvviato;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The array borrows the strings of argv, and the null entry after them ends the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return EsitoProcesso::NonAvviato;
  if (attende(pid, limite)) return EsitoProcesso::Terminato;
  kill(pid, SIGKILL);
  int status = 0;
  // Reaps the killed child so that no zombie remains, retrying when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return EsitoProcesso::Scaduto;
}

}  // namespace platform
