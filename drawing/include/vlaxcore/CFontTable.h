#pragma once
// Fonts: the interface the host implements for each of its fonts, and the
// process-wide table in which the host registers them.

#include <vlaxcore/Core.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <vector>

// A font of the host. Metrics are in the font's own units.
class VLAXCORE_EXPORT ICADFont {
 public:
  virtual ~ICADFont();
  // Height of the capital letters; text of height h is drawn at the scale
  // h / getHeight(). Never 0 for a usable font.
  virtual long getHeight() const = 0;
  // Average character width (not used by the library).
  virtual long getWidth() const = 0;
  // Depth of the descenders below the baseline, as a positive number.
  virtual long getDescent() const = 0;
  // Height above the baseline of the tallest characters (not used by the
  // library).
  virtual long getAscent() const = 0;
  // Width of `text`, its highest point above the baseline (top) and its
  // lowest point (bottom, negative below the baseline); `horizontal` is
  // false for vertical text.
  virtual void getTextExtents(const char* text, bool horizontal, long* width, long* top,
                              long* bottom) const = 0;

  const String& getName() const { return name_; }

 protected:
  explicit ICADFont(const String& name);

 private:
  String name_;
};

// The process-wide font table. The host registers its fonts (the table owns
// them) and sets the default font before it creates drawings. Ended by
// shutdownCore; one thread, no locks.
class VLAXCORE_EXPORT CFontTable {
 public:
  // The instance, created empty on first use.
  static CFontTable& getInstance();

  // The table owns the font from now on.
  void add(ICADFont* font);
  // The first registered font of exactly that name; when none, the default
  // font if `useDefault`, else null.
  const ICADFont* get(const String& name, bool useDefault) const;
  const ICADFont* getDefault() const { return default_; }
  // Does not register the font.
  void setDefault(const ICADFont* font) { default_ = font; }
  long size() const { return static_cast<long>(fonts_.size()); }
  const ICADFont* operator[](int index) const { return fonts_[static_cast<std::size_t>(index)]; }

  CFontTable(const CFontTable&) = delete;
  CFontTable& operator=(const CFontTable&) = delete;

 private:
  friend void shutdownCore();
  CFontTable();
  ~CFontTable();
  // Destroys the instance with every registered font.
  static void shutdown();

  static CFontTable* _instance;
  std::vector<ICADFont*> fonts_;
  const ICADFont* default_;
};
