#pragma once
// The one clipboard of the headless desktop: 8-bit text that tests fill or
// make unattachable, read through COleDataObject and CMemFile.

#include <mfc/Afx.h>

#include <string>

enum : UINT { CF_TEXT = 1 };

// A block of global memory.
using HGLOBAL = platform::HGLOBAL;
PLATFORM_MFC_EXPORT HGLOBAL GlobalAlloc(UINT flags, size_t size);
PLATFORM_MFC_EXPORT void* GlobalLock(HGLOBAL block);
PLATFORM_MFC_EXPORT BOOL GlobalUnlock(HGLOBAL block);
PLATFORM_MFC_EXPORT size_t GlobalSize(HGLOBAL block);
PLATFORM_MFC_EXPORT HGLOBAL GlobalFree(HGLOBAL block);

// Test and control side of the clipboard.
namespace afxclip {
PLATFORM_MFC_EXPORT void setText(const std::string& text);
// No text at all (an empty clipboard).
PLATFORM_MFC_EXPORT void clear();
PLATFORM_MFC_EXPORT bool hasText();
PLATFORM_MFC_EXPORT std::string text();
// While set, the clipboard cannot be attached (another program holds it).
PLATFORM_MFC_EXPORT void setUnattachable(bool unattachable);
PLATFORM_MFC_EXPORT bool attachable();
}  // namespace afxclip

class PLATFORM_MFC_EXPORT COleDataObject {
 public:
  ~COleDataObject();
  BOOL AttachClipboard();
  BOOL IsDataAvailable(UINT format) const;
  // A new block with the text and its terminator (the caller frees it);
  // null when not attached or the clipboard holds no text.
  HGLOBAL GetGlobalData(UINT format) const;
  void Release() { attached_ = false; }

 private:
  bool attached_ = false;
};

// Reads a memory block as a file.
class PLATFORM_MFC_EXPORT CMemFile {
 public:
  CMemFile(const BYTE* data, size_t size) : data_(data), size_(size) {}
  UINT Read(void* buffer, UINT count);
  size_t GetLength() const { return size_; }

 private:
  const BYTE* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The clipboard's text up to its first zero byte; false when the clipboard
// cannot be attached or holds no text.
PLATFORM_MFC_EXPORT bool AfxReadClipboardText(CString& text);
