#pragma once
// The group code / value pairs of a DXF file, one pair at a time. Comment
// pairs (group 999) are dropped.

#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <vector>

class IFile;
class CFileStdLib;

// Reads from an open IFile. Each physical line is read whole, however long,
// with its LF or CRLF end removed. Numbers are read without regard to the
// host's locale.
class VLAXCORE_EXPORT CFileDXFILexer {
 public:
  // An empty group code line.
  class VLAXCORE_EXPORT LexerError {};
  // An empty value where a number is asked for.
  class VLAXCORE_EXPORT LexerErrorBadFormat : public LexerError {};

  explicit CFileDXFILexer(IFile& file);
  CFileDXFILexer(const CFileDXFILexer&) = delete;
  CFileDXFILexer& operator=(const CFileDXFILexer&) = delete;

  // The group code of the next pair that is not a comment. Throws
  // LexerError, or passes the file's IFileEOF and IFileIOError on.
  long read();
  long getGroupValue() const { return group_; }
  // The current value; valid until the next read().
  const SmartString& getString() const { return value_; }
  // Lines read so far, comments included: after a successful read(), the
  // number of the current value line.
  long getLine() const { return line_; }
  // The value as a decimal real, integer (saturating to 32 bits) or 32-bit
  // hexadecimal number; an empty value throws LexerErrorBadFormat.
  double getDouble() const;
  long getInt() const;
  long getHex() const;

 private:
  static constexpr std::size_t kLineSize = 4096;

  // One physical line, its line end removed: its text (in the line buffer
  // or in the file's own) and its length.
  std::size_t readLine(const char*& text);

  IFile& file_;
  // The same file when it is a CFileStdLib: lines come from its buffer.
  CFileStdLib* lines_;
  std::vector<char> buffer_;
  SmartString value_;
  long line_;
  long group_;
  long length_;
};
