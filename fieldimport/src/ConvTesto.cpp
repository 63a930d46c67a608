// The file name of a line-by-line text converter's file.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/ConvTesto.h>

std::string CConvTesto::NomeDelFile() const {
  std::string nome = PathFile();
  EstraiIlNomeFile(nome);
  return nome;
}
