// Lookup of the built-in hatch patterns by index, name or record.

#include "vlaxcore/HatchType.h"

#include "HatchTable.h"

using vlaxcore_hatch::Hatch_def;
using vlaxcore_hatch::kPatternCount;

const HATCH_TYPE* getHatch(long index) {
  if (index < 0 || index >= kPatternCount) return nullptr;
  return &Hatch_def[index];
}

const HATCH_TYPE* getHatch(const String& name) {
  for (const HATCH_TYPE& type : Hatch_def)
    if (name.equal(type.name)) return &type;
  return nullptr;
}

long getHatch(const HATCH_TYPE& type) {
  for (long i = 0; i < kPatternCount; ++i)
    if (&Hatch_def[i] == &type) return i;
  return -1;
}
