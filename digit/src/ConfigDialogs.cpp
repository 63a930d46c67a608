#include <digit/DigitDialogs.h>

long configDigit(GWnd*, CDigit*, TDataDigit&) { return 2; }
