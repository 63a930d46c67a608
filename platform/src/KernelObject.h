#pragma once
// The object behind every handle of the kernel-object layer.

#include <platform/Sync.h>

namespace platform::detail {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waits until the object is signalled; false on time-out. Objects that
  // cannot be waited on answer false at once with waitable() false.
  virtual bool wait(DWORD milliseconds) = 0;
  virtual bool waitable() const { return true; }
};

// Makes the object reachable through its handle (the handle owns it).
HANDLE registerObject(KernelObject* object);

// The object of a handle of this layer, or null for null and
// INVALID_HANDLE_VALUE.
KernelObject* objectOf(HANDLE handle);

}  // namespace platform::detail
