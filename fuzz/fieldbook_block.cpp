// Fuzz target of the field book's project-file block reader: the bytes go to
// a temporary file read by CLibCmp::LeggeDaFile (input layout in
// FieldbookInput.h). Besides the sanitizers it checks that a damaged block
// adds no element and no stored result, and that a block read whole at a
// version that stores every field writes back bytes that read back to the
// same bytes.

#include <fpstream/FpStream.h>
#include <qvr3dtlc/LibCmp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FieldbookInput.h"

namespace {

std::string NomeTemp(const char* tag) {
  return (std::filesystem::temp_directory_path() /
          ("fieldbook_block_fuzz_" + std::to_string(getpid()) + tag))
      .string();
}

const std::string kIngresso = NomeTemp(".in");
const std::string kUscita = NomeTemp(".out");

// Removes the temporary files when the fuzzer ends.
const struct Pulizia {
  ~Pulizia() {
    std::remove(kIngresso.c_str());
    std::remove(kUscita.c_str());
  }
} kPulizia;

void Scrivi(const std::string& path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(FP_FIRMA), sizeof FP_FIRMA);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The block of `book` at `version`, as the file holds it.
std::vector<char> Scritto(CLibCmp& book, short version) {
  {
    ofpstream os(kUscita.c_str());
    book.SalvaInFile(os, version);
  }
  return Bytes(kUscita);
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
  Scrivi(kIngresso, data + fuzzinput::kTesta, size - fuzzinput::kTesta);

  CLibCmp book;
  {
    ifpstream is(kIngresso.c_str());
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
    ifpstream is(kUscita.c_str());
    again.LeggeDaFile(is, true, true, version);
    Verifica(!is.fail(), "a written block does not read back");
    Verifica(is.peek() == EOF, "a written block reads back short");
  }
  Verifica(Scritto(again, version) == primo, "a written block reads back different");
  return 0;
}
