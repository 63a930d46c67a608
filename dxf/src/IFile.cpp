// The C standard input/output under IFile.

#include "vlaxcore/IFile.h"

#include <platform/Path.h>
#include <sys/stat.h>

#include <cstring>

IFile::IFile(const String& name, long mode) : name_(name), mode_(mode) {}

IFile::~IFile() = default;

// The one stream that a file object and its copies share.
struct CFileStdLib::Stream {
  std::FILE* file = nullptr;

  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() {
    if (file != nullptr) std::fclose(file);
  }
};

namespace {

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
    if (file != nullptr && !isRegularStream(file)) {
      std::fclose(file);
      file = nullptr;
    }
  } else if (getMode() == kWrite) {
    file = std::fopen(path.c_str(), "w");
  }
  if (file == nullptr) throw IFileNotFound();
  stream_->file = file;
}

void CFileStdLib::close() {
  std::FILE* file = stream();
  if (file == nullptr) return;
  stream_->file = nullptr;
  if (getMode() != kWrite) {
    std::fclose(file);
    return;
  }
  bool failed = std::ferror(file) != 0;
  failed = std::fflush(file) != 0 || failed;
  failed = std::fclose(file) != 0 || failed;
  if (failed) throw IFileDiskFull();
}

bool CFileStdLib::isOpened() { return stream() != nullptr; }

long CFileStdLib::read(char* buffer, long size) {
  std::FILE* file = stream();
  if (file == nullptr || size <= 0) throw IFileIOError();
  const std::size_t count = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
  if (count == 0) {
    if (std::feof(file)) throw IFileEOF();
    throw IFileIOError();
  }
  return static_cast<long>(count);
}

long CFileStdLib::write(const char* buffer, long size) {
  std::FILE* file = stream();
  if (file == nullptr) throw IFileDiskFull();
  if (size <= 0) return 0;
  const std::size_t count = std::fwrite(buffer, 1, static_cast<std::size_t>(size), file);
  if (count == 0) throw IFileDiskFull();
  return static_cast<long>(count);
}

void CFileStdLib::readLn(char* buffer, long size) {
  std::FILE* file = stream();
  if (file == nullptr || size < 2) throw IFileIOError();
  const int limit = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
  if (std::fgets(buffer, limit, file) == nullptr) {
    buffer[0] = '\0';
    if (std::feof(file)) throw IFileEOF();
    throw IFileIOError();
  }
}

void CFileStdLib::writeLn(const char* line) {
  std::FILE* file = stream();
  if (file == nullptr || std::fputs(line, file) < 0) throw IFileDiskFull();
}
