#include <qvr5uflc/ConvFileMM2.h>
#include <qvr5uflc/DecodMM2.h>

bool CConvFileMM2::Esegui() {
  TDecodFunzione<DecodRigaMM2> decod{*ConvCod};
  return Converti(decod, false);
}

bool CConvFileMMT::Esegui() {
  CDecodMMT decod(*ConvCod);
  return Converti(decod, false);
}
