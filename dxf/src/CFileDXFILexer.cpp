// Group code / value pairs of a DXF file.

#include "vlaxcore/CFileDXFILexer.h"

#include <number/Number.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "StdLibStream.h"
#include "vlaxcore/IFile.h"

CFileDXFILexer::CFileDXFILexer(IFile& file)
    : file_(file),
      lines_(dynamic_cast<CFileStdLib*>(&file)),
      buffer_(kLineSize, '\0'),
      value_(buffer_.data()),
      line_(0),
      group_(0),
      length_(0) {}

std::size_t CFileDXFILexer::readLine(const char*& text) {
  if (lines_ != nullptr) {
    // The whole physical line from the file's buffer; as through readLn,
    // the text ends at a NUL byte.
    CFileStdLib::Stream& s = *lines_->stream_;
    const char* line = nullptr;
    std::size_t length = 0;
    const char* nul = nullptr;
    if (s.file != nullptr && !s.writing && s.available() > 0) {
      const char* p = s.buffer.data() + s.begin;
      const char* end = s.buffer.data() + s.end;
      // Eight bytes at a time to the first byte not above '\n': the lowest
      // flagged byte of a word is always one.
      constexpr uint64_t kOnes = 0x0101010101010101ull;
      for (const char* q = p; q < end;) {
        if (end - q >= 8) {
          uint64_t word;
          std::memcpy(&word, q, 8);
          const uint64_t low = (word - kOnes * ('\n' + 1)) & ~word & (kOnes * 0x80);
          if (low == 0) {
            q += 8;
            continue;
          }
          q += __builtin_ctzll(low) >> 3;
        } else if (*q > '\n') {
          ++q;
          continue;
        }
        if (*q == '\n') {
          line = p;
          length = static_cast<std::size_t>(q - p);
          s.begin += length + 1;
          break;
        }
        if (*q == '\0' && nul == nullptr) nul = q;
        ++q;
      }
    }
    if (line == nullptr) {
      // The line goes past the bytes read so far.
      lines_->nextLine(line, length);
      nul = static_cast<const char*>(std::memchr(line, '\0', length));
    }
    if (nul != nullptr) length = static_cast<std::size_t>(nul - line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
    text = line;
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
  text = buffer_.data();
  return length;
}

long CFileDXFILexer::read() {
  for (;;) {
    const char* text;
    std::size_t length = readLine(text);
    if (length == 0) throw LexerError();
    group_ = num::parseInt(std::string_view(text, length));
    ++line_;
    length = readLine(text);
    if (text != buffer_.data()) {
      // The value is kept in the line buffer, which the value view shows.
      if (length >= buffer_.size()) {
        buffer_.resize(std::max(buffer_.size() * 2, length + 1), '\0');
        value_ = buffer_.data();
      }
      std::memcpy(buffer_.data(), text, length);
      buffer_[length] = '\0';
    }
    length_ = static_cast<long>(length);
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
