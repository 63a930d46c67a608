// The base of the drawn-book operations: picking, selection protocol, lookups.

#include <qvr4dglc/DlgPunTopog.h>
#include <qvr6uglc/CObjBuildLibCmp.h>

// Carries an operation on the drawn book from start to self-destruction. Esegui installs the
// object as current builder and starts the selection; the event handlers act only when Mia
// recognises the operation, and otherwise pass the event to CObjectBuilder. A right click sets
// Conferma, which operationEnd requires before calling Lavora, and Chiudi then frees the object.
// The lookups turn an entity id back into a book element and its indices.
CObjBuildLibCmp::CObjBuildLibCmp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis,
                                 CVlaxPickPriorStrat* strategy, int testo1, int testo2)
    : CObjectBuilder(eng),
      Eng(eng),
      Lib(lib),
      Dis(dis),
      Strat(strategy),
      Testo1(testo1),
      Testo2(testo2) {}

// The strategy is cloned because each object deletes its own in the destructor; a shared pointer
// would be freed twice.
CObjBuildLibCmp::CObjBuildLibCmp(const CObjBuildLibCmp& o)
    : CObjectBuilder(o),
      Eng(o.Eng),
      Lib(o.Lib),
      Dis(o.Dis),
      Strat(o.Strat ? new CVlaxPickPriorStrat(*o.Strat) : nullptr),
      Testo1(o.Testo1),
      Testo2(o.Testo2),
      Conferma(o.Conferma) {}

CObjBuildLibCmp::~CObjBuildLibCmp() { delete Strat; }

void CObjBuildLibCmp::Esegui() {
  Eng.StopExecuteCommand();
  Eng.DeselectAllEnt();
  Eng.SetNewOB(this);
  // An operation that cannot start would never end, nor free itself.
  if (!Avvia()) {
    // The default is restored only while this object is still the current builder, so that another
    // one installed meanwhile is not displaced.
    if (Eng.GetCurrentOB() == this) Eng.RestoreDefaultOB();
    delete this;
  }
}

bool CObjBuildLibCmp::Avvia() { return Eng.SelectAnEnt(Strat); }

bool CObjBuildLibCmp::Mia(CVlaxOpState* op) const {
  return CVlaxOperation(op).IsOperationSelection();
}

void CObjBuildLibCmp::OnMouseRButtonDown(CVlaxOpState* op) {
  if (!Mia(op)) return CObjectBuilder::OnMouseRButtonDown(op);
  Conferma = true;
  CVlaxOperation(op).finish();
}

void CObjBuildLibCmp::operationInit(CVlaxOpState* op) {
  if (!Mia(op)) return CObjectBuilder::operationInit(op);
  Aiuto(Testo1);
}

void CObjBuildLibCmp::operationProgress(CVlaxOpState* op, short step) {
  if (!Mia(op)) return CObjectBuilder::operationProgress(op, step);
  Aiuto(CVlaxOperation(op).getNoState() == 1 ? Testo1 : Testo2);
}

void CObjBuildLibCmp::operationEnd(CVlaxOpState* op) {
  if (!Mia(op)) return CObjectBuilder::operationEnd(op);
  if (Conferma) Lavora();
  Chiudi();
}

// The object must live on the heap, and no member may be touched after this call returns.
void CObjBuildLibCmp::Chiudi() {
  setHelpTextNoOper();
  Eng.DeselectAllEnt();
  Eng.RestoreDefaultOB();
  delete this;
}

void CObjBuildLibCmp::Aiuto(int id) { setHelpText(DglcGetString(id).c_str()); }

int CObjBuildLibCmp::TipoDi(int id) const { return Eng.GetUserTypeOfEnt(id) & 0x0F; }

CPun* CObjBuildLibCmp::PunDi(int id, int& j, int& k, int& m) const {
  if (TipoDi(id) != TIPO_ENT_PUN) return nullptr;
  // The stored pointer is only compared, never dereferenced, so an entity whose element has left
  // the book yields null. The comparison is made on the CEgn base, whose address may differ from
  // that of the whole object.
  const void* dati = Eng.GetUserDataOfEnt(id);
  for (int a = 0; a < Lib.GetJobArSize(); ++a)
    for (int b = 0; b < Lib.GetStaArSize(a); ++b)
      for (int c = 0; c < Lib.GetPunArSize(a, b); ++c) {
        CPun* p = Lib.GetPunAt(a, b, c);
        if (static_cast<const void*>(static_cast<CEgn*>(p)) == dati &&
            Lib.GetIndiciDiPun(p, j, k, m))
          return p;
      }
  return nullptr;
}

CPun* CObjBuildLibCmp::PunDi(int id) const {
  int j, k, m;
  return PunDi(id, j, k, m);
}

CSta* CObjBuildLibCmp::StaDi(int id, int& j, int& k) const {
  if (TipoDi(id) != TIPO_ENT_STA) return nullptr;
  const void* dati = Eng.GetUserDataOfEnt(id);
  for (int a = 0; a < Lib.GetJobArSize(); ++a)
    for (int b = 0; b < Lib.GetStaArSize(a); ++b) {
      CSta* s = Lib.GetStaAt(a, b);
      if (static_cast<const void*>(static_cast<CEgn*>(s)) == dati && Lib.GetIndiciDiSta(s, j, k))
        return s;
    }
  return nullptr;
}

COri* CObjBuildLibCmp::OriDi(int id) const {
  if (TipoDi(id) != TIPO_ENT_ORI) return nullptr;
  const void* dati = Eng.GetUserDataOfEnt(id);
  for (int i = 0; i < Lib.GetOriArSize(); ++i) {
    COri* o = Lib.GetOriAt(i);
    if (static_cast<const void*>(static_cast<CEgn*>(o)) == dati) return o;
  }
  return nullptr;
}

bool CObjBuildLibCmp::PuntoAccettabile(const CPun& pun, const int (&testi)[6], int caption) {
  static const uint32_t kCodici[5] = {4, 1, 2, 8, 32};
  int testo = 0;
  // The first match decides the message: code 4 shows testi[0], code 2 shows testi[2]. Duplicates
  // are considered only when none of the five codes matched.
  for (int i = 0; i < 5 && testo == 0; ++i)
    if (pun.EstCodeUgualeA(kCodici[i])) testo = testi[i];
  if (testo == 0 && pun.GetHasPtDup()) testo = testi[5];
  if (testo == 0) return true;
  DglcMessageBoxOkExclam(nullptr, testo, caption);
  return false;
}

void CObjBuildLibCmp::NotificaModifica() { Lib.Notify(1, 1, nullptr); }
