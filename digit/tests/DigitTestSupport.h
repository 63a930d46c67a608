#pragma once
// Receivers and packets shared by the tablet tests.

#include <digit/CDigit.h>
#include <digit/DigitComm.h>
#include <digit/TabletModels.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace digit_test {

// One notification: "pos x y" or "butt b x y".
struct Event {
  std::string kind;
  int button, x, y;
  bool operator==(const Event&) const = default;
};

inline Event pos(int x, int y) { return {"pos", 0, x, y}; }
inline Event butt(int b, int x, int y) { return {"butt", b, x, y}; }

// Records what it is told, from any thread.
class Recorder final : public CDigitNtfy {
 public:
  void NotifyPos(int x, int y) override { add(pos(x, y)); }
  void NotifyButt(int button, int x, int y) override { add(butt(button, x, y)); }

  std::vector<Event> events() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  bool waitFor(size_t n, int milliseconds = 5000) const {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(milliseconds),
                             [&] { return events_.size() >= n; });
  }

 private:
  void add(Event e) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(e);
    changed_.notify_all();
  }
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<Event> events_;
};

// A 15-byte model-8 report: the packet and nine padding bytes.
inline std::string numonics(int x, int y, int button) {
  static constexpr unsigned char kCodes[] = {0x40, 0x44, 0x48, 0x50, 0x60};
  std::string p;
  p += static_cast<char>(0x80 | kCodes[button] | ((x >> 14) & 3));
  p += static_cast<char>((x >> 7) & 0x7F);
  p += static_cast<char>(x & 0x7F);
  p += static_cast<char>((y >> 14) & 3);
  p += static_cast<char>((y >> 7) & 0x7F);
  p += static_cast<char>(y & 0x7F);
  p += std::string(9, '\x01');
  return p;
}

// A record for the model with its table defaults and the default buttons.
inline TDataDigit record(int type, int port) {
  TDataDigit data{};
  data.TipoTav = static_cast<int16_t>(type);
  data.NumPorta = static_cast<int16_t>(port);
  const TabletModel& model = tabletModels[type];
  data.Baud = model.baud;
  data.Parita = model.parity;
  data.BitDati = model.dataBits;
  data.BitStop = model.stopBits;
  data.Reset = model.resetDefault;
  data.Risoluz = model.resolutionDefault;
  data.NumBottoni = model.buttons;
  const uint8_t functions[] = {1, 2, 4, 8};
  std::copy(std::begin(functions), std::end(functions), data.FunzBott);
  return data;
}

// Bytes from their values.
inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// Pads bytes with blanks to n.
inline std::string padded(std::string bytes, size_t n) {
  if (bytes.size() < n) bytes.append(n - bytes.size(), ' ');
  return bytes;
}

}  // namespace digit_test
