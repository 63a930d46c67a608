// Fuzz target of the DXF reader: the bytes go to a temporary file loaded by
// loadDXF through CFileStdLib into a new drawing. A failure must be one
// CFileDXFIParser::FileDXFException; any other exception is a finding.

#include <unistd.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/Core.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A font with fixed metrics, the drawing's default.
class FuzzFont : public ICADFont {
 public:
  explicit FuzzFont(const char* name) : ICADFont(name) {}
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

const std::string kFile = (std::filesystem::temp_directory_path() /
                           ("dxf_load_fuzz_" + std::to_string(getpid()) + ".dxf"))
                              .string();

// Registers the fonts once; removes the file and frees the library's tables
// when the fuzzer ends.
const struct Ambiente {
  Ambiente() {
    auto* txt = new FuzzFont("txt");
    CFontTable::getInstance().add(txt);
    CFontTable::getInstance().add(new FuzzFont("romans"));
    CFontTable::getInstance().setDefault(txt);
  }
  ~Ambiente() {
    std::remove(kFile.c_str());
    shutdownCore();
  }
} kAmbiente;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "dxf_load_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  {
    std::ofstream out(kFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CData* drawing = CDataFactory().createData();
  try {
    CFileStdLib file(kFile.c_str(), IFile::kRead);
    loadDXF(*drawing, file);
  } catch (const CFileDXFIParser::FileDXFException&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dxf_load_fuzz: %s\n", e.what());
    Finding("a std::exception left loadDXF");
  } catch (...) {
    Finding("an exception other than FileDXFException left loadDXF");
  }
  deleteData(drawing);
  return 0;
}
