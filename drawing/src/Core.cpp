// Start and end of the library's process-wide tables.

#include "vlaxcore/Core.h"

#include "vlaxcore/CColors.h"
#include "vlaxcore/CFontTable.h"

void initCore() {}

void shutdownCore() {
  CFontTable::shutdown();
  CColors::shutdown();
}
