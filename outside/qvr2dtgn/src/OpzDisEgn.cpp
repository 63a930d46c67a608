#include <qvr1inif/IniFile.h>
#include <qvr2dtgn/OpzDisEgn.h>

// ---- COpzDisEgn --------------------------------------------------------------

COpzDisEgn::COpzDisEgn(const char* section) : Sezione(section ? section : "") {
  COpzDisEgn::doRisettaOpz();
}

COpzDisEgn::COpzDisEgn(const COpzDisEgn& other) = default;

COpzDisEgn& COpzDisEgn::operator=(const COpzDisEgn& other) {
  if (this == &other) return *this;
  const std::string own = Sezione;
  Titolo = other.Titolo;
  VisSimb = other.VisSimb;
  VisNome = other.VisNome;
  VisDesc = other.VisDesc;
  VisQuot = other.VisQuot;
  ColSimb = other.ColSimb;
  ColNome = other.ColNome;
  ColDesc = other.ColDesc;
  ColQuot = other.ColQuot;
  TipoSimb = other.TipoSimb;
  AltSimb = other.AltSimb;
  AltNome = other.AltNome;
  AltDesc = other.AltDesc;
  AltQuot = other.AltQuot;
  Sezione = own;
  return *this;
}

COpzDisEgn::~COpzDisEgn() = default;

void COpzDisEgn::doRisettaOpz() {
  VisSimb = VisNome = VisDesc = VisQuot = 1;
  ColSimb = ColNome = ColDesc = ColQuot = 7;
  TipoSimb = 0;
  AltSimb = AltNome = AltDesc = AltQuot = 2.0;
}

void COpzDisEgn::doGetDaIni() {
  const CIniFile ini;
  const char* s = Sezione.c_str();
  VisSimb = ini.GetShort(s, "VisSimb", VisSimb);
  VisNome = ini.GetShort(s, "VisNome", VisNome);
  VisDesc = ini.GetShort(s, "VisDesc", VisDesc);
  VisQuot = ini.GetShort(s, "VisQuot", VisQuot);
  ColSimb = ini.GetShort(s, "ColSimb", ColSimb);
  ColNome = ini.GetShort(s, "ColNome", ColNome);
  ColDesc = ini.GetShort(s, "ColDesc", ColDesc);
  ColQuot = ini.GetShort(s, "ColQuot", ColQuot);
  TipoSimb = ini.GetShort(s, "TipoSimb", TipoSimb);
  AltSimb = ini.GetDouble(s, "AltSimb", AltSimb);
  AltNome = ini.GetDouble(s, "AltNome", AltNome);
  AltDesc = ini.GetDouble(s, "AltDesc", AltDesc);
  AltQuot = ini.GetDouble(s, "AltQuot", AltQuot);
}

void COpzDisEgn::doSetInIni() {
  CIniFile ini;
  const char* s = Sezione.c_str();
  ini.WriteShort(s, "VisSimb", VisSimb);
  ini.WriteShort(s, "VisNome", VisNome);
  ini.WriteShort(s, "VisDesc", VisDesc);
  ini.WriteShort(s, "VisQuot", VisQuot);
  ini.WriteShort(s, "ColSimb", ColSimb);
  ini.WriteShort(s, "ColNome", ColNome);
  ini.WriteShort(s, "ColDesc", ColDesc);
  ini.WriteShort(s, "ColQuot", ColQuot);
  ini.WriteShort(s, "TipoSimb", TipoSimb);
  ini.WriteDouble(s, "AltSimb", AltSimb);
  ini.WriteDouble(s, "AltNome", AltNome);
  ini.WriteDouble(s, "AltDesc", AltDesc);
  ini.WriteDouble(s, "AltQuot", AltQuot);
}

void COpzDisEgn::SalvaInFile(ofpstream& os, short /*version*/) const {
  os << VisSimb << VisNome << VisDesc << VisQuot << ColSimb << ColNome << ColDesc << ColQuot
     << TipoSimb << AltSimb << AltNome << AltDesc << AltQuot;
}

void COpzDisEgn::LeggeDaFile(ifpstream& is, bool apply, short /*version*/) {
  COpzDisEgn r(*this);
  is >> r.VisSimb >> r.VisNome >> r.VisDesc >> r.VisQuot >> r.ColSimb >> r.ColNome >> r.ColDesc >>
      r.ColQuot >> r.TipoSimb >> r.AltSimb >> r.AltNome >> r.AltDesc >> r.AltQuot;
  if (apply && !is.fail()) *this = r;
}

// ---- COpzListDisEgn ----------------------------------------------------------

COpzListDisEgn::COpzListDisEgn(const char* section)
    : ColList(7), NumDec(3), Sezione(section ? section : "") {}

COpzListDisEgn::COpzListDisEgn(const COpzListDisEgn& other) = default;

COpzListDisEgn& COpzListDisEgn::operator=(const COpzListDisEgn& other) = default;

COpzListDisEgn::~COpzListDisEgn() = default;

int COpzListDisEgn::AddOpz(COpzDisEgn* opz) {
  ArOpz.push_back(opz);
  return int(ArOpz.size()) - 1;
}

COpzDisEgn* COpzListDisEgn::GetOpz(int i) const {
  if (i < 0 || i >= int(ArOpz.size())) return nullptr;
  return ArOpz[std::size_t(i)];
}

void COpzListDisEgn::RisettaOpz() {
  ColList = 7;
  NumDec = 3;
}

void COpzListDisEgn::GetDaIni() {
  const CIniFile ini;
  ColList = ini.GetShort(Sezione.c_str(), "ColList", ColList);
  NumDec = ini.GetShort(Sezione.c_str(), "NumDec", NumDec);
}

void COpzListDisEgn::SetInIni() {
  CIniFile ini;
  ini.WriteShort(Sezione.c_str(), "ColList", ColList);
  ini.WriteShort(Sezione.c_str(), "NumDec", NumDec);
}

void COpzListDisEgn::SalvaInFile(ofpstream& os, short /*version*/) const {
  os << ColList << NumDec;
}

void COpzListDisEgn::LeggeDaFile(ifpstream& is, bool apply, short /*version*/) {
  int16_t col = ColList, dec = NumDec;
  is >> col >> dec;
  if (apply && !is.fail()) {
    ColList = col;
    NumDec = dec;
  }
}
