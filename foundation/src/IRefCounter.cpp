// The self-counting reference base.

#include <vlaxcore/IRefCounter.h>

// The source's count is not copied, since its holders do not refer to the copy.
IRefCounter::IRefCounter(const IRefCounter&) {}

IRefCounter& IRefCounter::operator=(const IRefCounter&) { return *this; }

IRefCounter::~IRefCounter() = default;

void IRefCounter::addRef() { ++refCount; }

// The object may be gone afterwards, so it must come from new.
void IRefCounter::decRef() {
  if (--refCount == 0) delete this;
}
