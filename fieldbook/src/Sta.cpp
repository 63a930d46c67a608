// A station: its points, the name-ordered point sets and status tests.

#include <fpstream/Quota.h>
#include <qvr3dtlc/Sta.h>

void IncrPunItr(TPunSetItr& it) { ++it; }

CSta::CSta(CJob* job) : Job(job) { AnnullaLeVarSta(); }

// The sets are emptied first, which brings Num to 0 for the points in them, so the destructors run
// by the deletes don't search these sets again.
CSta::~CSta() {
  AzzeraPunSet();
  for (CPun* p : ArPun) delete p;
}

void CSta::AnnullaLeVarSta() {
  Temper = Pressi = AltStr = AnCoAz = VALORE_INDEFINITO;
  ValAgg[0] = ValAgg[1] = ValAgg[2] = VALORE_INDEFINITO;
  Dupp = false;
  StCdOr = STCDOR_INIZIALE;
  StCdQu = STCDQU_INIZIALE;
  IntAgg1 = IntAgg2 = IntAgg3 = IntAgg4 = 0;
}

void CSta::AnnullaTutteLeVar() {
  CEgn::AnnullaTutteLeVar();
  AnnullaLeVarSta();
}

bool CSta::IsStCdOrFisI() const {
  switch (static_cast<int32_t>(StCdOr)) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
      return true;
    default:
      return false;
  }
}

// Num goes up by one for each insertion in either set, and a null point is ignored.
void CSta::Inserisci(TPunSet& set, CPun* p) {
  if (p == nullptr) return;
  set.insert(p);
  p->PosInSet.Sta = this;
  ++p->PosInSet.Num;
}

// The count is lowered before the erase, because afterwards the iterator no longer leads to the
// point. The iterator must belong to the set passed in; its end is accepted and does nothing.
void CSta::Togli(TPunSet& set, TPunSetItr it) {
  if (it == set.end()) return;
  --(*it)->PosInSet.Num;
  set.erase(it);
}

// Takes the point out of both sets in one or two passes. With one entry in each set Num is 2, and
// the search by name brings it to 0; if the name has changed and the search finds nothing, Num is
// still 2 and both sets are walked from end to end.
void CSta::TogliDaiPunSet(CPun* p) {
  const auto togli = [p](TPunSet& set, TPunSetItr from, TPunSetItr to) {
    for (auto it = from; it != to;) {
      if (*it == p) {
        it = set.erase(it);
        --p->PosInSet.Num;
      } else {
        ++it;
      }
    }
  };
  // The entries of p sit among those of its name...
  for (TPunSet* set : {&PunSetNor, &PunSetSpc}) {
    auto [from, to] = set->equal_range(p);
    togli(*set, from, to);
  }
  // ...unless its name changed while in a set.
  if (p->PosInSet.Num > 0)
    for (TPunSet* set : {&PunSetNor, &PunSetSpc}) togli(*set, set->begin(), set->end());
  p->PosInSet.Num = 0;
  p->PosInSet.Sta = nullptr;
}

void CSta::InsInPunSetNor(CPun* p) { Inserisci(PunSetNor, p); }
void CSta::InsInPunSetSpc(CPun* p) { Inserisci(PunSetSpc, p); }
void CSta::TolDaPunSetNor(TPunSetItr it) { Togli(PunSetNor, it); }
void CSta::TolDaPunSetSpc(TPunSetItr it) { Togli(PunSetSpc, it); }

// The lower and upper bounds enclose the entries that compare equal to p, which need not be in the
// set itself. Null gives the end from both, hence an empty range.
TPunSetItr CSta::GetPunSetNorLoBo(CPun* p) {
  return p ? PunSetNor.lower_bound(p) : PunSetNor.end();
}
TPunSetItr CSta::GetPunSetNorUpBo(CPun* p) {
  return p ? PunSetNor.upper_bound(p) : PunSetNor.end();
}
TPunSetItr CSta::GetPunSetSpcLoBo(CPun* p) {
  return p ? PunSetSpc.lower_bound(p) : PunSetSpc.end();
}
TPunSetItr CSta::GetPunSetSpcUpBo(CPun* p) {
  return p ? PunSetSpc.upper_bound(p) : PunSetSpc.end();
}

// The points are reset while the set still leads to them. They are not deleted here, since ArPun
// owns them.
void CSta::AzzeraPunSet() {
  for (TPunSet* set : {&PunSetNor, &PunSetSpc}) {
    for (CPun* p : *set) {
      p->PosInSet.Num = 0;
      p->PosInSet.Sta = nullptr;
    }
    set->clear();
  }
}
