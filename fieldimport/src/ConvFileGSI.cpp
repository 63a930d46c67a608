// The converters of Leica GSI word and GSI block files.

#include "ConvFileGSI.h"

#include <qvr5uflc/DecodGSI.h>

bool CConvFileGSI::Esegui() {
  TDecodFunzione<DecodRigaGSI> decod{*ConvCod};
  return Converti(decod, true);
}

bool CConvFileGSIBlocchi::Esegui() {
  CDecodGSIBlocchi decod(*ConvCod);
  return Converti(decod, true);
}
