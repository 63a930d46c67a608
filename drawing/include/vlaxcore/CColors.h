#pragma once
// The names under which the user interface shows colour numbers.

#include <vlaxcore/Core.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <map>

// Process-wide table of colour names: 0 "DABLOCCO", 1 to 7 the Italian names
// of the first palette colours, 256 "DAPIANO"; every other colour is named by
// its number. Ended by shutdownCore; one thread at a time.
class VLAXCORE_EXPORT CColors {
 public:
  // The instance, created on first use.
  static CColors& getInstance();

  // The name of the colour; a number without a name (or outside 0 to 256)
  // gets its decimal text, kept for later calls.
  const String& operator[](int color);

  CColors(const CColors&) = delete;
  CColors& operator=(const CColors&) = delete;

 protected:
  CColors();
  ~CColors();
  // Destroys the instance; the next getInstance builds a fresh table.
  static void shutdown();

 private:
  friend void shutdownCore();

  static CColors* _instance;
  String* names_[257];
  std::map<int, String> outside_;
};
