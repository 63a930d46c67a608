// Modules, resources, string tables and the Windows-1252 conversions.

#include <platform/Resource.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {
namespace {

// A resource name: an integer or a lower-case text.
struct ResName {
  // 0 for a text name, just as text is empty for an integer, so the two kinds do not collide as
  // map keys.
  uintptr_t id = 0;
  std::string text;
  bool operator<(const ResName& o) const { return std::tie(id, text) < std::tie(o.id, o.text); }
};

// Folds ASCII letters alone, so "Main" and "MAIN" are one name while accented bytes must match
// exactly. A null name counts as integer 0.
ResName resName(const char* name) {
  ResName n;
  if (IS_INTRESOURCE(name)) {
    n.id = reinterpret_cast<uintptr_t>(name);
  } else {
    n.text = name;
    for (char& c : n.text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return n;
}

// Holds either raw bytes or a ready-made C++ object. Its address serves as the HRSRC, so it must
// stay put while handles are in use.
struct Resource {
  std::vector<BYTE> bytes;
  std::shared_ptr<const void> object;
  DWORD objectSize = 0;
  HINSTANCE instance = nullptr;
};

struct Module {
  std::string name;
  // Shared pointers keep a Resource at its address while the map grows.
  std::map<std::pair<ResName, ResName>, std::shared_ptr<Resource>> resources;  // (type, name)
};

struct Modules {
  // Guards the members below. It is not recursive, so functions ending in Locked expect the caller
  // to hold it.
  std::mutex lock;
  std::vector<std::unique_ptr<Module>> all;  // a handle is its index + 1, shifted
  // LoadResource calls not yet matched by FreeResource.
  int loaded = 0;
};

// Never deleted, so resources can still be reached from destructors that run at exit.
Modules& modules() {
  static Modules* m = new Modules;
  return *m;
}

// Index 0 gives 0x400000 and index 2 gives 0x420000.
HINSTANCE handleOf(size_t index) {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000 + index * 0x10000));
}

// The reverse of handleOf, for callers holding the lock: 0x410000 gives module 1. Null, misaligned
// and unregistered handles give null.
Module* moduleLocked(HINSTANCE instance) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(instance);
  if (v < 0x400000 || (v - 0x400000) % 0x10000) return nullptr;
  const size_t index = (v - 0x400000) / 0x10000;
  return index < modules().all.size() ? modules().all[index].get() : nullptr;
}

// Finds or creates the entry. The reference points into the map, so callers can replace the whole
// Resource through it.
std::shared_ptr<Resource>& slotLocked(Module& m, const char* type, const char* name) {
  auto& slot = m.resources[{resName(type), resName(name)}];
  if (!slot) slot = std::make_shared<Resource>();
  return slot;
}

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones map to themselves.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F a byte equals its code point: 0xE0 stays 0xE0, while 0x80 becomes 0x20AC.
char16_t toWide(unsigned char c) { return c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c; }

// The reverse of toWide, or -1 when no byte fits. 0x20AC gives 0x80 through the table; 0x0080 is
// not in it and gives -1.
int toByte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

bool ansi(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

}  // namespace

// Registering a name again returns the handle it already has. The comparison is case-sensitive.
HINSTANCE registerModule(const char* name) {
  std::lock_guard<std::mutex> guard(modules().lock);
  auto& all = modules().all;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->name == name) return handleOf(i);
  all.push_back(std::make_unique<Module>());
  all.back()->name = name;
  return handleOf(all.size() - 1);
}

std::string moduleName(HINSTANCE instance) {
  std::lock_guard<std::mutex> guard(modules().lock);
  Module* m = moduleLocked(instance);
  return m ? m->name : std::string();
}

namespace {

// Files a resource under its type and name; an unknown module drops it silently.
void store(HINSTANCE instance, const char* type, const char* name, std::shared_ptr<Resource> res) {
  std::lock_guard<std::mutex> guard(modules().lock);
  Module* m = moduleLocked(instance);
  if (!m) return;
  res->instance = instance;
  // Replaces an earlier entry and lets go of its Resource, so an HRSRC found before for this name
  // must not be used again.
  slotLocked(*m, type, name) = std::move(res);
}

}  // namespace

void addResource(HINSTANCE instance, const char* type, const char* name, std::vector<BYTE> data) {
  auto res = std::make_shared<Resource>();
  res->bytes = std::move(data);
  store(instance, type, name, std::move(res));
}

// The object is shared, not copied, and LoadResource returns its address. Readers must know the
// real type; size is just what SizeofResource reports.
void addResourceObject(HINSTANCE instance, const char* type, const char* name,
                       std::shared_ptr<const void> object, DWORD size) {
  auto res = std::make_shared<Resource>();
  res->object = std::move(object);
  res->objectSize = size;
  store(instance, type, name, std::move(res));
}

// Adds or replaces strings, keeping the other strings of the same blocks. When an id occurs twice,
// the last text wins.
void addStrings(HINSTANCE instance, const std::vector<std::pair<UINT, std::string>>& strings) {
  std::lock_guard<std::mutex> guard(modules().lock);
  Module* m = moduleLocked(instance);
  if (!m) return;
  // Decode the blocks concerned, set the texts, encode them again.
  std::map<UINT, std::vector<std::u16string>> blocks;
  for (const auto& [id, text] : strings) {
    // Sixteen strings share a block and blocks count from 1: id 35 is entry 3 of block 3.
    const UINT block = id / 16 + 1;
    auto [it, fresh] = blocks.try_emplace(block);
    // Decodes a block the first time it comes up, so that texts set earlier in this call are not
    // overwritten.
    if (fresh) {
      it->second.assign(16, std::u16string());
      auto& slot = slotLocked(*m, RT_STRING, MAKEINTRESOURCEA(block));
      const auto& b = slot->bytes;
      size_t pos = 0;
      for (int e = 0; e < 16 && pos + 2 <= b.size(); ++e) {
        // Each entry is a little-endian 16-bit length followed by that many UTF-16 units. The size
        // checks stop at the end of short or empty data.
        const WORD len = static_cast<WORD>(b[pos] | (b[pos + 1] << 8));
        pos += 2;
        for (WORD k = 0; k < len && pos + 2 <= b.size(); ++k, pos += 2)
          it->second[e].push_back(static_cast<char16_t>(b[pos] | (b[pos + 1] << 8)));
      }
    }
    std::u16string wide;
    for (unsigned char c : text) wide.push_back(toWide(c));
    it->second[id % 16] = wide;
  }
  for (const auto& [block, entries] : blocks) {
    std::vector<BYTE> bytes;
    for (const auto& e : entries) {
      // The length field has 16 bits, so longer texts are cut. An empty entry is written as two
      // zero bytes.
      const WORD len = static_cast<WORD>(std::min<size_t>(e.size(), 0xFFFF));
      bytes.push_back(static_cast<BYTE>(len & 0xFF));
      bytes.push_back(static_cast<BYTE>(len >> 8));
      for (WORD k = 0; k < len; ++k) {
        bytes.push_back(static_cast<BYTE>(e[k] & 0xFF));
        bytes.push_back(static_cast<BYTE>(e[k] >> 8));
      }
    }
    auto& slot = slotLocked(*m, RT_STRING, MAKEINTRESOURCEA(block));
    // A fresh Resource takes the slot rather than the old one being edited.
    slot = std::make_shared<Resource>();
    slot->bytes = std::move(bytes);
    slot->instance = instance;
  }
}

// The caller gives name before type, while the key is type before name. Uses find, so a failed
// lookup leaves no empty entry behind.
HRSRC FindResourceA(HINSTANCE instance, const char* name, const char* type) {
  if (!name || !type) return nullptr;
  std::lock_guard<std::mutex> guard(modules().lock);
  Module* m = moduleLocked(instance);
  if (!m) return nullptr;
  auto it = m->resources.find({resName(type), resName(name)});
  return it == m->resources.end() ? nullptr : reinterpret_cast<HRSRC>(it->second.get());
}

// Copies nothing: the result points at the module's own data, to be treated as read-only.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  if (!resource) return nullptr;
  auto* r = reinterpret_cast<Resource*>(resource);
  std::lock_guard<std::mutex> guard(modules().lock);
  ++modules().loaded;
  return r->object ? const_cast<void*>(r->object.get()) : static_cast<void*>(r->bytes.data());
}

void* LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  if (!resource) return 0;
  auto* r = reinterpret_cast<Resource*>(resource);
  return r->object ? r->objectSize : static_cast<DWORD>(r->bytes.size());
}

// Lowers the count and frees nothing, as the module keeps the data. FALSE is the Win32 answer for
// success.
BOOL FreeResource(HGLOBAL data) {
  if (data) {
    std::lock_guard<std::mutex> guard(modules().lock);
    --modules().loaded;
  }
  return FALSE;
}

// The menu handle is the resource handle itself. No load is counted, so DestroyMenu has nothing to
// give back.
HMENU LoadMenuA(HINSTANCE instance, const char* name) {
  return reinterpret_cast<HMENU>(FindResourceA(instance, name, RT_MENU));
}

BOOL DestroyMenu(HMENU menu) { return menu ? TRUE : FALSE; }

// Stays above zero while a LoadResource lacks its FreeResource.
int loadedResourceCount() {
  std::lock_guard<std::mutex> guard(modules().lock);
  return modules().loaded;
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* text, int length, char* out, int size,
                        const char* defaultChar, BOOL* usedDefault) {
  if (!ansi(codePage) || !text || size < 0) return 0;
  // A negative length means the text is null-terminated, and the terminator is converted too.
  if (length < 0) length = static_cast<int>(std::char_traits<char16_t>::length(text)) + 1;
  int n = 0;
  if (usedDefault) *usedDefault = FALSE;
  for (int i = 0; i < length; ++i, ++n) {
    char16_t u = text[i];
    // A surrogate pair takes one output byte: "a" followed by a pair gives "a?" with the default
    // replacement.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      ++i;  // one character, one replacement
    int b = toByte(u);
    if (b < 0) {
      b = static_cast<unsigned char>(defaultChar ? *defaultChar : '?');
      if (usedDefault) *usedDefault = TRUE;
    }
    // Size 0 asks for the needed length; nothing is written, but usedDefault is still set.
    if (size == 0) continue;
    // Too small a buffer returns 0 after the bytes that fitted were written.
    if (n >= size) return 0;
    out[n] = static_cast<char>(b);
  }
  return n;
}

int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int length, WCHAR* out, int size) {
  if (!ansi(codePage) || !text || size < 0) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text)) + 1;
  // One byte makes one unit, so the needed size is known without converting. A buffer that is too
  // small is left untouched.
  if (size == 0) return length;
  if (length > size) return 0;
  for (int i = 0; i < length; ++i) out[i] = toWide(static_cast<unsigned char>(text[i]));
  return length;
}

}  // namespace platform
