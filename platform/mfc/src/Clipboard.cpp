// The clipboard's text, global memory blocks and the data object over them.

#include <mfc/Clipboard.h>

#include <cstring>
#include <optional>

namespace {
// Holds one process-wide clipboard text and lends it out as global memory. The afxclip functions
// set the shared state, the data object copies the text into a fresh heap block, and
// AfxReadClipboardText reads that block back through a CMemFile before freeing it. A data object
// must be attached before it offers anything.
struct Block {
  std::vector<BYTE> bytes;
};
struct Clipboard {
  std::optional<std::string> text;
  bool unattachable = false;
};
Clipboard& clipboard() {
  static Clipboard c;
  return c;
}
}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t size) { return new Block{std::vector<BYTE>(size)}; }
void* GlobalLock(HGLOBAL block) {
  return block ? static_cast<Block*>(block)->bytes.data() : nullptr;
}
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }
size_t GlobalSize(HGLOBAL block) { return block ? static_cast<Block*>(block)->bytes.size() : 0; }
HGLOBAL GlobalFree(HGLOBAL block) {
  delete static_cast<Block*>(block);
  return nullptr;
}

namespace afxclip {
void setText(const std::string& text) { clipboard().text = text; }
void clear() { clipboard().text.reset(); }
bool hasText() { return clipboard().text.has_value(); }
std::string text() { return clipboard().text.value_or(std::string()); }
void setUnattachable(bool unattachable) { clipboard().unattachable = unattachable; }
bool attachable() { return !clipboard().unattachable; }
}  // namespace afxclip

COleDataObject::~COleDataObject() = default;

BOOL COleDataObject::AttachClipboard() {
  attached_ = afxclip::attachable();
  return attached_;
}

BOOL COleDataObject::IsDataAvailable(UINT format) const {
  // Asks the live clipboard rather than a snapshot taken at attach time, so clearing the text
  // afterwards makes this false.
  return attached_ && format == CF_TEXT && afxclip::hasText();
}

HGLOBAL COleDataObject::GetGlobalData(UINT format) const {
  if (!IsDataAvailable(format)) return nullptr;
  std::string t = afxclip::text();
  // One byte more than the text, for its terminating zero: "ab" gives a block of 3. The caller
  // owns the block and must free it.
  HGLOBAL h = GlobalAlloc(0, t.size() + 1);
  std::memcpy(GlobalLock(h), t.c_str(), t.size() + 1);
  GlobalUnlock(h);
  return h;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  // Clamped to what remains, so a read at the end copies nothing and returns 0.
  size_t n = std::min<size_t>(count, size_ - pos_);
  if (n) std::memcpy(buffer, data_ + pos_, n);
  pos_ += n;
  return static_cast<UINT>(n);
}

bool AfxReadClipboardText(CString& text) {
  COleDataObject data;
  if (!data.AttachClipboard()) return false;
  HGLOBAL h = data.GetGlobalData(CF_TEXT);
  if (!h) return false;
  CMemFile file(static_cast<const BYTE*>(GlobalLock(h)), GlobalSize(h));
  std::string bytes(file.GetLength(), '\0');
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  GlobalUnlock(h);
  GlobalFree(h);
  // The bytes include the terminator, and the text may hold zeros of its own; cutting at the first
  // one turns "ab\0cd" into "ab".
  text = CString(bytes.substr(0, bytes.find('\0')));
  return true;
}
