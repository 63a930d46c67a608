// The process-wide font table and the font base.

#include "vlaxcore/CFontTable.h"

// Looks up fonts by name in one shared table, created at the first getInstance call. The table
// owns the fonts added to it, so shutdown deletes them and ends the life of the pointers that get
// returned.
ICADFont::ICADFont(const String& name) : name_(name) {}

ICADFont::~ICADFont() = default;

CFontTable* CFontTable::_instance = nullptr;

CFontTable::CFontTable() : default_(nullptr) {}

CFontTable::~CFontTable() {
  for (ICADFont* font : fonts_) delete font;
}

CFontTable& CFontTable::getInstance() {
  if (_instance == nullptr) _instance = new CFontTable();
  return *_instance;
}

void CFontTable::shutdown() {
  delete _instance;
  _instance = nullptr;
}

void CFontTable::add(ICADFont* font) { fonts_.push_back(font); }

const ICADFont* CFontTable::get(const String& name, bool useDefault) const {
  for (const ICADFont* font : fonts_) {
    if (font->getName() == name) return font;
  }
  // The default is handed out just when the caller asked for it, and may itself be null.
  return useDefault ? default_ : nullptr;
}
