// The import entry points: the file dialog and the matching converter.

#include <qvr0util/Stringhe.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/ConvFileGT7.h>
#include <qvr5uflc/ConvFileMM2.h>
#include <qvr5uflc/ConvFilePregeo.h>
#include <qvr5uflc/ConvFileSCR.h>
#include <qvr5uflc/FConvFile.h>

#include <string>

#include "ConvFileColonne.h"
#include "ConvFileEtichette.h"
#include "ConvFileGSI.h"
#include "ConvFileLibretto.h"
#include "ConvFileListato.h"
#include "ConvFileSDR.h"
#include "ConvFileSigle.h"

namespace {

// The converter gets the address of path and lives only for this call, so the caller's string must
// stay alive until Esegui returns.
template <class Conv>
bool Converti(CLibCmp& book, std::string& path) {
  Conv conv(book, &path);
  return conv.Esegui();
}

}  // namespace

bool FConvFileDaStrum(CLibCmp& book, int option) {
  std::string nome;
  // The length test also protects the next line, where size() - 3 is unsigned and would wrap
  // around for a shorter name.
  if (!FInpNomeFileConvInTarvel(nome, option) || nome.size() < 3) return false;
  std::string estensione = nome.substr(nome.size() - 3);
  // Upper case lets "rilievo.mm2" match "MM2". Only the last three characters count, and the dot
  // is not checked.
  StringToUpper(estensione);
  if (estensione == "GT7") return Converti<CConvFileGT7>(book, nome);
  if (estensione == "MM2") return Converti<CConvFileMM2>(book, nome);
  if (estensione == "MMT") return Converti<CConvFileMMT>(book, nome);
  if (estensione == "SCR") return Converti<CConvFileSCR>(book, nome);
  return false;
}

bool FConvFileNoTopcon(CLibCmp& book) {
  std::string nome;
  int tipo = 0;
  if (!FInpNomeFileConvNoTopcon(nome, tipo) || nome.empty()) return false;
  // The converter follows the kind chosen in the dialog and not the file's extension, so these
  // numbers must stay in step with those that FInpNomeFileConvNoTopcon returns. Another number
  // gives false, with no converter run.
  switch (tipo) {
    case 1:
      return Converti<CConvFileGSI>(book, nome);
    case 2:
      return Converti<CConvFileListato>(book, nome);
    case 3:
      return Converti<CConvFileGSIBlocchi>(book, nome);
    case 4:
      return Converti<CConvFileSigle>(book, nome);
    case 5:
      return Converti<CConvFileColonne>(book, nome);
    case 6:
      return Converti<CConvFileSigleMiste>(book, nome);
    case 7:
      return Converti<CConvFileLibretto>(book, nome);
    case 8:
      return Converti<CConvFileSpazi>(book, nome);
    case 9:
      return Converti<CConvFileSDR>(book, nome);
    case 10:
      return Converti<CConvFileSDR16>(book, nome);
    case 11:
      return Converti<CConvFileEtichette>(book, nome);
    case 12:
      return Converti<CConvFileRapporto>(book, nome);
    case 13:
      return Converti<CConvFileVirgole>(book, nome);
    default:
      return false;
  }
}

// Unlike the two functions above, this one asks for no file name; the converter gets only the book
// and the record.
bool FConvFilePregeo(CLibCmp& book, CCts& record) {
  CConvFilePregeo conv(book, record);
  return conv.Esegui();
}
