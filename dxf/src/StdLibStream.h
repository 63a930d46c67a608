#pragma once
// The stream of CFileStdLib with its buffer, shared by the file, the lexer
// that takes lines from it and the DXF writer that puts lines into it.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vlaxcore/IFile.h"

// The one stream that a file object and its copies share. Reading, the
// bytes read ahead of the caller are [begin, end) of the buffer; writing,
// [0, end) are the bytes not yet handed to the stream.
struct CFileStdLib::Stream {
  static constexpr std::size_t kBlock = 1 << 18;

  std::FILE* file = nullptr;
  bool writing = false;
  std::vector<char> buffer;
  std::size_t begin = 0;
  std::size_t end = 0;

  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  // A stream still open is closed with what was written to it; a failure
  // can no longer be reported.
  ~Stream() {
    if (file == nullptr) return;
    try {
      if (writing) flush();
    } catch (IFileDiskFull&) {
    }
    std::fclose(file);
  }

  std::size_t available() const { return end - begin; }
  void forget() {
    begin = 0;
    end = 0;
  }
  // Keeps the bytes not yet taken and reads more after them, growing the
  // buffer when it is full; the count read.
  std::size_t fill() {
    if (begin > 0) {
      std::memmove(buffer.data(), buffer.data() + begin, available());
      end -= begin;
      begin = 0;
    }
    if (buffer.size() - end < kBlock) buffer.resize(std::max(buffer.size() * 2, end + kBlock));
    const std::size_t count = std::fread(buffer.data() + end, 1, buffer.size() - end, file);
    end += count;
    return count;
  }
  // Appends to the bytes to write, handing them to the stream when the
  // buffer is full; throws IFileDiskFull when the stream takes less.
  void put(const char* bytes, std::size_t count) {
    if (end + count > buffer.size()) {
      flush();
      if (buffer.size() < kBlock) buffer.resize(kBlock);
      if (count >= buffer.size()) {
        if (std::fwrite(bytes, 1, count, file) != count) throw IFileDiskFull();
        return;
      }
    }
    std::memcpy(buffer.data() + end, bytes, count);
    end += count;
  }
  // The bytes and a newline.
  void putLine(const char* bytes, std::size_t count) {
    if (end + count + 1 > buffer.size()) {
      put(bytes, count);
      put("\n", 1);
      return;
    }
    std::memcpy(buffer.data() + end, bytes, count);
    end += count;
    buffer[end++] = '\n';
  }
  void flush() {
    const std::size_t count = end;
    end = 0;
    if (count > 0 && std::fwrite(buffer.data(), 1, count, file) != count) throw IFileDiskFull();
  }
  [[noreturn]] void failRead() const {
    if (std::feof(file)) throw IFileEOF();
    throw IFileIOError();
  }
};
