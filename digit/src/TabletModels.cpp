// The tablet model table and the decoders of each model's position reports.

#include <digit/CDigit.h>
#include <digit/TabletModels.h>

#include <algorithm>
#include <cstdint>

// clang-format off
const TabletModel tabletModels[kTabletModelCount] = {
    {" -                   ", 0, ' ', 0, 0, 0, 0, 0, 0, {"                     ", "                     ", "                     "}, 0},
    {" SummaGraph.MM BINARY", 9600, 'O', 8, 1, 2, 2, 2, 3, {"  200 lpi            ", "  500 lpi            ", " 1000 lpi            "}, 4},
    {" SummaGraph.MM ASCII ", 9600, 'O', 8, 1, 2, 2, 2, 3, {"  200 lpi            ", "  500 lpi            ", " 1000 lpi            "}, 4},
    {" Calcomp 2000 ASCII  ", 9600, 'E', 7, 2, 2, 2, 2, 3, {"  200 lpi            ", "  500 lpi            ", " 1000 lpi            "}, 4},
    {" OCE G 6830          ", 9600, 'E', 7, 1, 1, 1, 1, 1, {" STANDARD            ", "                     ", "                     "}, 16},
    {" Summa MicroGrid 3   ", 9600, 'E', 7, 2, 2, 2, 3, 3, {"  200 lpi            ", " 1000 lpi            ", " 2000 lpi            "}, 16},
    {" Rolley MR2          ", 9600, 'E', 8, 1, 2, 2, 2, 2, {" REDUCED: 0.1  mm    ", " FULL   : 0.01 mm    ", "                     "}, 16},
    {" Calcomp 9500        ", 9600, 'E', 7, 1, 2, 2, 1, 1, {" 1000 lpi            ", "                     ", "                     "}, 16},
    {" Numonics Binary     ", 9600, 'N', 8, 1, 2, 2, 1, 1, {" 1000 lpi            ", "                     ", "                     "}, 4},
};
// clang-format on

namespace {

constexpr int8_t kCR = 13;
constexpr int8_t kLF = 10;

// The gathered bytes, within the buffer.
int gathered(const DigitInput* input) {
  return std::clamp(input->accCount, 0, static_cast<int>(sizeof input->accBuffer));
}

bool isDigit(int8_t c) { return c >= '0' && c <= '9'; }

// Position of the first byte from `from` on (below `end`) that matches, or -1.
template <class Match>
int find(const DigitInput* input, int from, int end, Match match) {
  for (int i = std::max(from, 0); i < end; ++i) {
    if (match(input->accBuffer[i])) return i;
  }
  return -1;
}

int findByte(const DigitInput* input, int from, int end, int8_t byte) {
  return find(input, from, end, [byte](int8_t c) { return c == byte; });
}

// A decimal field summed without overflow: a value outside 32 bits is void.
class Field {
 public:
  // Past 2^31 the magnitude stops growing while the digits are still counted, so the sum always
  // fits in 64 bits. 2147483648 is still held exactly; one more 0 makes it 21474836480, and there
  // it stays.
  void addDigit(int8_t c) {
    ++digits_;
    if (magnitude_ <= kLimit) magnitude_ = magnitude_ * 10 + (c - '0');
  }
  void setNegative() { negative_ = true; }
  int digits() const { return digits_; }
  // A magnitude of 2^31 is valid only with a minus sign, as -2147483648 is the lowest 32-bit
  // value.
  bool valid() const { return magnitude_ <= (negative_ ? kLimit : kLimit - 1); }
  int value() const {
    return static_cast<int>(negative_ ? -static_cast<int64_t>(magnitude_) : magnitude_);
  }

 private:
  static constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude_ = 0;
  int digits_ = 0;
  bool negative_ = false;
};

// Digits of the bytes from `first` to `last` that lie before `end`.
Field digitsOf(const DigitInput* input, int first, int last, int end) {
  // Other characters are skipped, so a field of blanks yields digits() == 0, which the caller uses
  // to refuse it.
  Field field;
  for (int k = first; k <= last && k < end; ++k) {
    if (isDigit(input->accBuffer[k])) field.addDigit(input->accBuffer[k]);
  }
  return field;
}

// While this holds, most decoders return 0 and keep the bytes for the next read; decodeOce6830
// looks for a finished record first.
bool below(const DigitInput* input) { return input->accCount < input->accLimit; }

// Ends a decoding at the limit: the gathered bytes are dropped.
int done(DigitInput* input, bool found) {
  input->accCount = 0;
  return found ? 1 : 0;
}

// The comma-separated text report of models 2 and 3.
bool decodeAsciiReport(DigitInput* input) {
  // Reads from the first line feed to the next one, or to the end of the bytes. A line feed
  // followed by "00123,00456,1" gives x 123, y 456 and button 1; characters other than digits and
  // the two commas are skipped.
  int n = gathered(input);
  int start = findByte(input, 0, n, kLF);
  if (start < 0) return false;
  Field fields[3];
  int commas = 0;
  for (int k = start + 1; k < n; ++k) {
    int8_t c = input->accBuffer[k];
    if (isDigit(c)) {
      if (fields[commas].digits() < 40) fields[commas].addDigit(c);
    } else if (c == ',' && commas < 2) {
      ++commas;
    } else if (c == kLF) {
      break;
    }
  }
  // Nothing is stored unless both commas were seen and all three values fit. An empty field passes
  // as 0.
  if (commas != 2 || !fields[0].valid() || !fields[1].valid() || !fields[2].valid()) return false;
  input->x = fields[0].value();
  input->y = fields[1].value();
  input->button = fields[2].value();
  return true;
}

// Model 4 asks for its next record.
void pollOce(DigitInput* input) {
  // Old traffic and gathered bytes are dropped before the request is sent, so the answer does not
  // mix with remains of an earlier record.
  commAbortIo();
  commClearBuffers();
  input->accCount = 0;
  commWrite("?\r\n", 3);
}

}  // namespace

int accumulationLimit(int model) {
  // Indexed by model number, with 0 for model 0 and for numbers outside the table.
  static constexpr int kLimits[kTabletModelCount] = {0, 15, 40, 40, 40, 20, 40, 40, 15};
  return model >= 1 && model < kTabletModelCount ? kLimits[model] : 0;
}

int decodeSummaBinary(DigitInput* input) {
  if (below(input)) return 0;
  int n = gathered(input);
  // A record starts at the byte whose top two bits are 10, and four more bytes must follow it.
  int i = find(input, 0, n, [](int8_t c) { return (c & 0xC0) == 0x80; });
  if (i < 0 || i + 4 >= n) return done(input, false);
  const int8_t* b = input->accBuffer + i;
  // Each coordinate is sent low part first in steps of 128: bytes 5 and 2 give 5 + 256 = 261. In
  // the first byte, bit 0x10 set means a positive x, bit 0x08 a positive y, and the low three bits
  // are the button.
  input->x = b[1] + 128 * b[2];
  input->y = b[3] + 128 * b[4];
  if (!(b[0] & 0x10)) input->x = -input->x;
  if (!(b[0] & 0x08)) input->y = -input->y;
  input->button = b[0] & 7;
  return done(input, true);
}

int decodeSummaAscii(DigitInput* input) {
  if (below(input)) return 0;
  return done(input, decodeAsciiReport(input));
}

int decodeCalcomp2000(DigitInput* input) {
  if (below(input)) return 0;
  bool found = decodeAsciiReport(input);
  // Codes 4 and 8 become buttons 3 and 4, and the others stay as they are. The else keeps an 8
  // that has become 4 from being changed again to 3.
  if (found && input->button == 4) {
    input->button = 3;
  } else if (found && input->button == 8) {
    input->button = 4;
  }
  return done(input, found);
}

// Unlike the other decoders this one acts as soon as a record from '@' to a line feed is there.
// "@D0+00123-00045" and its line end give x 123, y -45 and button 1.
int decodeOce6830(DigitInput* input) {
  int n = gathered(input);
  int start = findByte(input, 0, n, '@');
  int end = start < 0 ? -1 : findByte(input, start + 1, n, kLF);
  if (end < 0) {
    // No complete record: wait for more, or start afresh once the limit is reached.
    if (!below(input)) pollOce(input);
    return 0;
  }
  const int8_t* record = input->accBuffer + start;
  int length = end - start + 1;
  Field fields[2];
  int chars[2] = {0, 0};
  int open = 0;
  for (int k = 3; k < length; ++k) {
    int8_t c = record[k];
    // A sign opens the next field, so digits before the first sign are ignored and exactly two
    // fields must have been opened.
    if ((c == '+' || c == '-') && open < 2) {
      if (c == '-') fields[open].setNegative();
      chars[open++] = 1;
    } else if (isDigit(c) && open > 0 && chars[open - 1] < 39) {
      fields[open - 1].addDigit(c);
      ++chars[open - 1];
    }
  }
  bool found = open == 2 && fields[0].valid() && fields[1].valid();
  if (found) {
    input->x = fields[0].value();
    input->y = fields[1].value();
    input->button = 0;
    int8_t key = length > 2 ? record[2] : 0;
    // Keys '0' to '9' give buttons 1 to 10 and 'A' to 'F' give 1 to 6; without the 'D' the button
    // stays 0.
    if (record[1] == 'D' && isDigit(key)) {
      input->button = key - '0' + 1;
    } else if (record[1] == 'D' && key >= 'A' && key <= 'F') {
      input->button = key - 64;
    }
  }
  // The next record is requested even when this one was refused; otherwise the tablet would not be
  // asked again.
  pollOce(input);
  return found ? 1 : 0;
}

int decodeMicroGrid(DigitInput* input) {
  if (below(input)) return 0;
  int n = gathered(input);
  int i = findByte(input, 0, n, '@');
  if (i < 0 || i + 7 >= n) return done(input, false);
  const int8_t* b = input->accBuffer + i;
  // A record with bit 0x20 set in the top byte of either coordinate is refused whole.
  if ((b[4] & 0x20) || (b[7] & 0x20)) return done(input, false);
  // Each coordinate is 17 bits, lowest six first. Bytes 3, 2, 1 in b[2], b[3], b[4] give (1 * 64 +
  // 2) * 64 + 3 = 4227.
  input->x = ((b[4] & 0x1F) * 64 + (b[3] & 0x3F)) * 64 + (b[2] & 0x3F);
  input->y = ((b[7] & 0x1F) * 64 + (b[6] & 0x3F)) * 64 + (b[5] & 0x3F);
  input->button = b[1] & 0x1F;
  return done(input, true);
}

int decodeRolley(DigitInput* input) {
  if (below(input)) return 0;
  int n = gathered(input);
  int i = findByte(input, 0, n, kCR);
  int j = i < 0 ? -1 : findByte(input, i + 1, n, kCR);
  bool found = false;
  const int8_t* b = input->accBuffer;
  // The record lies between two carriage returns. The distance test comes first because it keeps
  // every fixed position read below, up to i + 10, inside the record.
  if (j >= 0 && j - i > 13 && b[i + 3] == ',' && (b[i + 1] & 0x70) == 0x40) {
    Field x, y;
    bool layout = true;
    // The second comma tells six-digit coordinates from five-digit ones: at i + 10 it follows six
    // digits, at i + 9 five.
    if (b[i + 10] == ',') {
      x = digitsOf(input, i + 4, i + 9, j);
      y = digitsOf(input, i + 11, i + 16, j);
    } else if (b[i + 9] == ',') {
      x = digitsOf(input, i + 4, i + 8, j);
      y = digitsOf(input, i + 10, i + 14, j);
    } else {
      layout = false;
    }
    int8_t key = b[i + 2];
    bool keyValid = key == ' ' || (key >= 'A' && key <= 'P');
    if (layout && keyValid && x.digits() > 0 && y.digits() > 0 && x.valid() && y.valid()) {
      input->x = x.value();
      input->y = y.value();
      input->button = key == ' ' ? 0 : key - 64;
      found = true;
    }
  }
  // Input still waiting on the port is dropped whether or not a record was found, so the next
  // gathering starts from new data.
  commClearBuffers();
  return done(input, found);
}

int decodeCalcomp9500(DigitInput* input) {
  if (below(input)) return 0;
  int n = gathered(input);
  int i = findByte(input, 0, n, kCR);
  int j = i < 0 ? -1 : findByte(input, i + 1, n, kCR);
  if (j < 0) return done(input, false);
  // The record's characters are numbered from 1.
  int8_t record[sizeof input->accBuffer + 1];
  int length = 0;
  for (int k = i + 1; k < j; ++k) {
    int8_t c = input->accBuffer[k];
    // Line feeds are left out so that they do not shift the fixed positions used below.
    if (c != kCR && c != kLF) record[++length] = c;
  }
  if (length < 12) return done(input, false);
  // At most five digits go into each field, too few to leave the 32-bit range, so only missing
  // digits are checked. With 12 characters y has four positions, with 13 or more it has five.
  Field x, y;
  for (int k = 4; k <= 8; ++k) {
    if (isDigit(record[k])) x.addDigit(record[k]);
  }
  for (int k = 9; k <= 13 && k <= length; ++k) {
    if (isDigit(record[k])) y.addDigit(record[k]);
  }
  if (x.digits() == 0 || y.digits() == 0) return done(input, false);
  input->x = x.value();
  input->y = y.value();
  int8_t key = record[3];
  // Digit keys count from 0, so '3' is button 4; 'A' is button 1 and any other character means no
  // button.
  input->button = isDigit(key) ? key - '0' + 1 : key == 'A' ? 1 : 0;
  return done(input, true);
}

int decodeNumonics(DigitInput* input) {
  if (below(input)) return 0;
  int n = gathered(input);
  int i = find(input, 0, n, [](int8_t c) { return (c & 0x80) != 0; });
  if (i < 0 || i + 5 >= n) return done(input, false);
  const int8_t* b = input->accBuffer + i;
  // Only the first byte of a record has its top bit set; one found among the next five means the
  // record was cut short.
  for (int k = 1; k <= 5; ++k) {
    if (b[k] & 0x80) return done(input, false);
  }
  // Sixteen bits per coordinate: the low two bits of the leading byte, then two groups of seven.
  // Values 1, 2 and 3 give 16384 + 256 + 3 = 16643.
  input->x = b[2] + 128 * b[1] + 16384 * (b[0] & 3);
  input->y = b[5] + 128 * b[4] + 16384 * (b[3] & 3);
  // The same leading byte carries the button: 0xC5 masks to 0x44, button 1, and its low two bits
  // add 16384 to x. Two button bits together match no case and give 0.
  switch (b[0] & 0x7C) {
    case 0x44:
      input->button = 1;
      break;
    case 0x48:
      input->button = 2;
      break;
    case 0x50:
      input->button = 3;
      break;
    case 0x60:
      input->button = 4;
      break;
    default:
      input->button = 0;
  }
  return done(input, true);
}

int decodeTabletInput(DigitInput* input) {
  // 1-2. Gather the read up to the limit; the bytes beyond are dropped.
  int limit = std::clamp(input->accLimit, 0, static_cast<int>(sizeof input->accBuffer));
  int acc = std::clamp(input->accCount, 0, limit);
  int read = std::clamp(input->lastRead, 0, static_cast<int>(sizeof input->readBuffer));
  // With a limit of 40 and 35 bytes held, a read of 10 is cut to 5, and lastRead is set to that
  // number.
  if (read + acc > limit) read = limit - acc;
  input->lastRead = read;
  std::copy(input->readBuffer, input->readBuffer + read, input->accBuffer + acc);
  input->accCount = acc + read;

  // 3-4. Decode with the model's decoder.
  input->x = input->y = input->button = input->pressed = -1;
  static int (*const kDecoders[kTabletModelCount])(DigitInput*) = {
      nullptr,         decodeSummaBinary, decodeSummaAscii,  decodeCalcomp2000, decodeOce6830,
      decodeMicroGrid, decodeRolley,      decodeCalcomp9500, decodeNumonics};
  int model = input->model;
  // The range test must come before the table is indexed, and it also keeps out model 0, whose
  // entry is null.
  if (model < 1 || model >= kTabletModelCount || !kDecoders[model](input)) return 0;

  input->decodedX = input->x;
  input->decodedY = input->y;

  // 5-6. A move without a button, or a new press.
  CDigitNtfy* receiver = input->receiver.load();
  // Moves are announced only with no button down and only when the position changed. Such a report
  // also clears buttonDown, which arms the next press.
  if (input->button < 1) {
    input->buttonDown = 0;
    if (receiver && (input->x != input->lastX || input->y != input->lastY)) {
      receiver->NotifyPos(input->x, input->y);
    }
  } else if (!input->buttonDown) {
    // A held button is announced once; its later reports skip both branches and only update the
    // last position.
    input->pressed = input->button;
    input->buttonDown = 1;
    if (receiver) receiver->NotifyButt(input->pressed, input->x, input->y);
  }
  // 7. The position is remembered for the next report.
  input->lastX = input->x;
  input->lastY = input->y;
  return 1;
}
