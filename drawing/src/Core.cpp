#include "vlaxcore/Core.h"

#include "vlaxcore/CColors.h"
#include "vlaxcore/CFontTable.h"

void initCore() {}

void shutdownCore() {
  CFontTable::shutdown();
  CColors::shutdown();
}
