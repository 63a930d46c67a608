#pragma once
// A file in memory that can be written and read back, for the DXF writer
// tests. `failAfter` lines make the next write, or the close, fail as a
// full disk.

#include <vlaxcore/IFile.h>

#include <string>

class StringFile : public IFile {
 public:
  explicit StringFile(long mode = kWrite, const char* name = "memory.dxf") : IFile(name, mode) {}

  void open() override {
    if (missing) throw IFileNotFound();
    opened_ = true;
    position_ = 0;
    if (getMode() == kWrite) text.clear();
  }
  void close() override {
    if (!opened_) return;
    opened_ = false;
    ++closes;
    if (failClose) throw IFileDiskFull();
  }
  bool isOpened() override { return opened_; }
  long read(char*, long) override { throw IFileIOError(); }
  long write(const char*, long) override { throw IFileDiskFull(); }
  void readLn(char* buffer, long size) override {
    if (position_ >= text.size()) throw IFileEOF();
    std::size_t n = 0;
    while (n + 1 < static_cast<std::size_t>(size) && position_ < text.size()) {
      const char c = text[position_++];
      buffer[n++] = c;
      if (c == '\n') break;
    }
    buffer[n] = '\0';
  }
  void writeLn(const char* line) override {
    if (failAfter >= 0 && written_ >= failAfter) throw IFileDiskFull();
    ++written_;
    text += line;
  }

  std::string text;
  bool missing = false;
  bool failClose = false;
  long failAfter = -1;
  int closes = 0;

 private:
  std::size_t position_ = 0;
  long written_ = 0;
  bool opened_ = false;
};
