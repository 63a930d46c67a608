#pragma once
// The built-in hatch patterns: 68 records reached by index, by name or by
// record. Lengths are in pattern units (inches; the ACAD_ISO rows carry
// millimetre numbers) and are scaled by 25.4 and the hatch scale when a
// boundary is filled.

#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

// One family of parallel lines of a pattern.
struct HATCH_LINE {
  // Radians counter-clockwise from the x axis.
  double angle;
  // A point one of the lines passes through.
  double x;
  double y;
  // From one line to the next in the line's own frame: dx along the line
  // (shift of the dashes), dy across it (the spacing, never 0).
  double dx;
  double dy;
  // Positive: drawn dash; negative: gap; 0: dot. Entries beyond the count
  // are 0.
  double dashes[6];
  // 0 to 6; 0 is a continuous line.
  long count;
};

// One pattern; its lines follow each other from `lines`. A pattern is
// identified by the address of its record.
struct HATCH_TYPE {
  const char* name;
  const char* description;
  const HATCH_LINE* lines;
  // 1 to 21.
  long count;
};

// The record at index 0 to 67; null for any other index.
VLAXCORE_EXPORT const HATCH_TYPE* getHatch(long index);
// The first record whose name equals `name` ignoring case; null when none.
VLAXCORE_EXPORT const HATCH_TYPE* getHatch(const String& name);
// The index of the table's record at that address; -1 for any other record.
VLAXCORE_EXPORT long getHatch(const HATCH_TYPE& type);
