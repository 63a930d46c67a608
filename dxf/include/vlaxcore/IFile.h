#pragma once
// The file view of the DXF reader and writer: a named file with a mode,
// opened and closed by the operation that uses it and read or written line
// by line; CFileStdLib implements it over the C standard input/output.

#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdio>
#include <memory>

// Mode 1 reads, mode 2 writes. Every failure is one of the nested
// exceptions, thrown by value.
class VLAXCORE_EXPORT IFile {
 public:
  class VLAXCORE_EXPORT IFileException {};
  // Opening failed.
  class VLAXCORE_EXPORT IFileNotFound : public IFileException {};
  // A read failed for another reason than the end of the file.
  class VLAXCORE_EXPORT IFileIOError : public IFileException {};
  // The end of the file was reached while reading.
  class VLAXCORE_EXPORT IFileEOF : public IFileException {};
  // A write did not complete.
  class VLAXCORE_EXPORT IFileDiskFull : public IFileIOError {};

  static constexpr long kRead = 1;
  static constexpr long kWrite = 2;

  IFile(const IFile& other) = default;
  virtual ~IFile();

  virtual void open() = 0;
  // Closing a closed file does nothing.
  virtual void close() = 0;
  virtual bool isOpened() = 0;
  // Up to `size` bytes; the count read.
  virtual long read(char* buffer, long size) = 0;
  // The count written.
  virtual long write(const char* buffer, long size) = 0;
  // One line with its newline, or its first size - 1 characters, NUL
  // terminated; the rest of a longer line comes with the next calls.
  virtual void readLn(char* buffer, long size) = 0;
  // Writes the text unchanged; the caller supplies the newline.
  virtual void writeLn(const char* line) = 0;

  const String& getName() const { return name_; }

 protected:
  IFile(const String& name, long mode);

  long getMode() const { return mode_; }

 private:
  String name_;
  long mode_;
};

// A file of the C standard input/output, in text mode, read and written
// through a buffer of its own. The name goes through the platform's path conversion. Copies share
// one stream: closing any of them closes it for all; the last copy to go closes a stream that is
// still open.
class VLAXCORE_EXPORT CFileStdLib : public IFile {
 public:
  CFileStdLib(const String& name, long mode);
  CFileStdLib(const CFileStdLib& other) = default;
  ~CFileStdLib() override;

  // Read mode opens regular files only; a missing file, a directory, a
  // device or pipe, and a mode other than 1 or 2 throw IFileNotFound.
  void open() override;
  // In write mode a failed write, flush or close throws IFileDiskFull; the
  // file is closed all the same.
  void close() override;
  bool isOpened() override;
  // Throws IFileEOF or IFileIOError when nothing could be read.
  long read(char* buffer, long size) override;
  // The bytes go through the buffer, so the count is `size`; the stream
  // failing to take them throws IFileDiskFull then or, at the latest, at
  // close().
  long write(const char* buffer, long size) override;
  // Throws IFileEOF at the end of the file, IFileIOError on a failed read.
  void readLn(char* buffer, long size) override;
  // Fails as write does.
  void writeLn(const char* line) override;

 private:
  friend class CFileDXFILexer;
  friend class CFileDXFOWriter;
  struct Stream;

  std::FILE* stream() const;
  // The next physical line, its newline included (none at the end of the
  // file), as a view into the read buffer valid until the next read; the
  // same failures as readLn.
  void nextLine(const char*& line, std::size_t& length);

  std::shared_ptr<Stream> stream_;
};
