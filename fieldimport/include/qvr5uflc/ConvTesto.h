#pragma once
// The run that the line-by-line text converters share: the file read through
// the one line reader, every line handed to the format's decoder and what it
// gives added to the book in file order.

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <optional>
#include <string>
#include <vector>

// A decoder that is one function of the line and the code translator.
template <auto Funzione>
struct TDecodFunzione {
  const CConvCod& Conv;
  auto ConvertiRiga(const std::string& riga) const { return Funzione(riga, Conv); }
};

class QVR5UFLC_EXPORT CConvTesto : public CConvGen {
 public:
  CConvTesto(CLibCmp& book, std::string* path) : CConvGen(book, path) {}

 protected:
  // False, adding nothing, when the file cannot be opened. With
  // `jobNomeFile` the job named after the file comes first. A decoder with
  // Finito() stops the reading when it has finished; one with Fine() gives
  // what it still holds at the end of the file.
  template <class Decod>
  bool Converti(Decod& decod, bool jobNomeFile) {
    CLettoreRighe lettore;
    if (!lettore.Apri(PathFile())) return false;
    if (jobNomeFile) AggiungeJobNomeFile();
    while (lettore.LeggeRiga(Riga)) {
      Aggiungi(decod.ConvertiRiga(Riga));
      if constexpr (requires { decod.Finito(); })
        if (decod.Finito()) break;
    }
    if constexpr (requires { decod.Fine(); }) Aggiungi(decod.Fine());
    return true;
  }
  // The file's name without its folders.
  std::string NomeDelFile() const;

 private:
  void Aggiungi(const TDatoConv& dato) { AggiungeDato(dato); }
  void Aggiungi(const std::vector<TDatoConv>& dati) { AggiungeDati(dati); }
  void Aggiungi(const std::optional<TDatoConv>& dato) {
    if (dato) AggiungeDato(*dato);
  }
};
