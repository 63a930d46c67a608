// Display options of stations, points and orientation points, and blocks.

#include <qvr1inif/IniFile.h>
#include <qvr3dtlc/OpzListDisEtp.h>

namespace {

void coloriTutti(COpzDisEgn& o, int16_t colore) {
  o.ColSimb = o.ColNome = o.ColDesc = o.ColQuot = colore;
}

void altezzeTutte(COpzDisEgn& o, double altezza) {
  o.AltSimb = o.AltNome = o.AltDesc = o.AltQuot = altezza;
}

// Colours and symbol type of a set, read with the set's defaults.
void leggiColoriETipo(COpzDisEgn& o, int16_t colore, int16_t tipo) {
  const CIniFile ini;
  const char* s = o.GetSezione().c_str();
  o.ColSimb = ini.GetShort(s, "ColSimb", colore);
  o.ColNome = ini.GetShort(s, "ColNome", colore);
  o.ColDesc = ini.GetShort(s, "ColDesc", colore);
  o.ColQuot = ini.GetShort(s, "ColQuot", colore);
  o.TipoSimb = ini.GetShort(s, "TipoSimb", tipo);
}

// Kept apart from leggiColoriETipo because only the sets whose symbol is hidden by default need
// their own fallback for VisSimb.
void leggiVisSimb(COpzDisEgn& o, int16_t vis) {
  o.VisSimb = CIniFile().GetShort(o.GetSezione().c_str(), "VisSimb", vis);
}

// A "show" flag of the older layout.
int32_t mostra(int16_t v) { return v > 0 ? 1 : 0; }

// One set of the older layout: VisSimb, ColSimb, then three show flags.
struct Vecchio {
  // A number rather than a plain flag: for detail points, LeggeVecchio also derives the symbol
  // type from the value 2.
  int16_t visSimb = 0;
  int16_t colSimb = 0;
  int32_t vis[3] = {0, 0, 0};
};

// Of the four colours only ColSimb is written, so differing name, description and height colours
// are lost in this layout.
void salvaVecchio(ofpstream& os, const COpzDisEgn& o) {
  os << o.VisSimb << o.ColSimb << mostra(o.VisNome) << mostra(o.VisDesc) << mostra(o.VisQuot);
}

void leggiVecchio(ifpstream& is, Vecchio& v) {
  is >> v.visSimb >> v.colSimb >> v.vis[0] >> v.vis[1] >> v.vis[2];
}

// Show flags, colours and heights that every set takes from the older layout.
void applicaVecchio(COpzDisEgn& o, const Vecchio& v, double altezza) {
  o.VisNome = v.vis[0] > 0 ? 1 : 0;
  o.VisDesc = v.vis[1] > 0 ? 1 : 0;
  o.VisQuot = v.vis[2] > 0 ? 1 : 0;
  // The older layout has a single colour per set, which therefore goes to symbol, name,
  // description and height alike.
  coloriTutti(o, v.colSimb);
  altezzeTutte(o, altezza);
}

}  // namespace

// ---- the four sets ------------------------------------------------------------

COpzDisStaEtp::COpzDisStaEtp(const char* section) : COpzDisEgn(section) {}
COpzDisStaEtp::~COpzDisStaEtp() = default;

// The base class goes first, because its reset would otherwise overwrite the colours and symbol
// type set here. The other sets follow the same order.
void COpzDisStaEtp::doRisettaOpz() {
  COpzDisEgn::doRisettaOpz();
  coloriTutti(*this, 5);
  TipoSimb = 3;
}

void COpzDisStaEtp::doGetDaIni() {
  COpzDisEgn::doGetDaIni();
  leggiColoriETipo(*this, 5, 3);
}

COpzDisPunEtp::COpzDisPunEtp(const char* section) : COpzDisEgn(section) {}
COpzDisPunEtp::~COpzDisPunEtp() = default;

void COpzDisPunEtp::doRisettaOpz() {
  COpzDisEgn::doRisettaOpz();
  coloriTutti(*this, 3);
  TipoSimb = 1;
}

void COpzDisPunEtp::doGetDaIni() {
  COpzDisEgn::doGetDaIni();
  leggiColoriETipo(*this, 3, 1);
}

COpzDisPcdEtp::COpzDisPcdEtp(const char* section) : COpzDisPunEtp(section) {}
COpzDisPcdEtp::~COpzDisPcdEtp() = default;

// Takes colour 3 and symbol type 1 from COpzDisPunEtp and differs only in hiding the symbol.
void COpzDisPcdEtp::doRisettaOpz() {
  COpzDisPunEtp::doRisettaOpz();
  VisSimb = 0;
}

void COpzDisPcdEtp::doGetDaIni() {
  COpzDisPunEtp::doGetDaIni();
  leggiVisSimb(*this, 0);
}

COpzDisOriEtp::COpzDisOriEtp(const char* section) : COpzDisEgn(section) {}
COpzDisOriEtp::~COpzDisOriEtp() = default;

void COpzDisOriEtp::doRisettaOpz() {
  COpzDisEgn::doRisettaOpz();
  VisSimb = 0;
  coloriTutti(*this, 4);
  TipoSimb = 6;
}

void COpzDisOriEtp::doGetDaIni() {
  COpzDisEgn::doGetDaIni();
  // Reads VisSimb again with 0 as the fallback, so without a key in the ini file the symbol stays
  // hidden.
  leggiVisSimb(*this, 0);
  leggiColoriETipo(*this, 4, 6);
}

// ---- the list -----------------------------------------------------------------

namespace {

// Builds a set, gives it its defaults, lets the ini file override them and only then adds it to
// the list. The caller keeps the returned pointer, through which the destructor of COpzListDisEtp
// deletes the set.
template <class Set>
Set* creaSet(COpzListDisEgn& list, const char* section, const char* titolo) {
  auto* set = new Set(section);
  set->Titolo = titolo;
  set->RisettaOpz();
  set->GetDaIni();
  list.AddOpz(set);
  return set;
}

}  // namespace

// The order of these calls matters. LeggeVecchio picks the three point sets as GetSets()[1] to
// [3], and the newer file block writes the sets in list order, so a set inserted in between would
// break both.
COpzListDisEtp::COpzListDisEtp() : COpzListDisEgn("DIS-ETP") {
  COpzListDisEgn::GetDaIni();
  OpzSta = creaSet<COpzDisStaEtp>(*this, "DIS-STA-ETP", "Stazioni");
  OpzPun = creaSet<COpzDisPunEtp>(*this, "DIS-PUN-ETP", "Punti Dettaglio");
  OpzPunOR = creaSet<COpzDisPcdEtp>(*this, "DIS-PUN-OR-ETP", "Punti Dett. OR");
  OpzPunPO = creaSet<COpzDisPcdEtp>(*this, "DIS-PUN-PO-ETP", "Punti Dett. PO");
  OpzOri = creaSet<COpzDisOriEtp>(*this, "DIS-ORI-ETP", "Punti di Orientamento");
}

COpzListDisEtp::~COpzListDisEtp() {
  delete OpzSta;
  delete OpzPun;
  delete OpzPunOR;
  delete OpzPunPO;
  delete OpzOri;
}

// Up to version 680 the older compact layout is written; later versions store the list's settings
// followed by each full set. LeggeDaFile must branch at the same version.
void COpzListDisEtp::SalvaInFile(ofpstream& os, short version) const {
  if (version <= 680) {
    SalvaVecchio(os, version);
    return;
  }
  COpzListDisEgn::SalvaInFile(os, version);
  for (const COpzDisEgn* set : GetSets()) set->SalvaInFile(os, version);
}

void COpzListDisEtp::LeggeDaFile(ifpstream& is, bool apply, short version) {
  if (version <= 680) {
    LeggeVecchio(is, apply, version);
    return;
  }
  COpzListDisEgn::LeggeDaFile(is, apply, version);
  // Called for each set even with apply false, so that the stream moves on past its data.
  for (COpzDisEgn* set : GetSets()) set->LeggeDaFile(is, apply, version);
}

// Only three sets are stored. OpzPunOR and OpzPunPO have no data of their own here, and the symbol
// height of OpzPun stands for every height. After version 660, NumDec follows as one digit
// character, so 3 is written as '3'.
void COpzListDisEtp::SalvaVecchio(ofpstream& os, short version) const {
  salvaVecchio(os, *OpzSta);
  salvaVecchio(os, *OpzPun);
  salvaVecchio(os, *OpzOri);
  os << ColList << OpzPun->AltSimb;
  if (version > 660) os << static_cast<unsigned char>('0' + NumDec);
}

// Reads the whole block into locals before touching any set, so a failed read changes nothing. The
// sets are then rebuilt from their defaults, because the older layout covers only part of their
// fields.
void COpzListDisEtp::LeggeVecchio(ifpstream& is, bool apply, short version) {
  Vecchio sta, pun, ori;
  int16_t colore = 0;
  double altezza = 0;
  // Blocks up to version 660 have no such character, so NumDec becomes '3' - '0' = 3 for them.
  unsigned char decimali = '3';
  leggiVecchio(is, sta);
  leggiVecchio(is, pun);
  leggiVecchio(is, ori);
  is >> colore >> altezza;
  if (version > 660) is >> decimali;
  if (!apply || is.fail()) return;

  // 1. Stations.
  OpzSta->RisettaOpz();
  applicaVecchio(*OpzSta, sta, altezza);
  OpzSta->VisSimb = sta.visSimb;
  OpzSta->TipoSimb = 3;
  // 2. Detail points; 3. the two further groups, with their symbol hidden.
  for (COpzDisEgn* set : {GetSets()[1], GetSets()[2], GetSets()[3]}) {
    // Reset first, so that fields missing from the older layout get their defaults instead of
    // keeping current values.
    set->RisettaOpz();
    applicaVecchio(*set, pun, altezza);
    // The stored value covers both visibility and type. For OpzPun, 0 gives hidden with type 0, 1
    // gives shown with type 0, and 2 gives shown with type 1. The other two sets get the same type
    // but stay hidden.
    set->VisSimb = (set == OpzPun && pun.visSimb > 0) ? 1 : 0;
    set->TipoSimb = pun.visSimb == 2 ? 1 : 0;
  }
  // 4. Orientation points.
  OpzOri->RisettaOpz();
  applicaVecchio(*OpzOri, ori, altezza);
  OpzOri->VisSimb = ori.visSimb;
  OpzOri->TipoSimb = 6;
  // 5. The list's own settings.
  ColList = colore;
  NumDec = static_cast<int16_t>(decimali - '0');
}
