// The tablet packet dispatcher on arbitrary reads: the first byte picks the
// model (any value, rows beyond the table included), then each read is a
// length byte (1 to 64) and that many bytes. Besides the sanitizers it fails
// when the gathered count leaves 0 to the limit or a press reports no button.

#include <digit/CDigit.h>
#include <digit/DigitComm.h>
#include <digit/TabletModels.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class Checker final : public CDigitNtfy {
 public:
  void NotifyPos(int, int) override {}
  void NotifyButt(int button, int, int) override {
    if (button < 1) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Checker checker;
  DigitInput& input = digitInput();
  input.clear();
  input.receiver = &checker;
  input.model = static_cast<int8_t>(data[0] % 10);
  input.accLimit = accumulationLimit(input.model);
  size_t at = 1;
  while (at < size) {
    size_t length = data[at++] % 64 + 1;
    if (length > size - at) length = size - at;
    std::memcpy(input.readBuffer, data + at, length);
    at += length;
    input.lastRead = static_cast<int>(length);
    decodeTabletInput(&input);
    if (input.accCount < 0 || input.accCount > input.accLimit) std::abort();
  }
  input.clear();
  return 0;
}
