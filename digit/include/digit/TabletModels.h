#pragma once
// The tablet models: their serial defaults and choices, and the decoders of
// their position reports with the dispatcher that notifies the receiver.

#include <digit/DigitComm.h>
#include <digit/digit_export.h>

#include <cstdint>

// One row of the model table; names and labels are 21 characters padded with
// blanks, then a zero.
struct TabletModel {
  char name[22];
  int16_t baud;
  int16_t parity;  // 'O', 'E', 'N' or a blank
  int16_t dataBits;
  int16_t stopBits;
  int16_t resetDefault;  // 1 no, 2 yes
  int16_t resetCount;
  int16_t resolutionDefault;  // 1 to 3, an index into the labels
  int16_t resolutionCount;
  char resolution[3][22];
  int16_t buttons;  // 4 or 16
};

// Rows 0 (no tablet) to 8; the row is the tablet model.
inline constexpr int kTabletModelCount = 9;
DIGIT_EXPORT extern const TabletModel tabletModels[kTabletModelCount];

// The bytes gathered before a model's decoder looks at them; 0 for a row
// without a model.
DIGIT_EXPORT int accumulationLimit(int model);

// Gathers the last read, decodes with the input's model and notifies the
// receiver: 1 when a packet was decoded. Called on the reader thread.
DIGIT_EXPORT int decodeTabletInput(DigitInput* input);

// The decoders: 1 when a packet was decoded into x, y and button. Each reads
// only the gathered bytes.
DIGIT_EXPORT int decodeSummaBinary(DigitInput* input);
DIGIT_EXPORT int decodeSummaAscii(DigitInput* input);
DIGIT_EXPORT int decodeCalcomp2000(DigitInput* input);
DIGIT_EXPORT int decodeOce6830(DigitInput* input);
DIGIT_EXPORT int decodeMicroGrid(DigitInput* input);
DIGIT_EXPORT int decodeRolley(DigitInput* input);
DIGIT_EXPORT int decodeCalcomp9500(DigitInput* input);
DIGIT_EXPORT int decodeNumonics(DigitInput* input);
