#include <qvr5uflc/ConvFileSCR.h>
#include <qvr5uflc/DecodSCR.h>

bool CConvFileSCR::Esegui() {
  CLettoreSCR lettore;
  if (!lettore.Apri(PathFile())) return false;
  CDecodSCR decod(*ConvCod, lettore.GetParolaUnita(), lettore.GetVariante());
  unsigned char lead = 0;
  while (lettore.SelezionaUnGruppoCaratteri(lead, Riga))
    AggiungeDati(decod.RicevutaGruppo(lead, Riga));
  AggiungeDati(decod.Fine());
  return true;
}
