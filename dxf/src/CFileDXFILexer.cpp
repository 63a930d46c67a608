// Group code / value pairs of a DXF file.

#include "vlaxcore/CFileDXFILexer.h"

#include <number/Number.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "vlaxcore/IFile.h"

CFileDXFILexer::CFileDXFILexer(IFile& file)
    : file_(file),
      lines_(dynamic_cast<CFileStdLib*>(&file)),
      buffer_(kLineSize, '\0'),
      value_(buffer_.data()),
      line_(0),
      group_(0),
      length_(0) {}

std::size_t CFileDXFILexer::readLine() {
  if (lines_ != nullptr) {
    // The whole physical line at once; as through readLn, the text ends at
    // a NUL byte.
    const char* line;
    std::size_t length;
    lines_->nextLine(line, length);
    if (const void* nul = std::memchr(line, '\0', length)) {
      length = static_cast<std::size_t>(static_cast<const char*>(nul) - line);
    }
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
    if (length >= buffer_.size()) {
      buffer_.resize(std::max(buffer_.size() * 2, length + 1), '\0');
      value_ = buffer_.data();
    }
    std::memcpy(buffer_.data(), line, length);
    buffer_[length] = '\0';
    return length;
  }
  file_.readLn(buffer_.data(), static_cast<long>(buffer_.size()));
  std::size_t length = std::strlen(buffer_.data());
  // A full buffer without the newline: the line goes on.
  while (length == buffer_.size() - 1 && buffer_[length - 1] != '\n') {
    buffer_.resize(buffer_.size() * 2, '\0');
    value_ = buffer_.data();
    try {
      file_.readLn(buffer_.data() + length, static_cast<long>(buffer_.size() - length));
    } catch (IFile::IFileEOF&) {
      break;
    }
    length += std::strlen(buffer_.data() + length);
  }
  while (length > 0 && (buffer_[length - 1] == '\n' || buffer_[length - 1] == '\r')) {
    buffer_[--length] = '\0';
  }
  return length;
}

long CFileDXFILexer::read() {
  for (;;) {
    if (readLine() == 0) throw LexerError();
    group_ = num::parseInt(buffer_.data());
    ++line_;
    length_ = static_cast<long>(readLine());
    ++line_;
    if (group_ != 999) return group_;
  }
}

double CFileDXFILexer::getDouble() const {
  if (length_ == 0) throw LexerErrorBadFormat();
  return num::parseDouble(std::string_view(buffer_.data(), static_cast<std::size_t>(length_)));
}

long CFileDXFILexer::getInt() const {
  if (length_ == 0) throw LexerErrorBadFormat();
  return num::parseInt(std::string_view(buffer_.data(), static_cast<std::size_t>(length_)));
}

long CFileDXFILexer::getHex() const {
  if (length_ == 0) throw LexerErrorBadFormat();
  std::uint32_t result = 0;
  for (long i = 0; i < length_; ++i) {
    const int c = static_cast<unsigned char>(buffer_[static_cast<std::size_t>(i)]);
    const int digit = c <= '9' ? c - '0' : c <= 'F' ? c - 55 : c - 87;
    result = (result << 4) | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(result);
}
