// One profile: vertices, curves, projects, texts, sheet size and sections.

#include <qvr3dtpf/CSngPrfl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Stores and edits one profile, with elemento turning an index outside a list into a null pointer
// that callers test. Edits to significant vertices and new curve definitions run aggiornaRaccordi,
// which places the stored horizontal curves again through piazzaRaccordo. Vertical curves are
// computed once, in SetRaccVertInProg, and keep the grades of that moment when the project's
// vertices change later. Sections are pointers to other profiles, and their order in the list
// decides both their spacing and their numbers.
template <class V>
auto* elemento(V& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// The unset value 1.7e200 is a finite double, so isfinite alone would let it through; the limit at
// half of it catches it.
bool definito(double v) { return std::isfinite(v) && v < 8.5e199; }

}  // namespace

CSngPrfl::~CSngPrfl() = default;

std::string CSngPrfl::GetTitolo(int k) const {
  return k >= 0 && k < kNuTitoli ? titoli_[static_cast<std::size_t>(k)] : std::string();
}

void CSngPrfl::SetTitolo(int k, const std::string& testo) {
  if (k >= 0 && k < kNuTitoli) titoli_[static_cast<std::size_t>(k)] = testo;
}

std::string CSngPrfl::GetTitoloAgg(int k) const {
  const std::string* t = elemento(titoliAgg_, k);
  return t ? *t : std::string();
}

void CSngPrfl::SetTitoloAgg(int k, const std::string& testo) {
  if (k < 0) return;
  // Growing to k + 1 leaves the skipped titles empty: setting title 2 in an empty list gives three
  // titles.
  if (k >= GetNuTitoliAgg()) titoliAgg_.resize(static_cast<std::size_t>(k) + 1);
  titoliAgg_[static_cast<std::size_t>(k)] = testo;
}

// The pointer leads into the vector itself, so adding, inserting or deleting a vertex can leave it
// dangling.
TVrtPrfl* CSngPrfl::GetVrtAt(int i) { return elemento(vrt_, i); }
const TVrtPrfl* CSngPrfl::GetVrtAt(int i) const { return elemento(vrt_, i); }

int CSngPrfl::AddVrt(const TVrtPrfl& vrt) {
  vrt_.push_back(vrt);
  // Significant vertices bound the curves, so a new one can change the tangents of curves already
  // placed.
  if (vrt.Tipo & VRT_PRFL_SIGNIFICATIVO) aggiornaRaccordi();
  return GetNuVrt() - 1;
}

bool CSngPrfl::InsVrtAt(int i, const TVrtPrfl& vrt) {
  if (i < 0 || i > GetNuVrt()) return false;
  vrt_.insert(vrt_.begin() + i, vrt);
  if (vrt.Tipo & VRT_PRFL_SIGNIFICATIVO) aggiornaRaccordi();
  return true;
}

void CSngPrfl::DelVrtAt(int i) {
  if (i < 0 || i >= GetNuVrt()) return;
  // The flag has to be read before the erase, after which index i belongs to the next vertex.
  const bool significativo = vrt_[static_cast<std::size_t>(i)].Tipo & VRT_PRFL_SIGNIFICATIVO;
  vrt_.erase(vrt_.begin() + i);
  if (significativo) aggiornaRaccordi();
}

void CSngPrfl::VrtArReserve(int n) {
  if (n > 0) vrt_.reserve(static_cast<std::size_t>(n));
}

// True means that the vertex exists and has taken the definition, not that a curve came out of it;
// the curve's own IsValido tells that.
bool CSngPrfl::SetRaccOrizInVrt(int i, const TDefRaccO& def) {
  TVrtPrfl* v = GetVrtAt(i);
  if (!v) return false;
  v->Tipo = VRT_PRFL_RACCORDO;
  // A curve already present is kept and just gets the new definition.
  if (!v->Racc) v->Racc = std::make_unique<CRaccOriz>();
  v->Racc->Def = def;
  aggiornaRaccordi();
  return true;
}

// Places the curve of vertex i between the neighbouring significant vertices
// (the alignment's ends when there are none) and recomputes it.
void CSngPrfl::piazzaRaccordo(int i) {
  TVrtPrfl& v = vrt_[static_cast<std::size_t>(i)];
  int prec = 0, succ = GetNuVrt() - 1;
  // Both searches leave out the alignment's ends, which are the defaults and so serve whatever
  // their type. With five vertices and i = 2, a plain vertex 1 gives prec = 0, and a significant
  // vertex 3 gives succ = 3.
  for (int j = i - 1; j > 0; --j) {
    if (vrt_[static_cast<std::size_t>(j)].Tipo & VRT_PRFL_SIGNIFICATIVO) {
      prec = j;
      break;
    }
  }
  for (int j = i + 1; j < GetNuVrt() - 1; ++j) {
    if (vrt_[static_cast<std::size_t>(j)].Tipo & VRT_PRFL_SIGNIFICATIVO) {
      succ = j;
      break;
    }
  }
  const TVrtPrfl& p = vrt_[static_cast<std::size_t>(prec)];
  const TVrtPrfl& s = vrt_[static_cast<std::size_t>(succ)];
  v.Racc->SetVertici(p.X, p.Y, v.X, v.Y, s.X, s.Y);
  // A separate copy is passed, so CalcoloCompleto is not handed the curve's own Def.
  TDefRaccO def = v.Racc->Def;
  v.Racc->CalcoloCompleto(def, v.ExtD);
}

void CSngPrfl::aggiornaRaccordi() {
  for (int i = 0; i < GetNuVrt(); ++i) {
    const TVrtPrfl& v = vrt_[static_cast<std::size_t>(i)];
    // The type alone is not enough: a vertex may carry it without a curve, and piazzaRaccordo
    // dereferences Racc unchecked.
    if (v.Tipo == VRT_PRFL_RACCORDO && v.Racc) piazzaRaccordo(i);
  }
}

TProgett* CSngPrfl::GetProgAt(int p) { return elemento(prog_, p); }
const TProgett* CSngPrfl::GetProgAt(int p) const { return elemento(prog_, p); }

int CSngPrfl::AddProget(bool flag, double valore, int16_t codice, int16_t tipo) {
  TProgett p;
  p.Flag = flag;
  p.Valore = valore;
  p.Codice = codice;
  p.Tipo = tipo;
  prog_.push_back(std::move(p));
  return GetNuProget() - 1;
}

void CSngPrfl::DelProgetAt(int p) {
  if (p >= 0 && p < GetNuProget()) prog_.erase(prog_.begin() + p);
}

int CSngPrfl::GetNuVrtDiProg(int p) const {
  const TProgett* prog = GetProgAt(p);
  return prog ? static_cast<int>(prog->Vrt.size()) : 0;
}

TVrtProg* CSngPrfl::GetDaProgIlVrt(int p, int i) {
  TProgett* prog = GetProgAt(p);
  return prog ? elemento(prog->Vrt, i) : nullptr;
}

const TVrtProg* CSngPrfl::GetDaProgIlVrt(int p, int i) const {
  const TProgett* prog = GetProgAt(p);
  return prog ? elemento(prog->Vrt, i) : nullptr;
}

int CSngPrfl::AddVrtAdProget(int p, const TVrtProg& vrt) {
  TProgett* prog = GetProgAt(p);
  if (!prog) return -1;
  prog->Vrt.push_back(vrt);
  return static_cast<int>(prog->Vrt.size()) - 1;
}

bool CSngPrfl::InsVrtAdProget(int p, int i, const TVrtProg& vrt) {
  TProgett* prog = GetProgAt(p);
  if (!prog || i < 0 || i > static_cast<int>(prog->Vrt.size())) return false;
  prog->Vrt.insert(prog->Vrt.begin() + i, vrt);
  return true;
}

void CSngPrfl::DelVrtDiProget(int p, int i) {
  TProgett* prog = GetProgAt(p);
  if (prog && i >= 0 && i < static_cast<int>(prog->Vrt.size()))
    prog->Vrt.erase(prog->Vrt.begin() + i);
}

bool CSngPrfl::SetRaccVertInProg(int p, int i, const TDefRaccV& def) {
  TProgett* prog = GetProgAt(p);
  if (!prog) return false;
  const int n = static_cast<int>(prog->Vrt.size());
  // A curve needs a grade on both sides, so the first and last vertices are refused, as is a
  // project with fewer than three.
  if (i <= 0 || i >= n - 1) return false;
  auto& vrt = prog->Vrt;
  TVrtProg& v = vrt[static_cast<std::size_t>(i)];
  // From here on a refusal leaves a simple vertex that holds just the new definition, because the
  // former curve is cleared before the checks. The refusals above leave the vertex untouched.
  v.Tipo = VRT_PROG_SEMPLICE;
  v.RaccV = TRaccVert{};
  v.RaccV.Def = def;
  // The neighbours that shape the grades.
  int a = i - 1, b = i + 1;
  while (a > 0 && vrt[static_cast<std::size_t>(a)].Dato == VRT_PROG_DA_TERRENO) --a;
  while (b < n - 1 && vrt[static_cast<std::size_t>(b)].Dato == VRT_PROG_DA_TERRENO) ++b;
  // With vertices at 0, 100, 150 (terrain) and 200, the one at 100 takes its grades from 0 and
  // 200. The searches stop at the project's ends, so an end point counts even if it comes from the
  // terrain.
  const TVrtProg& va = vrt[static_cast<std::size_t>(a)];
  const TVrtProg& vb = vrt[static_cast<std::size_t>(b)];
  if (!definito(v.Dist) || !definito(v.Quota) || !definito(va.Dist) || !definito(va.Quota) ||
      !definito(vb.Dist) || !definito(vb.Quota))
    return false;
  const double l1 = v.Dist - va.Dist, l2 = vb.Dist - v.Dist;
  // Neighbours at the same distance or out of order are refused before the lengths become
  // divisors.
  if (!(l1 > 0.0) || !(l2 > 0.0)) return false;
  const double g1 = (v.Quota - va.Quota) / l1, g2 = (vb.Quota - v.Quota) / l2;
  if (!definito(def.Num) || !(def.Num > 0.0)) return false;
  double lung = 0.0;
  if (def.Tipo == RACC_V_LUNGHEZZA)
    lung = def.Num;
  else if (def.Tipo == RACC_V_RAGGIO)
    lung = def.Num * std::fabs(g2 - g1);
  else
    return false;
  // Half the curve must fit on each grade. Radius 500 with grades 0.1 and -0.1 gives length 100,
  // and 50 fits on two grades of 100; a length of 201 needs 100.5 and is refused. Equal grades
  // turn a radius into length zero, refused too.
  if (!(lung > 0.0) || lung / 2.0 > l1 || lung / 2.0 > l2) return false;
  TRaccVert& r = v.RaccV;
  r.Valido = true;
  r.Pend[0] = g1;
  r.Pend[1] = g2;
  r.DistIni = v.Dist - lung / 2.0;
  r.DistFin = v.Dist + lung / 2.0;
  // The ends lie on the two grades: length 40 around distance 100 and height 110 runs from 80 to
  // 120, both at height 108.
  r.QuotaIni = v.Quota - g1 * lung / 2.0;
  r.QuotaFin = v.Quota + g2 * lung / 2.0;
  v.Tipo = VRT_PROG_RACC_V;
  return true;
}

// Later vertices move down: after the terrain point at index 2 goes, index 3 becomes 2.
void CSngPrfl::EliminaCodiciSuperfluiDaPrgt(int p) {
  if (TProgett* prog = GetProgAt(p))
    std::erase_if(prog->Vrt, [](const TVrtProg& v) { return v.Dato == VRT_PROG_DA_TERRENO; });
}

const TScriFin* CSngPrfl::GetScriFinAt(int i) const { return elemento(scriFin_, i); }
int CSngPrfl::AddScriFin(const TScriFin& s) {
  scriFin_.push_back(s);
  return GetNuScriFin() - 1;
}

const TSaltQuo* CSngPrfl::GetSaltQuoAt(int i) const { return elemento(saltQuo_, i); }
int CSngPrfl::AddSaltQuo(const TSaltQuo& s) {
  saltQuo_.push_back(s);
  return GetNuSaltQuo() - 1;
}

const TComment* CSngPrfl::GetCommentAt(int i) const { return elemento(comment_, i); }
int CSngPrfl::AddComment(const TComment& c) {
  comment_.push_back(c);
  return GetNuComment() - 1;
}

// Starting from zero, the result is 0 for an empty profile or one whose distances are all unset.
double CSngPrfl::GetDistMax() const {
  double m = 0.0;
  for (const TVrtPrfl& v : vrt_)
    if (definito(v.DistProgr)) m = std::max(m, v.DistProgr);
  return m;
}

void CSngPrfl::CalcDimFoglioPerPrfl() {
  constexpr double kLarghFoglio = 0.277, kAltFoglio = 0.190;  // drawable A4, metres of paper
  double lung = definito(distFinDis_) && definito(distIniDis_) ? distFinDis_ - distIniDis_ : 0.0;
  double alt = definito(quotaMax_) && definito(quotaMin_) ? quotaMax_ - quotaMin_ : 0.0;
  // A scale that is zero or negative counts as 1, which also keeps the divisions below valid.
  double sx = opz_.ScalaOriz > 0.0 ? opz_.ScalaOriz : 1.0;
  double sy = opz_.ScalaVert > 0.0 ? opz_.ScalaVert : 1.0;
  auto fogli = [](double carta, double foglio) {
    double n = std::ceil(std::max(0.0, carta) / foglio);
    // At least one sheet is counted even for an empty extent, and the upper limit applies before
    // the cast, since a double outside the range of int32_t has no defined conversion.
    return static_cast<int32_t>(std::clamp(n, 1.0, 1.0e6));
  };
  // A length of 1000 at scale 1000 takes 1.0 of paper, or 3.61 sheets, so 4 across.
  int32_t across = fogli(std::fabs(lung) / sx, kLarghFoglio);
  int32_t down = fogli(std::fabs(alt) / sy, kAltFoglio);
  fogliCalc_ = {across, down, 1, across * down};
}

CSngPrfl* CSngPrfl::GetSezioneAt(int i) const {
  return i >= 0 && i < GetNuSezioni() ? sez_[static_cast<std::size_t>(i)] : nullptr;
}

// The list does not own its sections: the destructor leaves them alone. Duplicates are not
// filtered.
void CSngPrfl::AddSezione(CSngPrfl* sez) {
  if (sez) sez_.push_back(sez);
}

void CSngPrfl::OrdinaSezioni() {
  std::stable_sort(sez_.begin(), sez_.end(), [](const CSngPrfl* a, const CSngPrfl* b) {
    return a->GetDistProgrTot() < b->GetDistProgrTot();
  });
  // The first section has no predecessor and keeps its stored distance. Sections at 40, 10 and 25
  // become 10, 25, 40, and the last two each get 15.
  for (std::size_t i = 1; i < sez_.size(); ++i)
    sez_[i]->SetDistDaSezPrec(sez_[i]->GetDistProgrTot() - sez_[i - 1]->GetDistProgrTot());
}

// Numbers follow the current list order, so OrdinaSezioni comes first if they are to follow the
// road. For the name A the first section becomes S1-A with index 1, or A-1 with its index
// unchanged.
void CSngPrfl::RinominaSez(bool conNumero, const std::string& nome) {
  for (std::size_t k = 0; k < sez_.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    if (conNumero) {
      sez_[k]->SetNome("S" + n + "-" + nome);
      sez_[k]->SetNuIndiceSez(static_cast<int>(k + 1));
    } else {
      sez_[k]->SetNome(nome + "-" + n);
    }
  }
}

// Drops every entry for this section without deleting the object; the distances of the others stay
// as they are until OrdinaSezioni runs again.
void CSngPrfl::TogliSezione(const CSngPrfl* sez) { std::erase(sez_, sez); }
