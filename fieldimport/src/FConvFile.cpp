#include <qvr0util/Stringhe.h>
#include <qvr4dglc/DlgNomeFileConv.h>
#include <qvr5uflc/ConvFileGT7.h>
#include <qvr5uflc/ConvFilePregeo.h>
#include <qvr5uflc/ConvFileSCR.h>
#include <qvr5uflc/FConvFile.h>

#include <string>

#include "ConvFileGSI.h"

namespace {

template <class Conv>
bool Converti(CLibCmp& book, std::string& path) {
  Conv conv(book, &path);
  return conv.Esegui();
}

}  // namespace

bool FConvFileDaStrum(CLibCmp& book, int option) {
  std::string nome;
  if (!FInpNomeFileConvInTarvel(nome, option) || nome.size() < 3) return false;
  std::string estensione = nome.substr(nome.size() - 3);
  StringToUpper(estensione);
  if (estensione == "GT7") return Converti<CConvFileGT7>(book, nome);
  // "MM2" and "MMT" files have no converter yet.
  if (estensione == "SCR") return Converti<CConvFileSCR>(book, nome);
  return false;
}

bool FConvFileNoTopcon(CLibCmp& book) {
  std::string nome;
  int tipo = 0;
  if (!FInpNomeFileConvNoTopcon(nome, tipo) || nome.empty()) return false;
  switch (tipo) {
    case 1:
      return Converti<CConvFileGSI>(book, nome);
    case 3:
      return Converti<CConvFileGSIBlocchi>(book, nome);
    default:
      return false;
  }
}

bool FConvFilePregeo(CLibCmp& book, CCts& record) {
  CConvFilePregeo conv(book, record);
  return conv.Esegui();
}
