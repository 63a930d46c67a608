// The converter of SCR binary field files.

#include <qvr5uflc/ConvFileSCR.h>

// The decoder is built once the file is open, as it needs the reader's word size and variant;
// groups with a non-zero kind are then passed on before one final conversion adds the data to the
// book.
void CConvFileSCR::InitPerTrasfDati() {
  Decod.emplace(*ConvCod, Lettore.GetParolaUnita(), Lettore.GetVariante());
}

void CConvFileSCR::ConvertiRiga() {
  std::vector<TDatoConv> out;
  Decod->ConvertiRiga(out);
  AggiungeDati(out);
}

bool CConvFileSCR::Esegui() {
  if (!OpenFile()) return false;
  InitPerTrasfDati();
  while (SelezionaUnGruppoCaratteri())
    if (const int kind = TipoRigaSCR(Lead)) RicevutaRiga(kind, SlotSCR(Lead));
  ConvertiRiga();
  return true;
}
