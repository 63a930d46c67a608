// Pseudo-terminals that stand for a tablet in tests.

#include <fcntl.h>
#include <platform/Serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace platform {

// Plays the far end of a serial line through a pseudo-terminal whose slave is mapped to a COM
// number. The constructor opens the master, maps the slave and starts a collector thread, which
// gathers what the slave side writes into received_. send writes to the master from the caller's
// thread. The collector is woken through an eventfd to stop or to hang up, and lock_ guards the
// buffer and the two request flags.
PtyPeer::PtyPeer(int comNumber) : number_(comNumber) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) throw std::system_error(errno, std::generic_category(), "posix_openpt");
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name)) {
    // close may change errno, so it is saved first. The destructor does not run when a constructor
    // throws, so the master is closed here.
    int error = errno;
    close(master_);
    throw std::system_error(error, std::generic_category(), "pseudo-terminal");
  }
  slave_ = name;
  stop_ = eventfd(0, EFD_CLOEXEC);
  if (stop_ < 0) {
    int error = errno;
    close(master_);
    throw std::system_error(error, std::generic_category(), "eventfd");
  }
  mapComPort(number_, slave_);
  collector_ = std::thread([this] { collect(); });
}

PtyPeer::~PtyPeer() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  wakeCollector();
  // The thread must be gone before the descriptors it polls are closed.
  collector_.join();
  if (master_ >= 0) close(master_);
  close(stop_);
  unmapComPort(number_);
}

void PtyPeer::wakeCollector() {
  uint64_t one = 1;
  ssize_t n = write(stop_, &one, sizeof one);
  (void)n;
}

void PtyPeer::collect() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{stop_, POLLIN, 0}, {master_, POLLIN, 0}};
    int ready = poll(fds, master_ >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (fds[0].revents & POLLIN) {
      uint64_t count;
      // Reading resets the eventfd counter; otherwise poll would return at once on the next round.
      ssize_t n = read(stop_, &count, sizeof count);
      (void)n;
      std::lock_guard<std::mutex> guard(lock_);
      if (stopping_) return;
      if (hangRequested_ && master_ >= 0) {
        // The collector closes the master itself, so the descriptor does not vanish under its own
        // poll or read. From then on just the eventfd is polled.
        close(master_);
        master_ = -1;
        changed_.notify_all();
      }
      continue;
    }
    if (master_ < 0 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      std::lock_guard<std::mutex> guard(lock_);
      received_.append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    } else {
      // No slave is open (EIO): look again shortly.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

void PtyPeer::send(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      throw std::system_error(errno, std::generic_category(), "pseudo-terminal write");
    }
  }
}

std::string PtyPeer::received() const {
  std::lock_guard<std::mutex> guard(lock_);
  return received_;
}

bool PtyPeer::waitReceived(size_t n, DWORD milliseconds) const {
  std::unique_lock<std::mutex> guard(lock_);
  return changed_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                           [&] { return received_.size() >= n; });
}

void PtyPeer::clearReceived() {
  std::lock_guard<std::mutex> guard(lock_);
  received_.clear();
}

void PtyPeer::hangUp() {
  std::unique_lock<std::mutex> guard(lock_);
  if (master_ < 0) return;
  hangRequested_ = true;
  wakeCollector();
  // Waiting releases lock_, which the collector needs before it can close the master.
  changed_.wait(guard, [this] { return master_ < 0; });
}

}  // namespace platform
