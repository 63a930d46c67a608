// Display options of survey elements and their lists: ini and project file.

#include <qvr1inif/IniFile.h>
#include <qvr2dtgn/OpzDisEgn.h>

// ---- COpzDisEgn --------------------------------------------------------------

namespace {

// The options in ini and block order, each under its own name as key.
struct Corto {
  const char* chiave;
  // A pointer to member lets one loop apply the same step to each field of whichever set it is
  // given, as in this->*c.membro.
  int16_t COpzDisEgn::*membro;
};
struct Reale {
  const char* chiave;
  double COpzDisEgn::*membro;
};

// The order here is the order on disk, so moving or adding an entry changes the project file
// layout. Nine 16-bit fields take 18 bytes and the four doubles of kReali 32, together 50.
const Corto kCorti[] = {
    {"VisSimb", &COpzDisEgn::VisSimb},   {"VisNome", &COpzDisEgn::VisNome},
    {"VisDesc", &COpzDisEgn::VisDesc},   {"VisQuot", &COpzDisEgn::VisQuot},
    {"ColSimb", &COpzDisEgn::ColSimb},   {"ColNome", &COpzDisEgn::ColNome},
    {"ColDesc", &COpzDisEgn::ColDesc},   {"ColQuot", &COpzDisEgn::ColQuot},
    {"TipoSimb", &COpzDisEgn::TipoSimb},
};
const Reale kReali[] = {
    {"AltSimb", &COpzDisEgn::AltSimb},
    {"AltNome", &COpzDisEgn::AltNome},
    {"AltDesc", &COpzDisEgn::AltDesc},
    {"AltQuot", &COpzDisEgn::AltQuot},
};

}  // namespace

// A null section becomes an empty name. The defaults are the base ones even for a derived class,
// because overrides are not reached during base construction; a derived set with other defaults
// must apply them in its own constructor.
COpzDisEgn::COpzDisEgn(const char* section) : Sezione(section ? section : "") {
  COpzDisEgn::doRisettaOpz();
}

COpzDisEgn::COpzDisEgn(const COpzDisEgn& other) = default;

// Sezione is left out on purpose of the copy, while the copy constructor does take it over. A
// field missing from both tables would not be assigned here.
COpzDisEgn& COpzDisEgn::operator=(const COpzDisEgn& other) {
  Titolo = other.Titolo;
  for (const Corto& c : kCorti) this->*c.membro = other.*c.membro;
  for (const Reale& r : kReali) this->*r.membro = other.*r.membro;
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
  for (const Corto& c : kCorti)
    this->*c.membro = ini.GetShort(Sezione.c_str(), c.chiave, this->*c.membro);
  for (const Reale& r : kReali)
    this->*r.membro = ini.GetDouble(Sezione.c_str(), r.chiave, this->*r.membro);
}

void COpzDisEgn::doSetInIni() {
  CIniFile ini;
  for (const Corto& c : kCorti) ini.WriteShort(Sezione.c_str(), c.chiave, this->*c.membro);
  for (const Reale& r : kReali) ini.WriteDouble(Sezione.c_str(), r.chiave, this->*r.membro);
}

void COpzDisEgn::SalvaInFile(ofpstream& os, short /*version*/) const {
  for (const Corto& c : kCorti) os << this->*c.membro;
  for (const Reale& r : kReali) os << this->*r.membro;
}

void COpzDisEgn::LeggeDaFile(ifpstream& is, bool apply, short /*version*/) {
  // Reading into a copy moves the stream past the block even when apply is false, and a failure
  // halfway leaves no mixture of old and new values.
  COpzDisEgn r(*this);
  for (const Corto& c : kCorti) is >> r.*c.membro;
  for (const Reale& x : kReali) is >> r.*x.membro;
  if (apply && !is.fail()) *this = r;
}

// ---- COpzListDisEgn ----------------------------------------------------------

COpzListDisEgn::COpzListDisEgn(const char* section)
    : ColList(7), NumDec(3), Sezione(section ? section : "") {}

COpzListDisEgn::COpzListDisEgn(const COpzListDisEgn& other) = default;

// Copies the section too, unlike the assignment of a single set, and copies the pointers of ArOpz:
// both lists then refer to the same sets.
COpzListDisEgn& COpzListDisEgn::operator=(const COpzListDisEgn& other) = default;

COpzListDisEgn::~COpzListDisEgn() = default;

// The caller keeps the set alive for as long as the list may hand it out. Null and repeated
// pointers are stored as given.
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
  // Both values are read before either is stored, so a block cut after ColList changes nothing.
  int16_t col = ColList, dec = NumDec;
  is >> col >> dec;
  if (apply && !is.fail()) {
    ColList = col;
    NumDec = dec;
  }
}
