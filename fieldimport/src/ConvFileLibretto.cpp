// The converter of the field booklet.

#include "ConvFileLibretto.h"

#include <qvr5uflc/DecodLibretto.h>

bool CConvFileLibretto::Esegui() {
  const CDecodLibretto decod(*ConvCod, LayoutLibrettoPregeo(PathFile()));
  return Converti(decod, false);
}
