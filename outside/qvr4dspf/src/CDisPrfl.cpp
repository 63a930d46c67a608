#include <qvr4dspf/CDisPrfl.h>
