#pragma once
// The folder of the running program.

#include <qvr1inif/qvr1inif_export.h>

class QVR1INIF_EXPORT CProgDir {
 public:
  // The folder of the running executable without a trailing separator, or
  // "." when it cannot be found; the text lives as long as the process.
  static const char* GetProgDir();
};
