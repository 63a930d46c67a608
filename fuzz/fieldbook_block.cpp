// Fuzz target of the field book's project-file block reader: the bytes go to
// a temporary file read by CLibCmp::LeggeDaFile (input layout in
// FieldbookInput.h). Besides the sanitizers it checks that a damaged block
// adds no element and no stored result, and that a block read whole at a
// version that stores every field writes back bytes that read back to the
// same bytes.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/LibCmp.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FieldbookInput.h"
#include "FileTemp.h"

namespace {

const fuzzfile::FileTemp kIngresso("fieldbook_block_fuzz", ".in");
const fuzzfile::FileTemp kUscita("fieldbook_block_fuzz", ".out");

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The block of `book` at `version`, as the file holds it.
std::vector<char> Scritto(CLibCmp& book, short version) {
  {
    ofpstream os(kUscita.Nome.c_str());
    book.SalvaInFile(os, version);
  }
  return Bytes(kUscita.Nome);
}

void Verifica(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fieldbook_block_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < fuzzinput::kTesta) return 0;
  const short version = fuzzinput::Versione(data);
  const bool opts = (data[2] & fuzzinput::kOpts) != 0;
  const bool withData = (data[2] & fuzzinput::kData) != 0;
  kIngresso.Scrivi(data + fuzzinput::kTesta, size - fuzzinput::kTesta, FP_FIRMA);

  CLibCmp book;
  {
    ifpstream is(kIngresso.Nome.c_str());
    book.LeggeDaFile(is, opts, withData, version);
    if (is.fail()) {
      Verifica(book.GetJobArSize() == 0 && book.GetOriArSize() == 0,
               "a damaged block added elements");
      Verifica(book.GetMemEdSta().GetNuArInfOr() == 0 && book.GetMemEdSta().GetNuArInfQu() == 0 &&
                   book.GetMemOrSta().GetNuArInf() == 0 && book.GetMemRoTra().GetNuArInf() == 0,
               "a damaged block added stored results");
      return 0;
    }
  }
  // Below 603 the validity and code are written but not read.
  if (!opts || !withData || version < 603) return 0;
  const std::vector<char> primo = Scritto(book, version);
  CLibCmp again;
  {
    ifpstream is(kUscita.Nome.c_str());
    again.LeggeDaFile(is, true, true, version);
    Verifica(!is.fail(), "a written block does not read back");
    Verifica(is.peek() == EOF, "a written block reads back short");
  }
  Verifica(Scritto(again, version) == primo, "a written block reads back different");
  return 0;
}
