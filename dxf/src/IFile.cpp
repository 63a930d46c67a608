// The C standard input/output under IFile.

#include "vlaxcore/IFile.h"

#include <platform/Path.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "StdLibStream.h"

// Implements file access on C stdio, with one Stream object that holds the FILE, the direction and
// a buffer used by all methods. A file must be opened first and then serves either reading or
// writing, never both; a call in the wrong direction throws. The three reading methods take bytes
// from the same buffer and can therefore be mixed. Written data may wait in the buffer until
// close, so a write counts as successful only when close returns without an exception.
IFile::IFile(const String& name, long mode) : name_(name), mode_(mode) {}

IFile::~IFile() = default;

namespace {

// Follows symbolic links, and is false for a missing path, a directory or a pipe.
bool isRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isRegularStream(std::FILE* file) {
  struct stat info;
  return ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

CFileStdLib::CFileStdLib(const String& name, long mode)
    : IFile(name, mode), stream_(std::make_shared<Stream>()) {}

CFileStdLib::~CFileStdLib() = default;

std::FILE* CFileStdLib::stream() const { return stream_->file; }

void CFileStdLib::open() {
  if (stream() != nullptr) close();
  const std::string path = platform::nativePath(getName().c_str());
  std::FILE* file = nullptr;
  if (getMode() == kRead) {
    // Checked before opening: opening a pipe for reading would wait for a
    // writer.
    if (!isRegularFile(path)) throw IFileNotFound();
    file = std::fopen(path.c_str(), "r");
    // Tested again on the opened stream, since the path may have come to name something else after
    // the first check.
    if (file != nullptr && !isRegularStream(file)) {
      std::fclose(file);
      file = nullptr;
    }
  } else if (getMode() == kWrite) {
    // Truncates an existing file. A mode that is neither kRead nor kWrite leaves file null and
    // ends in IFileNotFound.
    file = std::fopen(path.c_str(), "w");
  }
  if (file == nullptr) throw IFileNotFound();
  stream_->file = file;
  stream_->writing = getMode() == kWrite;
  // Drops buffered bytes of an earlier file, which would otherwise mix with this one.
  stream_->forget();
}

void CFileStdLib::close() {
  std::FILE* file = stream();
  if (file == nullptr) return;
  if (getMode() != kWrite) {
    stream_->file = nullptr;
    stream_->forget();
    std::fclose(file);
    return;
  }
  bool failed = false;
  try {
    stream_->flush();
  } catch (IFileDiskFull&) {
    // Only noted here: throwing at once would skip fclose and leak the FILE.
    failed = true;
  }
  // Cleared before the final calls, so the object counts as closed even if this method throws.
  stream_->file = nullptr;
  stream_->forget();
  // The call stands left of the || on purpose. With failed first, an earlier error would skip
  // fflush and fclose.
  failed = std::ferror(file) != 0 || failed;
  failed = std::fflush(file) != 0 || failed;
  failed = std::fclose(file) != 0 || failed;
  if (failed) throw IFileDiskFull();
}

bool CFileStdLib::isOpened() { return stream() != nullptr; }

long CFileStdLib::read(char* buffer, long size) {
  std::FILE* file = stream();
  if (file == nullptr || stream_->writing || size <= 0) throw IFileIOError();
  // What readLn left in the buffer first, then the stream.
  Stream& s = *stream_;
  const std::size_t wanted = static_cast<std::size_t>(size);
  const std::size_t taken = std::min(wanted, s.available());
  if (taken > 0) {
    std::memcpy(buffer, s.buffer.data() + s.begin, taken);
    s.begin += taken;
  }
  // With 10 bytes buffered and 100 wanted, fread is asked for the other 90. A short count is
  // returned as it is; only a read that yields nothing is a failure.
  const std::size_t count =
      taken + (taken < wanted ? std::fread(buffer + taken, 1, wanted - taken, file) : 0);
  if (count == 0) s.failRead();
  return static_cast<long>(count);
}

long CFileStdLib::write(const char* buffer, long size) {
  if (stream() == nullptr || !stream_->writing) throw IFileDiskFull();
  if (size <= 0) return 0;
  stream_->put(buffer, static_cast<std::size_t>(size));
  return size;
}

void CFileStdLib::readLn(char* buffer, long size) {
  std::FILE* file = stream();
  // A size below 2 leaves no room for a character besides the closing NUL.
  if (file == nullptr || stream_->writing || size < 2) throw IFileIOError();
  // As fgets: up to size - 1 bytes, up to and with the newline.
  Stream& s = *stream_;
  // A longer line is delivered in pieces: with size 5, abcdef comes as abcd, and the next call
  // gives ef with the newline.
  const std::size_t room = static_cast<std::size_t>(size) - 1;
  std::size_t copied = 0;
  while (copied < room) {
    if (s.available() == 0 && s.fill() == 0) {
      // At the end of the file, bytes already copied are returned as a last line without newline.
      if (copied == 0 || std::ferror(file)) {
        buffer[0] = '\0';
        s.failRead();
      }
      break;
    }
    const char* from = s.buffer.data() + s.begin;
    std::size_t n = std::min(room - copied, s.available());
    if (const void* newline = std::memchr(from, '\n', n)) {
      n = static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
      std::memcpy(buffer + copied, from, n);
      s.begin += n;
      copied += n;
      break;
    }
    std::memcpy(buffer + copied, from, n);
    s.begin += n;
    copied += n;
  }
  buffer[copied] = '\0';
}

// Hands out a pointer into the stream's buffer instead of a copy. The line has no closing NUL, so
// length must be used, and it should be consumed before the next read, which may refill the
// buffer.
void CFileStdLib::nextLine(const char*& line, std::size_t& length) {
  std::FILE* file = stream();
  if (file == nullptr || stream_->writing) throw IFileIOError();
  Stream& s = *stream_;
  std::size_t searched = 0;
  for (;;) {
    // Taken anew in each round, because fill may move the buffer.
    const char* from = s.buffer.data() + s.begin;
    const void* newline = s.available() > searched
                              ? std::memchr(from + searched, '\n', s.available() - searched)
                              : nullptr;
    if (newline != nullptr) {
      length = static_cast<std::size_t>(static_cast<const char*>(newline) - from) + 1;
      break;
    }
    // Bytes already searched are skipped in the next round. If ab is followed by c and a newline,
    // the second search starts at c and the length becomes 4.
    searched = s.available();
    if (s.fill() == 0) {
      if (s.available() == 0 || std::ferror(file)) s.failRead();
      length = s.available();
      break;
    }
  }
  line = s.buffer.data() + s.begin;
  s.begin += length;
}

void CFileStdLib::writeLn(const char* line) {
  if (stream() == nullptr || !stream_->writing) throw IFileDiskFull();
  // Adds no newline despite the name; the caller includes it in the text.
  stream_->put(line, std::strlen(line));
}
