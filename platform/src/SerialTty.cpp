// Serial ports on POSIX terminals.

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>

#include "SerialPort.h"

namespace platform::detail {
namespace {

// Drives a terminal device behind the SerialPort interface. openTerminal opens it non-blocking,
// claims it exclusively, switches it to raw mode and hands back a TerminalPort, which translates
// between DCB and termios and does its waiting with poll. An eventfd lets setMask interrupt a
// waitEvent running on another thread. Settings that termios cannot hold are remembered in
// recorded_ and merged back by getState. The set of open devices is shared by the process and
// guarded by openLock, from the claim in openTerminal to the release in the destructor.
struct Speed {
  DWORD baud;
  speed_t code;
};

constexpr Speed kSpeeds[] = {{110, B110},     {300, B300},     {600, B600},      {1200, B1200},
                             {2400, B2400},   {4800, B4800},   {9600, B9600},    {19200, B19200},
                             {38400, B38400}, {57600, B57600}, {115200, B115200}};

bool speedCode(DWORD baud, speed_t& code) {
  for (const Speed& s : kSpeeds) {
    if (s.baud == baud) return code = s.code, true;
  }
  return false;
}

DWORD baudOf(speed_t code) {
  for (const Speed& s : kSpeeds) {
    if (s.code == code) return s.baud;
  }
  return 0;
}

DWORD errorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    // A terminal held exclusively by another opener answers EBUSY.
    case EBUSY:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Devices opened by this process: a second opening is refused even where
// TIOCEXCL does not bind (a privileged process).
std::mutex& openLock() {
  static std::mutex m;
  return m;
}

std::set<std::pair<dev_t, ino_t>>& openDevices() {
  static std::set<std::pair<dev_t, ino_t>> s;
  return s;
}

// Unix98 pseudo-terminal slaves keep 8 bits without parity whatever is asked.
bool isPseudoTerminal(const struct stat& st) {
  unsigned major = ::major(st.st_rdev);
  return S_ISCHR(st.st_mode) && major >= 136 && major <= 143;
}

// No line editing, echo, signals or translation: bytes pass as they are.
void makeRaw(struct termios& t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // With VMIN and VTIME at 0 a read returns at once with whatever is there, so the waiting is left
  // to poll. IXON and IXOFF are not touched here; setState decides them.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

constexpr tcflag_t kCflagChecked = CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CLOCAL | CREAD;
constexpr tcflag_t kIflagChecked = IXON | IXOFF | INPCK | ICRNL;
constexpr tcflag_t kLflagChecked = ICANON | ECHO | ISIG;

class TerminalPort : public SerialPort {
 public:
  TerminalPort(int fd, int wake, std::pair<dev_t, ino_t> id, bool pty, int number)
      : fd_(fd), wake_(wake), id_(id), pty_(pty), number_(number) {}

  ~TerminalPort() override {
    // The exclusive mark sits on the terminal, not on the descriptor, so it is lifted while fd_ is
    // still open. The device leaves the set last, which keeps a new opening refused until this one
    // is closed.
    ioctl(fd_, TIOCNXCL);
    close(fd_);
    close(wake_);
    std::lock_guard<std::mutex> guard(openLock());
    openDevices().erase(id_);
  }

  bool getState(DCB& dcb) override {
    struct termios t;
    if (tcgetattr(fd_, &t) != 0) return false;
    // Starts from the remembered fields, then overwrites those that termios can report.
    dcb = recorded_;
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = baudOf(cfgetospeed(&t));
    dcb.fBinary = 1;
    dcb.fParity = (t.c_iflag & INPCK) ? 1 : 0;
    switch (t.c_cflag & CSIZE) {
      case CS5:
        dcb.ByteSize = 5;
        break;
      case CS6:
        dcb.ByteSize = 6;
        break;
      case CS7:
        dcb.ByteSize = 7;
        break;
      default:
        dcb.ByteSize = 8;
    }
    dcb.Parity = !(t.c_cflag & PARENB) ? NOPARITY : (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    dcb.StopBits = (t.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    bool cts = (t.c_cflag & CRTSCTS) != 0;
    dcb.fOutxCtsFlow = cts;
    // Without CRTSCTS termios cannot tell the other RTS modes apart, so the remembered one is
    // used.
    dcb.fRtsControl = cts ? RTS_CONTROL_HANDSHAKE : recorded_.fRtsControl;
    dcb.fOutX = (t.c_iflag & IXON) ? 1 : 0;
    dcb.fInX = (t.c_iflag & IXOFF) ? 1 : 0;
    dcb.XonChar = static_cast<char>(t.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
    return true;
  }

  DWORD setState(const DCB& dcb) override {
    speed_t speed;
    // The DCB is checked before the terminal is touched. Parity above EVENPARITY, such as mark or
    // space, is refused, and so are 1.5 stop bits.
    if (!speedCode(dcb.BaudRate, speed) || dcb.ByteSize < 5 || dcb.ByteSize > 8 ||
        dcb.Parity > EVENPARITY || (dcb.StopBits != ONESTOPBIT && dcb.StopBits != TWOSTOPBITS)) {
      return ERROR_INVALID_PARAMETER;
    }
    struct termios t;
    if (tcgetattr(fd_, &t) != 0) return ERROR_GEN_FAILURE;
    makeRaw(t);
    t.c_iflag &= ~(IXON | IXOFF | INPCK);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The check above keeps the index within 0 to 3; 7 data bits pick kSizes[2], CS7.
    t.c_cflag |= CLOCAL | CREAD | kSizes[dcb.ByteSize - 5];
    if (dcb.Parity != NOPARITY) {
      t.c_cflag |= PARENB | (dcb.Parity == ODDPARITY ? PARODD : 0);
      if (dcb.fParity) t.c_iflag |= INPCK;
    }
    if (dcb.StopBits == TWOSTOPBITS) t.c_cflag |= CSTOPB;
    // termios has one flag for both directions, so a request for either CTS or RTS flow control
    // turns on both.
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) t.c_cflag |= CRTSCTS;
    if (dcb.fOutX) t.c_iflag |= IXON;
    if (dcb.fInX) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return ERROR_INVALID_PARAMETER;

    struct termios back;
    // tcsetattr succeeds if it could carry out any part of the change, so the settings are read
    // back and compared to catch a partial one.
    if (tcgetattr(fd_, &back) != 0) return ERROR_GEN_FAILURE;
    tcflag_t cflagChecked = kCflagChecked;
    if (pty_) {
      cflagChecked &= ~(CSIZE | PARENB | PARODD);
      if ((back.c_cflag & (CSIZE | PARENB | PARODD)) != (t.c_cflag & (CSIZE | PARENB | PARODD))) {
        logSerial("COM" + std::to_string(number_) +
                  ": the pseudo-terminal keeps its character size and parity");
      }
    }
    if ((back.c_cflag & cflagChecked) != (t.c_cflag & cflagChecked) ||
        (back.c_iflag & kIflagChecked) != (t.c_iflag & kIflagChecked) ||
        (back.c_lflag & kLflagChecked) != (t.c_lflag & kLflagChecked) ||
        (back.c_oflag & OPOST) != (t.c_oflag & OPOST) || cfgetospeed(&back) != speed ||
        back.c_cc[VSTART] != t.c_cc[VSTART] || back.c_cc[VSTOP] != t.c_cc[VSTOP]) {
      return ERROR_INVALID_PARAMETER;
    }
    // Reached after the terminal took the settings, so a refused DCB leaves the remembered fields
    // as they were.
    recorded_.fOutxDsrFlow = dcb.fOutxDsrFlow;
    recorded_.fDtrControl = dcb.fDtrControl;
    recorded_.fDsrSensitivity = dcb.fDsrSensitivity;
    recorded_.fTXContinueOnXoff = dcb.fTXContinueOnXoff;
    recorded_.fRtsControl = dcb.fRtsControl;
    recorded_.XonLim = dcb.XonLim;
    recorded_.XoffLim = dcb.XoffLim;
    return ERROR_SUCCESS;
  }

  void setMask(DWORD mask) override {
    // The mask is stored before the wake-up, so a woken waitEvent loads the new value.
    mask_ = mask;
    uint64_t one = 1;
    ssize_t n = ::write(wake_, &one, sizeof one);
    (void)n;
  }

  DWORD waitEvent(DWORD& events) override {
    for (;;) {
      DWORD mask = mask_.load();
      if (mask == 0) return ERROR_INVALID_PARAMETER;
      pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return ERROR_GEN_FAILURE;
      }
      // The wake-up is handled first: reading empties the eventfd, and the next round loads the
      // mask again, where 0 ends the wait with an error.
      if (fds[1].revents & POLLIN) {
        uint64_t count;
        ssize_t n = ::read(wake_, &count, sizeof count);
        (void)n;
        continue;
      }
      int queued = 0;
      // A hung-up terminal can look readable, so FIONREAD must also report bytes before this
      // counts as received data.
      if ((fds[0].revents & POLLIN) && ioctl(fd_, FIONREAD, &queued) == 0 && queued > 0) {
        events = mask & EV_RXCHAR;
        if (events) return ERROR_SUCCESS;
        // Bytes that the mask does not ask for: wait for a change of mask.
        fds[1].revents = 0;
        // Polls the eventfd alone, since the unread bytes would make a poll on fd_ return at once
        // and spin.
        while (poll(&fds[1], 1, -1) < 0 && errno == EINTR) {
        }
        continue;
      }
      if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL | POLLIN)) {
        // Hung up (or readable without bytes): pause so that a caller's loop
        // does not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ERROR_BROKEN_PIPE;
      }
    }
  }

  DWORD escape(DWORD function) override {
    // CLRDTR, for example, becomes TIOCMBIC on TIOCM_DTR, and SETRTS becomes TIOCMBIS on
    // TIOCM_RTS.
    int bits = (function == SETDTR || function == CLRDTR) ? TIOCM_DTR : TIOCM_RTS;
    unsigned long request = (function == SETDTR || function == SETRTS) ? TIOCMBIS : TIOCMBIC;
    if (ioctl(fd_, request, &bits) == 0) return ERROR_SUCCESS;
    // Terminals without modem lines, such as pseudo-terminals, refuse these requests; that is
    // logged and counted as success so callers can go on.
    if (errno == ENOTTY || errno == EINVAL) {
      logSerial("COM" + std::to_string(number_) + ": line function " + std::to_string(function) +
                " refused (" + std::strerror(errno) + ")");
      return ERROR_SUCCESS;
    }
    return ERROR_GEN_FAILURE;
  }

  DWORD purge(DWORD flags) override {
    bool in = flags & (PURGE_RXABORT | PURGE_RXCLEAR);
    bool out = flags & (PURGE_TXABORT | PURGE_TXCLEAR);
    if (!in && !out) return ERROR_SUCCESS;
    return tcflush(fd_, in && out ? TCIOFLUSH
                        : in      ? TCIFLUSH
                                  : TCOFLUSH) == 0
               ? ERROR_SUCCESS
               : ERROR_GEN_FAILURE;
  }

  DWORD queued(DWORD& count) override {
    int n = 0;
    if (ioctl(fd_, FIONREAD, &n) != 0) return ERROR_GEN_FAILURE;
    count = n > 0 ? static_cast<DWORD>(n) : 0;
    return ERROR_SUCCESS;
  }

  DWORD read(void* buffer, DWORD count, DWORD& transferred) override {
    transferred = 0;
    if (count == 0) return ERROR_SUCCESS;
    DWORD ready = 0;
    if (queued(ready) != ERROR_SUCCESS) return ERROR_GEN_FAILURE;
    if (ready == 0) {
      pollfd fd = {fd_, POLLIN, 0};
      // At most 60 seconds are waited, so INFINITE becomes 60000 rather than a negative timeout
      // that never ends.
      int timeout = static_cast<int>(std::min<DWORD>(timeouts_.ReadTotalTimeoutConstant, 60000));
      while (poll(&fd, 1, timeout) < 0 && errno == EINTR) {
      }
    }
    ssize_t n = ::read(fd_, buffer, count);
    // EAGAIN after the wait means that no byte came in time, a success with 0 transferred.
    if (n < 0) return (errno == EAGAIN || errno == EINTR) ? ERROR_SUCCESS : ERROR_GEN_FAILURE;
    transferred = static_cast<DWORD>(n);
    return ERROR_SUCCESS;
  }

  DWORD write(const void* bytes, DWORD count, DWORD& transferred) override {
    using Clock = std::chrono::steady_clock;
    transferred = 0;
    DWORD budget = writeBudget(timeouts_, count);
    // One deadline covers the whole call, however many pieces the write takes; with a budget of 0
    // it is not looked at.
    auto deadline = Clock::now() + std::chrono::milliseconds(budget);
    const char* p = static_cast<const char*>(bytes);
    while (transferred < count) {
      ssize_t n = ::write(fd_, p + transferred, count - transferred);
      if (n > 0) {
        transferred += static_cast<DWORD>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) return ERROR_GEN_FAILURE;
      int timeout = -1;
      if (budget != 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Running out of time still counts as success; transferred tells the caller how much went
        // out.
        if (left.count() <= 0) break;
        timeout = static_cast<int>(left.count());
      }
      pollfd fd = {fd_, POLLOUT, 0};
      if (poll(&fd, 1, timeout) == 0) break;
    }
    return ERROR_SUCCESS;
  }

 private:
  int fd_;
  int wake_;
  std::pair<dev_t, ino_t> id_;
  bool pty_;
  int number_;
  DCB recorded_{};
  // Atomic because setMask may run on one thread while waitEvent reads it on another.
  std::atomic<DWORD> mask_{0};
};

}  // namespace

SerialPort* openTerminal(const std::string& device, int number) {
  // O_NONBLOCK keeps open from waiting for a carrier signal, and the descriptor stays non-blocking
  // for the later reads and writes.
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errorOf(errno));
    return nullptr;
  }
  auto fail = [fd](DWORD error) -> SerialPort* {
    close(fd);
    SetLastError(error);
    return nullptr;
  };
  struct stat st;
  if (fstat(fd, &st) != 0 || !isatty(fd)) return fail(ERROR_INVALID_HANDLE);
  std::pair<dev_t, ino_t> id{st.st_rdev, st.st_ino};
  // Held until the device is in the set, so two threads cannot both find it free.
  std::lock_guard<std::mutex> guard(openLock());
  if (openDevices().count(id) || ioctl(fd, TIOCEXCL) != 0) return fail(ERROR_ACCESS_DENIED);
  // A serial port passes bytes unchanged from the start.
  struct termios t;
  bool raw = tcgetattr(fd, &t) == 0;
  if (raw) {
    makeRaw(t);
    raw = tcsetattr(fd, TCSANOW, &t) == 0;
  }
  // A failed raw setup leaves wake at -1, so both failures share the exit below, which lifts the
  // exclusive mark before closing.
  int wake = raw ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
  if (wake < 0) {
    ioctl(fd, TIOCNXCL);
    return fail(raw ? ERROR_NOT_ENOUGH_MEMORY : ERROR_GEN_FAILURE);
  }
  openDevices().insert(id);
  return new TerminalPort(fd, wake, id, isPseudoTerminal(st), number);
}

}  // namespace platform::detail
