// The drawing of the field book as inserts of the surveying blocks.

#include <fpstream/Quota.h>
#include <number/Number.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr4dslc/CDisLibCmp.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntTable.h>

namespace {

const char* const kNomiBlocco[3] = {"ST_TOPOG", "PT_TOPOG", "OR_TOPOG"};
const char* const kEtichette[3] = {"NOME", "TESTO", "QUOTA"};

}  // namespace

void CDisLibCmp::CreaTutto(bool a, bool b) {
  registra(std::string("CDisLibCmp::CreaTutto(") + (a ? "1" : "0") + ", " + (b ? "1" : "0") + ")");
  disegnaLibretto();
}

// Every station, point and orientation point of the book, in book order.
void CDisLibCmp::disegnaLibretto() {
  for (int j = 0; j < lib_.GetJobArSize(); ++j) {
    for (int k = 0; k < lib_.GetStaArSize(j); ++k) {
      disegna(*lib_.GetStaAt(j, k), 1);
      for (int m = 0; m < lib_.GetPunArSize(j, k); ++m) disegna(*lib_.GetPunAt(j, k, m), 2);
    }
  }
  for (int i = 0; i < lib_.GetOriArSize(); ++i) disegna(*lib_.GetOriAt(i), 3);
}

void CDisLibCmp::AnnullaTutto() {
  registra("CDisLibCmp::AnnullaTutto");
  for (int id : disegnati_) eng_.RemoveAndDelFromList(id);
  disegnati_.clear();
}

// The block of that element kind, defined with its three attributes when
// the drawing has none of that name.
int CDisLibCmp::blocco(int tipo) {
  int& id = blocchi_[tipo - 1];
  if (id != 0 && !eng_.GetBlockName(id).empty()) return id;
  id = eng_.GetBlock(kNomiBlocco[tipo - 1]);
  if (id != 0) return id;
  const int layer = eng_.GetLayer0();
  const int lt = eng_.GetLineTypeByLayer();
  std::vector<int> def;
  for (const char* tag : kEtichette)
    def.push_back(eng_.CreateAttdef(layer, lt, 256, 0, 0, 0, tag, "", eng_.GetDimensText(), 0));
  id = eng_.DefineBlock(kNomiBlocco[tipo - 1], 0, 0, 0, def);
  return id;
}

void CDisLibCmp::disegna(CEgn& egn, int tipo) {
  if (!QuotaDefinita(egn.GetCoordX()) || !QuotaDefinita(egn.GetCoordY())) return;
  const int b = blocco(tipo);
  if (b == 0) return;
  const double z = QuotaDefinita(egn.GetCoordZ()) ? egn.GetCoordZ() : 0.0;
  const std::string quota =
      QuotaDefinita(egn.GetCoordZ()) ? num::formatFixed(egn.GetCoordZ(), 3) : "";
  const int id =
      eng_.CreateInsert(eng_.GetLayer0(), eng_.GetLineTypeByLayer(), 256, b, egn.GetCoordX(),
                        egn.GetCoordY(), z, 1, 1, 1, 0, {egn.GetNome(), egn.GetSecScri(), quota});
  if (id == 0 || !eng_.AddEntToList(id)) return;
  eng_.SetUserTypeOfEnt(id, tipo);
  eng_.SetUserDataOfEnt(id, &egn);
  // The labels at their offsets: attribute k in block coordinates is its
  // offset from the insertion point (scale 1, no rotation).
  const CEntTable& tabella = eng_.GetData().getEntTable();
  if (auto* ins = dynamic_cast<CEntInsert*>(tabella.getEntityTbl().back())) {
    const float off[3][2] = {{egn.GetShiftS2x(), egn.GetShiftS2y()},
                             {egn.GetShiftS1x(), egn.GetShiftS1y()},
                             {egn.GetShiftS3x(), egn.GetShiftS3y()}};
    for (int k = 0; k < 3 && k < ins->size(); ++k) {
      CEntAttrib& a = (*ins)[k];
      a.getText().set(off[k][0], off[k][1], 0.0);
      a.calcBdry();
    }
    ins->calcBdry();
  }
  disegnati_.push_back(id);
}

void CDisLibCmp::registra(std::string voce) {
  if (comune_) comune_->push_back(voce);
  registro_.push_back(std::move(voce));
}
