// Modules and their resources and strings, and per-thread wrapper lists.

#include <nzk/GModule.h>
#include <nzk/GWnd.h>

#include <cstring>
#include <new>

using namespace platform;

// The numeric id is packed into a pointer-sized value, which keeps its low 16 bits. The result is
// null when the module has no such resource.
HRSRC GModule::findResource(unsigned long id, const char* type) const {
  return FindResourceA(m_hInstance, MAKEINTRESOURCEA(id), type);
}

// resource must come from this same module, as findResource returns it.
void* GModule::loadResource(HRSRC resource) const { return LoadResource(m_hInstance, resource); }

// The caller must destroy the menu unless it gets attached to a window.
HMENU GModule::loadMenu(unsigned long id) const {
  return LoadMenuA(m_hInstance, MAKEINTRESOURCEA(id));
}

namespace {

// The UTF-16 text of entry id % 16 of the block that holds string `id`;
// empty when the block or the entry is missing or empty.
std::u16string stringEntry(HINSTANCE instance, unsigned long id) {
  std::u16string text;
  // Strings are stored in blocks of 16, numbered from 1. Id 37 is in block 37 / 16 + 1 = 3, behind
  // 37 % 16 = 5 entries.
  HRSRC res = FindResourceA(instance, MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
  if (!res) return text;
  HGLOBAL data = LoadResource(instance, res);
  if (!data) return text;
  const auto* p = static_cast<const unsigned char*>(LockResource(data));
  const size_t size = SizeofResource(instance, res);
  size_t pos = 0;
  // Reads a little-endian word by bytes; callers check pos + 2 <= size first.
  auto word = [&](size_t at) { return static_cast<char16_t>(p[at] | (p[at + 1] << 8)); };
  // An entry is a length word followed by that many UTF-16 units. Length 4 advances 2 + 8 = 10
  // bytes; an empty entry advances 2.
  for (unsigned long skip = id % 16; p && skip > 0 && pos + 2 <= size; --skip)
    pos += 2 + 2 * size_t(word(pos));
  if (p && pos + 2 <= size) {
    const size_t len = word(pos);
    pos += 2;
    if (pos + 2 * len <= size)  // an entry cut short by the block's end is no text
      for (size_t k = 0; k < len; ++k, pos += 2) text.push_back(word(pos));
  }
  FreeResource(data);
  return text;
}

}  // namespace

// With a usable buffer the result is terminated, and a missing string gives "" and 0. Ten bytes of
// text with size 8 copy 7, put the terminator at buffer[7] and return 7.
int GModule::loadString(unsigned long id, char* buffer, int size) const {
  if (!buffer || size <= 0) return 0;
  const std::u16string wide = stringEntry(m_hInstance, id);
  const std::string text = wide.empty() ? std::string() : [&] {
    std::string s(wide.size() * 2, '\0');
    s.resize(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), s.data(),
                                 static_cast<int>(s.size()), nullptr, nullptr));
    return s;
  }();
  const int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return n;
}

std::string GModule::loadString(unsigned long id) const {
  const std::u16string wide = stringEntry(m_hInstance, id);
  if (wide.empty()) return std::string();
  const int len = static_cast<int>(wide.size());
  // This pass measures, the next converts. The explicit length leaves the terminator out of need.
  const int need = WideCharToMultiByte(CP_ACP, 0, wide.data(), len, nullptr, 0, nullptr, nullptr);
  std::vector<char> temp(need + 1, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), len, temp.data(), need, nullptr, nullptr);
  return std::string(temp.data(), need);
}

GThread::GThread() { m_wrappers.reserve(10); }

GThread::~GThread() { deleteList(0); }

// The list takes ownership: deleteList deletes the wrapper.
void GThread::add(GWnd* wrapper) { m_wrappers.push_back(wrapper); }

// The memento is the current count. If it is 3, setMemento(3) deletes wrappers from index 3 on, so
// nested mementos must be restored innermost first.
long GThread::createMemento() const { return static_cast<long>(m_wrappers.size()); }

void GThread::setMemento(long memento) { deleteList(static_cast<int>(memento)); }

void GThread::deleteList(int from) {
  if (from < 0 || static_cast<size_t>(from) >= m_wrappers.size()) return;
  // A wrapper's destructor may dispatch and list wrappers of its own.
  std::vector<GWnd*> doomed(m_wrappers.begin() + from, m_wrappers.end());
  // Shrinking before deleting keeps wrappers added by the destructors: they land from index from
  // onwards, outside doomed.
  m_wrappers.resize(from);
  for (GWnd* w : doomed) delete w;
}

GThread* createThread() { return new (std::nothrow) GThread; }

void destroyThread(GThread* thread) { delete thread; }

// Release the copy with delete[]. Null gives null.
char* strnewdup(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}
