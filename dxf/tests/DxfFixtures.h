#pragma once
// A file in memory, DXF texts built line by line, and a drawing with a
// registered default font, for the DXF tests.

#include <gtest/gtest.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/Core.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <cstring>
#include <initializer_list>
#include <string>

using DXFFailure = CFileDXFIParser::FileDXFException;

// An IFile over a text, read as fgets reads a stream. Counts its opens and
// closes; `ioErrorAfter` lines makes the next read fail as an I/O error.
class MemoryFile : public IFile {
 public:
  explicit MemoryFile(std::string text, const char* name = "memory.dxf")
      : IFile(name, kRead), text_(std::move(text)) {}

  void open() override {
    if (missing) throw IFileNotFound();
    opened_ = true;
    position_ = 0;
    lines_ = 0;
    ++opens;
  }
  void close() override {
    if (!opened_) return;
    opened_ = false;
    ++closes;
  }
  bool isOpened() override { return opened_; }
  long read(char*, long) override { throw IFileIOError(); }
  long write(const char*, long) override { throw IFileDiskFull(); }
  void readLn(char* buffer, long size) override {
    if (ioErrorAfter >= 0 && lines_ >= ioErrorAfter) throw IFileIOError();
    if (position_ >= text_.size()) throw IFileEOF();
    std::size_t n = 0;
    while (n + 1 < static_cast<std::size_t>(size) && position_ < text_.size()) {
      const char c = text_[position_++];
      buffer[n++] = c;
      if (c == '\n') {
        ++lines_;
        break;
      }
    }
    buffer[n] = '\0';
  }
  void writeLn(const char*) override { throw IFileDiskFull(); }

  bool missing = false;
  long ioErrorAfter = -1;
  int opens = 0;
  int closes = 0;

 private:
  std::string text_;
  std::size_t position_ = 0;
  long lines_ = 0;
  bool opened_ = false;
};

// The lines joined, each ended by a newline: line n of the text is the
// n-th string.
inline std::string lines(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* part : parts) {
    text += part;
    text += '\n';
  }
  return text;
}

// A font with fixed metrics.
class TestFont : public ICADFont {
 public:
  explicit TestFont(const char* name) : ICADFont(name) {}
  long getHeight() const override { return 10; }
  long getWidth() const override { return 6; }
  long getDescent() const override { return 3; }
  long getAscent() const override { return 8; }
  void getTextExtents(const char* text, bool, long* width, long* top, long* bottom) const override {
    *width = 6 * static_cast<long>(std::strlen(text));
    *top = 8;
    *bottom = -2;
  }
};

// A drawing whose fonts are "txt" (the default) and "romans".
class DxfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* txt = new TestFont("txt");
    CFontTable::getInstance().add(txt);
    CFontTable::getInstance().add(new TestFont("romans"));
    CFontTable::getInstance().setDefault(txt);
    data = CDataFactory().createData();
  }
  void TearDown() override {
    deleteData(data);
    shutdownCore();
  }

  const ICADFont* font(const char* name) const {
    return CFontTable::getInstance().get(name, false);
  }

  // Loads or imports the text; the failure code, 0 on success. The last
  // failure is kept.
  long load(const std::string& text) { return run(text, true); }
  long import(const std::string& text) { return run(text, false); }
  long run(const std::string& text, bool asLoad) {
    MemoryFile file(text);
    try {
      if (asLoad) {
        loadDXF(*data, file);
      } else {
        importDXF(*data, file);
      }
    } catch (CFileDXFIParser::FileDXFException& e) {
      failure = e;
      EXPECT_FALSE(file.isOpened());
      return e.getCode();
    }
    EXPECT_FALSE(file.isOpened());
    return 0;
  }

  CData* data = nullptr;
  CFileDXFIParser::FileDXFException failure{"", 0, 0, 0, 0};
};

// One section of a DXF text, its pairs given line by line.
inline std::string section(const char* name, std::initializer_list<const char*> body) {
  return lines({"0", "SECTION", "2", name}) + lines(body) + lines({"0", "ENDSEC"});
}

inline std::string eof() { return lines({"0", "EOF"}); }

inline std::string entities(std::initializer_list<const char*> body) {
  return section("ENTITIES", body) + eof();
}
