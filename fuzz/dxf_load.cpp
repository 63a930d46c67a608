// Fuzz target of the DXF reader: the bytes go to a temporary file loaded by
// loadDXF through CFileStdLib into a new drawing. A failure must be one
// CFileDXFIParser::FileDXFException; any other exception is a finding.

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
#include <string>

#include "FileTemp.h"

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

const fuzzfile::FileTemp kFile("dxf_load_fuzz", ".dxf");

// Registers the fonts once; frees the library's tables when the fuzzer ends.
const struct Ambiente {
  Ambiente() {
    auto* txt = new FuzzFont("txt");
    CFontTable::getInstance().add(txt);
    CFontTable::getInstance().add(new FuzzFont("romans"));
    CFontTable::getInstance().setDefault(txt);
  }
  ~Ambiente() { shutdownCore(); }
} kAmbiente;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "dxf_load_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  kFile.Scrivi(data, size);
  CData* drawing = CDataFactory().createData();
  try {
    CFileStdLib file(kFile.Nome.c_str(), IFile::kRead);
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
