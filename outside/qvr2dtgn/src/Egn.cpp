// The named survey element: validity, code and reset of its data.

#include <fpstream/Quota.h>
#include <qvr2dtgn/Egn.h>

// Holds an element's data and derives two fields from it: validity from X, Y and Z, code from the
// second text. The setters update neither field, so after changing a coordinate or the text call
// CalcolaValiditaXYZ or CalcolaCodeEgn before asking EstValidoXY, EstValidoXYZ or EstCodeUgualeA.
CEgn::CEgn() { AnnullaTutteLeVar(); }

CEgn::~CEgn() = default;

void CEgn::CalcolaValiditaXYZ() {
  uint8_t v = 0;
  if (QuotaDefinita(CoordX) && QuotaDefinita(CoordY)) v |= VLDT_XY;
  if (QuotaDefinita(CoordZ)) v |= VLDT_Z;
  VldtEgn = v;
}

void CEgn::CalcolaCodeEgn() {
  CodeEgn = 0;
  if (SecScri.size() < 2) return;
  const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
  const char a = upper(SecScri[0]), b = upper(SecScri[1]);
  if (a == 'O' && b == 'R') CodeEgn = CODE_OR;
  if (a == 'Q' && b == 'U') CodeEgn = CODE_QU;
  if (a == 'P' && b == 'O') CodeEgn = CODE_PO;
}

bool CEgn::EstValidoXY() const { return (VldtEgn & VLDT_XY) != 0; }

// Both bits must be set; a plain nonzero test would accept an element with only a height (validity
// 2).
bool CEgn::EstValidoXYZ() const { return (VldtEgn & (VLDT_XY | VLDT_Z)) == (VLDT_XY | VLDT_Z); }

bool CEgn::EstCodeUgualeA(uint32_t code) const { return (CodeEgn & code) != 0; }

void CEgn::AnnullaShiftS() {
  ShiftS1x = ShiftS1y = ShiftS2x = ShiftS2y = ShiftS3x = ShiftS3y = 0.0f;
}

void CEgn::AnnullaCoor() { CoordX = CoordY = CoordZ = VALORE_INDEFINITO; }

void CEgn::AnnullaTutteLeVar() {
  Nome.clear();
  SecScri.clear();
  AnnullaCoor();
  AnnullaShiftS();
  VldtEgn = 0;
  CodeEgn = 0;
}
