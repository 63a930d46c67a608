// An orientation or common point.

#include <qvr3dtlc/Ori.h>

COri::COri() { AnnullaLeVarOri(); }

COri::~COri() = default;

void COri::AnnullaTutteLeVar() {
  CEgn::AnnullaTutteLeVar();
  AnnullaLeVarOri();
}
