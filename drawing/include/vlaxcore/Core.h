#pragma once
// Start and end of the library's process-wide state.

#include <vlaxcore/vlaxcore_export.h>

// Does nothing.
VLAXCORE_EXPORT void initCore();
// Frees the font table (with its fonts), then the colour-name table; called
// before the library is unloaded, after every drawing is deleted. Both are
// rebuilt on their next use.
VLAXCORE_EXPORT void shutdownCore();
