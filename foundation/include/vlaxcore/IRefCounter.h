#pragma once
// Base of objects that count their own references. The count is plain, not
// atomic: an object is shared by one thread at a time.

#include <vlaxcore/vlaxcore_export.h>

class VLAXCORE_EXPORT IRefCounter {
 public:
  // A copy is a new object: it starts with its own count of 1.
  IRefCounter(const IRefCounter& other);
  // The target keeps its own count: the references to it are unchanged.
  IRefCounter& operator=(const IRefCounter& other);

 protected:
  IRefCounter() = default;
  virtual ~IRefCounter();

  void addRef();
  // Lowers the count and deletes the object when it reaches 0; the caller
  // must not touch the object after a decRef that may have been the last.
  void decRef();

 private:
  int refCount = 1;
};
