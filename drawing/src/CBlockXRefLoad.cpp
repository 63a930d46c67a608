// Loading a reference's file. The DXF reading is not part of the library
// yet: load leaves the reference as it is, not loaded.

#include "vlaxcore/CBlockXRef.h"

void CBlockXRef::load(CData&) {}

void CBlockXRef::setPath(CData& data, const String& path) {
  const bool wasLoaded = loaded();
  if (wasLoaded) unload();
  path_ = path;
  if (wasLoaded) load(data);
}
