// The project-file blocks of the profile set and of its options.
#include <fpblocco/Blocco.h>
#include <fpstream/FpStream.h>
#include <qvr3dtpf/CPrfl.h>

#include <utility>

namespace {

// The fields of the records, in the block's order, for writing (S a
// Scrittore) and reading (S a Lettore) alike.
template <class S, class T>
void campiExtD(S& s, T& e) {
  for (int k = 0; k < 2; ++k) s& e.Largh[k] & e.X[k] & e.Y[k];
}

// One template serves both directions, so the order of the fields is itself the layout: nothing in
// the block names a field, and a change here alters writing and reading together.
template <class S, class T>
void campiDef(S& s, T& d) {
  s& d.ConArco& d.TipoIngr& d.TipoUsc& d.Flag;
  for (auto& v : d.Num) s& v;
}

// A vertex takes 112 bytes at least by the count in leggeSngPrfl; a field added here must be added
// there too.
template <class S, class T>
void campiVrtProg(S& s, T& v) {
  s& v.Tipo& v.Codice& v.Dist& v.Quota& v.DiffQuota& v.X& v.Y& v.Dato;
  // The vertical curve, kept whole so that a kind-58 vertex reads back with it.
  auto& c = v.RaccV;
  s& c.Def.Tipo& c.Def.Num& c.Valido& c.DistIni& c.DistFin& c.QuotaIni& c.QuotaFin& c.Pend[0] &
      c.Pend[1];
}

// The arrays are stored without a count, so changing the length of one moves everything that
// follows it in the block.
template <class S, class T>
void campiOpz(S& s, T& o) {
  s& o.ScalaOriz& o.ScalaVert& o.QuotaRif& o.NuIntervRif& o.IntervRif;
  for (auto& v : o.Car) s& v;
  for (auto& v : o.Interr) s& v;
  for (auto& v : o.Byte) s& v;
  for (auto& v : o.Interi) s& v;
  for (auto& v : o.Colori) s& v;
  for (auto& v : o.Voci) s& v;
  for (auto& v : o.Reali) s& v;
}

template <class S, class T>
void campiSagoma(S& s, T& g) {
  s& g.Nome& g.LarghSx& g.LarghDx& g.PendSx& g.PendDx& g.PendScavo& g.PendRiporto& g.BanchinaSx& g
      .BanchinaDx;
  for (int k = 0; k < 2; ++k) s& g.Berma[k] & g.PendFosso[k] & g.ProfFosso[k] & g.LarghFosso[k];
  s& g.CassSx& g.CassDx& g.ProfCass& g.ConScarpataScavo& g.ConScarpataRiporto& g.ConFossoScavo& g
      .ConFossoPiede;
}

template <class S, class T>
void campiOpzSez(S& s, T& o) {
  s& o.EstSx& o.EstDx& o.Passo& o.ConPtPrinc& o.ConSezIni& o.ConSezFin& o.ModoPasso& o.NomeSagoma& o
      .DistIni& o.DistFin& o.DisPtSez& o.DisRagRac& o.DisTabSez& o.DisNomSez& o.DisNomRac& o
      .DisCarreggiata& o.DisBanchina& o.DisScarpata& o.AddScriPrfl& o.RinominaSez;
}

// These fields are the 32 bytes that kByteBase stands for in COpzPrfl::LeggeDaFile; the two must
// agree.
template <class S, class T>
void campiOpzPrfl(S& s, T& o) {
  s& o.ScalaOriz& o.ScalaVert& o.IntervQuote& o.ColoreTerreno& o.ColoreProgetto& o.ConSezioni;
}

int32_t conto(std::size_t n) { return static_cast<int32_t>(n); }

// Reads a count of records of at least `minByte` bytes each; false, with
// the stream failed, when they cannot be in the block of n bytes.
bool leggeConto(ifpstream& is, int32_t n, int32_t minByte, int32_t& c) {
  // Callers reuse the same variable for several counts, so an earlier one must not pass for the
  // count being read.
  c = -1;
  is >> c;
  if (!is.fail() && fpblocco::ContoValido(c, n, minByte)) return true;
  // The reading functions return nothing, so the failed stream is what tells the outer loops to
  // stop.
  is.setstate(std::ios_base::failbit);
  return false;
}

// Writes the profile in exactly the order leggeSngPrfl reads it. Each list is preceded by its
// count, and links to other profiles become positions in the set, since pointers mean nothing in a
// file.
void salvaSngPrfl(ofpstream& os, const CPrfl& set, CSngPrfl& p) {
  fpblocco::Scrittore w{os};
  os << int32_t(p.GetTipo()) << p.GetNome() << p.GetNome2();
  for (int k = 0; k < CSngPrfl::kNuTitoli; ++k) os << p.GetTitolo(k);
  os << conto(std::size_t(p.GetNuTitoliAgg()));
  for (int k = 0; k < p.GetNuTitoliAgg(); ++k) os << p.GetTitoloAgg(k);

  os << conto(std::size_t(p.GetNuVrt()));
  for (int i = 0; i < p.GetNuVrt(); ++i) {
    const TVrtPrfl& v = *p.GetVrtAt(i);
    os << v.Nome << v.Tipo << v.X << v.Y << v.DistProgr << v.Quota << v.DistParz;
    campiExtD(w, v.ExtD);
    const CRaccOriz* r = v.GetRaccOriz();
    // The flag tells the reader whether a definition follows. A curve held by a vertex of another
    // type than 8 is not written, because GetRaccOriz returns null for it.
    os << (r != nullptr);
    if (r) campiDef(w, r->Def);
  }
  os << conto(std::size_t(p.GetNuProget()));
  for (int k = 0; k < p.GetNuProget(); ++k) {
    const TProgett& g = *p.GetProgAt(k);
    os << g.Flag << g.Valore << g.Codice << g.Tipo << conto(g.Vrt.size());
    for (const TVrtProg& v : g.Vrt) campiVrtProg(w, v);
  }
  os << conto(std::size_t(p.GetNuScriFin()));
  for (int k = 0; k < p.GetNuScriFin(); ++k) {
    const TScriFin& s = *p.GetScriFinAt(k);
    os << s.Tipo << s.Dist << s.Quota << s.Dato1 << s.Dato2 << s.Testo;
  }
  os << conto(std::size_t(p.GetNuSaltQuo()));
  for (int k = 0; k < p.GetNuSaltQuo(); ++k) {
    const TSaltQuo& s = *p.GetSaltQuoAt(k);
    os << s.Dist << s.Quota1 << s.Quota2;
  }
  os << conto(std::size_t(p.GetNuComment()));
  for (int k = 0; k < p.GetNuComment(); ++k) {
    const TComment& c = *p.GetCommentAt(k);
    os << c.Tipo << c.Dist << c.Quota << c.Testo;
  }
  campiOpz(w, p.GetOpzSngPrfl());
  // Three pairs, read back as d[0] to d[5]: limits of distance, limits of distance for the drawing
  // setters, limits of height.
  os << p.GetDistIni() << p.GetDistFin() << p.GetDistIniDis() << p.GetDistFinDis()
     << p.GetQuotaMin() << p.GetQuotaMax();
  for (int32_t f : p.GetFogliCorr()) os << f;

  // Road data: its sections as indices into the set.
  os << p.IsStrada();
  campiSagoma(w, p.GetSagomaStra());
  campiOpzSez(w, *p.GetOpzCalcSez());
  os << conto(std::size_t(p.GetNuSezioni()));
  // GetIndiceDi gives -1 for a profile outside the set. LeggeDaFile takes that as damage for a
  // section, but as "no road" for the link to the road.
  for (int s = 0; s < p.GetNuSezioni(); ++s) os << int32_t(set.GetIndiceDi(p.GetSezioneAt(s)));
  // Section data: its road as an index into the set.
  os << int32_t(set.GetIndiceDi(p.GetPrtStrada())) << int32_t(p.GetNuIndiceSez())
     << p.GetDistDaSezPrec() << p.GetDistProgrTot();
}

// Reads one profile into p; the indices of its sections and of its road are
// returned for linking once every profile is read.
void leggeSngPrfl(ifpstream& is, int32_t n, CSngPrfl& p, std::vector<int32_t>& sezioni,
                  int32_t& strada) {
  fpblocco::Lettore r{is};
  int32_t tipo = 0, c = 0;
  std::string testo, nome2;
  is >> tipo >> testo >> nome2;
  p.SetTipo(tipo);
  p.SetNome(testo);
  p.SetNome2(nome2);
  for (int k = 0; k < CSngPrfl::kNuTitoli; ++k) {
    is >> testo;
    p.SetTitolo(k, testo);
  }
  // The least size of a text is taken as 4 bytes, that of an empty one.
  if (!leggeConto(is, n, 4, c)) return;
  for (int k = 0; k < c && is.good(); ++k) {
    is >> testo;
    p.SetTitoloAgg(k, testo);
  }

  // Name 4, type 2, five reals 40, the extension's six reals 48 and the curve flag 4: 98 bytes.
  // The curve's definition is left out because it is optional, and a minimum that is too large
  // would reject good blocks.
  constexpr int32_t kByteVrt = 4 + 2 + 5 * 8 + 6 * 8 + 4;
  if (!leggeConto(is, n, kByteVrt, c)) return;
  // Reserving comes after the check, so a damaged count cannot ask for more vertices than the
  // block could hold.
  p.VrtArReserve(c);
  for (int i = 0; i < c && is.good(); ++i) {
    TVrtPrfl v;
    bool conRacc = false;
    is >> v.Nome >> v.Tipo >> v.X >> v.Y >> v.DistProgr >> v.Quota >> v.DistParz;
    campiExtD(r, v.ExtD);
    is >> conRacc;
    if (conRacc) {
      // Just the definition is restored. Points and lengths of the curve come from SetVertici and
      // CalcoloCompleto, which are not called here.
      v.Racc = std::make_unique<CRaccOriz>();
      campiDef(r, v.Racc->Def);
    }
    // A vertex cut short by a failed read is not added.
    if (!is.fail()) p.AddVrt(v);
  }
  if (!leggeConto(is, n, 4 + 8 + 2 + 2 + 4, c)) return;
  for (int k = 0; k < c && is.good(); ++k) {
    bool flag = false;
    double valore = 0.0;
    int16_t codice = 0, tipoP = 0;
    int32_t vrt = 0;
    is >> flag >> valore >> codice >> tipoP;
    // The second count is checked inside the loop, as each project carries its own: 112 bytes a
    // vertex, the flag of the vertical curve counted as 4.
    if (!leggeConto(is, n, 2 + 2 + 5 * 8 + 4 + 4 + 8 + 4 + 6 * 8, vrt)) return;
    const int g = p.AddProget(flag, valore, codice, tipoP);
    for (int i = 0; i < vrt && is.good(); ++i) {
      TVrtProg v;
      campiVrtProg(r, v);
      p.AddVrtAdProget(g, v);
    }
  }
  if (!leggeConto(is, n, 2 + 2 * 8 + 2 * 2 + 4, c)) return;
  for (int k = 0; k < c && is.good(); ++k) {
    TScriFin f;
    is >> f.Tipo >> f.Dist >> f.Quota >> f.Dato1 >> f.Dato2 >> f.Testo;
    p.AddScriFin(f);
  }
  if (!leggeConto(is, n, 3 * 8, c)) return;
  for (int k = 0; k < c && is.good(); ++k) {
    TSaltQuo q;
    is >> q.Dist >> q.Quota1 >> q.Quota2;
    p.AddSaltQuo(q);
  }
  if (!leggeConto(is, n, 2 + 2 * 8 + 4, c)) return;
  for (int k = 0; k < c && is.good(); ++k) {
    TComment m;
    is >> m.Tipo >> m.Dist >> m.Quota >> m.Testo;
    p.AddComment(m);
  }
  campiOpz(r, p.GetOpzSngPrfl());
  // The six values are gathered first because the setters take them in pairs.
  double d[6] = {};
  for (double& v : d) is >> v;
  p.SetDistLimiti(d[0], d[1]);
  p.SetDistLimitiDis(d[2], d[3]);
  p.SetQuoteLimiti(d[4], d[5]);
  for (int32_t& f : p.GetFogliCorr()) is >> f;

  bool isStrada = false;
  is >> isStrada;
  if (isStrada) p.ForceStrada();
  campiSagoma(r, p.GetSagomaStra());
  campiOpzSez(r, *p.GetOpzCalcSez());
  if (!leggeConto(is, n, 4, c)) return;
  // The positions are kept as numbers for now: a road may list sections that come later in the
  // file and do not exist yet.
  sezioni.assign(std::size_t(c), -1);
  for (int32_t& s : sezioni) is >> s;
  int32_t indiceSez = 0;
  double distPrec = 0.0, distTot = 0.0;
  is >> strada >> indiceSez >> distPrec >> distTot;
  p.SetNuIndiceSez(indiceSez);
  p.SetDistDaSezPrec(distPrec);
  p.SetDistProgrTot(distTot);
}

}  // namespace

void COpzPrfl::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    fpblocco::Scrittore w{s};
    campiOpzPrfl(w, *this);
    w& Interruttore& Colore;
  });
}

void COpzPrfl::LeggeDaFile(ifpstream& is, bool replace) {
  constexpr int32_t kByteBase = 3 * 8 + 2 * 2 + 4;  // the block before the older switch
  // Reading goes into a copy, so a failed read leaves the current options untouched, and fields
  // absent from a short block keep their present values.
  COpzPrfl copia = *this;
  if (fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
        fpblocco::Lettore r{s};
        campiOpzPrfl(r, copia);
        // A block of just 32 bytes ends before these two fields; reading on would run past it.
        if (n > kByteBase) r& copia.Interruttore& copia.Colore;
      }))
    *this = copia;
}

// The profiles are written in list order, which is what gives meaning to the positions stored as
// links.
void CPrfl::SalvaInFile(ofpstream& os, short /*version*/) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << conto(prfl_.size());
    for (int i = 0; i < GetNuSngPrfl(); ++i) salvaSngPrfl(s, *this, *GetSngPrflAt(i));
  });
}

void CPrfl::LeggeDaFile(ifpstream& is, bool replace, short /*version*/) {
  // Everything is built in a separate set, and this one changes only after a successful read.
  CPrfl letti;
  std::vector<std::vector<int32_t>> sezioni;
  std::vector<int32_t> strade;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    int32_t c = 0;
    if (!leggeConto(s, n, 4, c)) return;
    sezioni.resize(std::size_t(c));
    strade.assign(std::size_t(c), -1);
    for (int32_t i = 0; i < c && s.good(); ++i) {
      // Type 0 and the scales copied by AggiungeSngPrfl are provisional: leggeSngPrfl sets both
      // from the block.
      CSngPrfl& p = *letti.GetSngPrflAt(letti.AggiungeSngPrfl(0));
      leggeSngPrfl(s, n, p, sezioni[std::size_t(i)], strade[std::size_t(i)]);
    }
    // Links by index; an index outside the set is damage.
    const auto valido = [c](int32_t k) { return k >= -1 && k < c; };
    // Links need a second pass, when all c profiles exist. Profile 0 may be a road whose sections
    // are 1, 2 and 3.
    for (int32_t i = 0; i < c && s.good(); ++i) {
      CSngPrfl* p = letti.GetSngPrflAt(i);
      if (!valido(strade[std::size_t(i)])) return s.setstate(std::ios_base::failbit);
      // Position -1 makes GetSngPrflAt return null, that is, a profile without a road.
      p->SetPrtStrada(letti.GetSngPrflAt(strade[std::size_t(i)]));
      for (int32_t k : sezioni[std::size_t(i)]) {
        // Unlike the road, a listed section must exist, so -1 is refused as well.
        if (k < 0 || !valido(k)) return s.setstate(std::ios_base::failbit);
        p->AddSezione(letti.GetSngPrflAt(k));
      }
    }
  });
  // Moving the list moves owners and not profiles, so the pointers just linked stay good. The
  // set's own options are not replaced.
  if (letto) prfl_ = std::move(letti.prfl_);
}
