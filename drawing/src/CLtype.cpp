// Linetypes: dashes, the built-ins, predefined patterns, memento and table.

#include "vlaxcore/CLtype.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace {

// Callers pass rows of the predefined table; anything else is taken as row 0.
int predefinedRow(int row) {
  // A debug build stops at a bad row; with NDEBUG the assert is gone and the next line falls back
  // to row 0.
  assert(row >= 0 && row < CLtype::kPredefinedRows && "linetype row outside 0 to 38");
  return row >= 0 && row < CLtype::kPredefinedRows ? row : 0;
}

// Returns a new array that the caller must free with delete[]. A count of zero gives null, so a
// linetype without dashes holds no array.
double* copyDashes(const double* dashes, long count) {
  if (count == 0) return nullptr;
  double* copy = new double[static_cast<std::size_t>(count)];
  std::memcpy(copy, dashes, sizeof(double) * static_cast<std::size_t>(count));
  return copy;
}

}  // namespace

// Dash patterns in ten columns: a positive value is a drawn length, a negative one a gap and zero
// a dot. Short rows are filled up with zeros, so a row can't tell its own length; the count in
// LType_def does. Row 14 uses six values, which makes the 0.0 in its fifth column a real dot and
// the last four columns filler.
const double CLtype::__dash_len[38][10] = {
    {12.0, -3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {12.0, -18.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {24.0, -3.0, 0.5, -3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {24.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.0, 0.0, 0.0, 0.0},
    {24.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0, 0.0, 0.0},
    {0.5, -3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {24.0, -3.0, 6.0, -3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {24.0, -3.0, 6.0, -3.0, 6.0, -3.0, 0.0, 0.0, 0.0, 0.0},
    {12.0, -3.0, 0.5, -3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {12.0, -3.0, 12.0, -3.0, 0.5, -3.0, 0.0, 0.0, 0.0, 0.0},
    {12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.0, 0.0, 0.0, 0.0},
    {12.0, -3.0, 12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.0, 0.0},
    {12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0, 0.0, 0.0},
    {12.0, -3.0, 12.0, -3.0, 0.5, -3.0, 0.5, -3.0, 0.5, -3.0},
    {0.5, -0.25, 0.5, -0.25, 0.0, -0.25, 0.0, 0.0, 0.0, 0.0},
    {0.25, -0.125, 0.25, -0.125, 0.0, -0.125, 0.0, 0.0, 0.0, 0.0},
    {1.0, -0.5, 1.0, -0.5, 0.0, -0.5, 0.0, 0.0, 0.0, 0.0},
    {1.25, -0.25, 0.25, -0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.75, -0.125, 0.125, -0.125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {2.5, -0.5, 0.5, -0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.5, -0.25, 0.0, -0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.25, -0.125, 0.0, -0.125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {1.0, -0.5, 0.0, -0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.5, -0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.25, -0.125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {1.0, -0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.5, -0.25, 0.0, -0.25, 0.0, -0.25, 0.0, 0.0, 0.0, 0.0},
    {0.25, -0.125, 0.0, -0.125, 0.0, -0.125, 0.0, 0.0, 0.0, 0.0},
    {1.0, -0.5, 0.0, -0.5, 0.0, -0.5, 0.0, 0.0, 0.0, 0.0},
    {0.0, -0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, -0.125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, -0.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.25, -0.125, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.125, -0.0625, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.5, -0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {1.25, -0.25, 0.25, -0.25, 0.25, -0.25, 0.0, 0.0, 0.0, 0.0},
    {0.625, -0.125, 0.125, -0.125, 0.125, -0.125, 0.0, 0.0, 0.0, 0.0},
    {2.5, -0.5, 0.5, -0.5, 0.5, -0.5, 0.0, 0.0, 0.0, 0.0},
};

// Each row gives name, description, dash count, pattern length and dashes. Row 0 has no dashes, so
// row n points at __dash_len[n - 1], and inserting a row in one table means shifting the other.
// The pattern length is the sum of the absolute dash values and must be kept right by hand: CENTER
// has 1.25 + 0.25 + 0.25 + 0.25 = 2.0.
const CLtype::TPREDLTYPE CLtype::LType_def[39] = {
    {"Continue", "Continue ______________________________________", 0, 0.0, nullptr},
    {"ACAD_ISO02W100", "ISO dash __ __ __ __ __ __ __ __ __ __ __ __ __", 2, 15.0,
     CLtype::__dash_len[0]},
    {"ACAD_ISO03W100", "ISO dash space __    __    __    __    __    __", 2, 30.0,
     CLtype::__dash_len[1]},
    {"ACAD_ISO04W100", "ISO long-dash dot ____ . ____ . ____ . ____ . _", 4, 30.5,
     CLtype::__dash_len[2]},
    {"ACAD_ISO05W100", "ISO long-dash double-dot ____ .. ____ .. ____ .", 6, 34.0,
     CLtype::__dash_len[3]},
    {"ACAD_ISO06W100", "ISO long-dash triple-dot ____ ... ____ ... ____", 8, 37.5,
     CLtype::__dash_len[4]},
    {"ACAD_ISO07W100", "ISO dot . . . . . . . . . . . . . . . . . . . .", 2, 3.5,
     CLtype::__dash_len[5]},
    {"ACAD_ISO08W100", "ISO long-dash short-dash ____ __ ____ __ ____ _", 4, 36.0,
     CLtype::__dash_len[6]},
    {"ACAD_ISO09W100", "ISO long-dash double-short-dash ____ __ __ ____", 6, 45.0,
     CLtype::__dash_len[7]},
    {"ACAD_ISO10W100", "ISO dash dot __ . __ . __ . __ . __ . __ . __ .", 4, 18.5,
     CLtype::__dash_len[8]},
    {"ACAD_ISO11W100", "ISO double-dash dot __ __ . __ __ . __ __ . __ ", 6, 33.5,
     CLtype::__dash_len[9]},
    {"ACAD_ISO12W100", "ISO dash double-dot __ . . __ . . __ . . __ . .", 6, 22.0,
     CLtype::__dash_len[10]},
    {"ACAD_ISO13W100", "ISO double-dash double-dot __ __ . . __ __ . . ", 8, 37.0,
     CLtype::__dash_len[11]},
    {"ACAD_ISO14W100", "ISO dash triple-dot __ . . . __ . . . __ . . . ", 8, 25.5,
     CLtype::__dash_len[12]},
    {"ACAD_ISO15W100", "ISO double-dash triple-dot __ __ . . . __ __ . ", 10, 40.5,
     CLtype::__dash_len[13]},
    {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ . ", 6, 1.75, CLtype::__dash_len[14]},
    {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__. ", 6, 0.875,
     CLtype::__dash_len[15]},
    {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___  ", 6, 3.5, CLtype::__dash_len[16]},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____ ", 4, 2.0, CLtype::__dash_len[17]},
    {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___ ", 4, 1.125,
     CLtype::__dash_len[18]},
    {"CENTERX2", "Center (2x) ________  __  ________  __  _____  ", 4, 4.0, CLtype::__dash_len[19]},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __ ", 4, 1.0, CLtype::__dash_len[20]},
    {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.  ", 4, 0.5, CLtype::__dash_len[21]},
    {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___   ", 4, 2.0,
     CLtype::__dash_len[22]},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", 2, 0.75, CLtype::__dash_len[23]},
    {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", 2, 0.375,
     CLtype::__dash_len[24]},
    {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___  ", 2, 1.5, CLtype::__dash_len[25]},
    {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", 6, 1.25, CLtype::__dash_len[26]},
    {"DIVIDE2", "Divide (.5x) __..__..__..__..__..__..__..__.._ ", 6, 0.625,
     CLtype::__dash_len[27]},
    {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _  ", 6, 2.5, CLtype::__dash_len[28]},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", 2, 0.25, CLtype::__dash_len[29]},
    {"DOT2", "Dot (.5x) .....................................", 2, 0.125, CLtype::__dash_len[30]},
    {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  . ", 2, 0.5, CLtype::__dash_len[31]},
    {"HIDDEN", "Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ _", 2, 0.375, CLtype::__dash_len[32]},
    {"HIDDEN2", "Hidden (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ ", 2, 0.1875,
     CLtype::__dash_len[33]},
    {"HIDDENX2", "Hidden (2x) ____ ____ ____ ____ ____ ____ ____ ", 2, 0.75,
     CLtype::__dash_len[34]},
    {"PHANTOM", "Phantom ______  __  __  ______  __  __  ______ ", 6, 2.5, CLtype::__dash_len[35]},
    {"PHANTOM2", "Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _  ", 6, 1.25,
     CLtype::__dash_len[36]},
    {"PHANTOMX2", "Phantom (2x) ____________    ____    ____   _  ", 6, 5.0,
     CLtype::__dash_len[37]},
};

// ---- CLtype ----

CLtype::CLtype(const String& name, const String& desc, long flags, const double* dashes, long count)
    : CNamedItem(name, flags),
      patternLen_(0),
      dashes_(copyDashes(dashes, count)),
      desc_(desc),
      count_(count),
      layers_(0) {
  // Gaps are stored as negative numbers, so the absolute values are summed: 12 and -3 give a
  // pattern of 15, not 9.
  for (long i = count - 1; i >= 0; --i) patternLen_ += std::fabs(dashes_[i]);
}

CLtype::CLtype(int row)
    : CNamedItem("", 0), patternLen_(0), dashes_(nullptr), count_(0), layers_(0) {
  // dashes_ is still null here, which doSelectLtype needs because it overwrites the pointer
  // without freeing it.
  doSelectLtype(row, true);
}

CLtype::CLtype(const CLtype& other)
    : CNamedItem(other),
      patternLen_(other.patternLen_),
      dashes_(copyDashes(other.dashes_, other.count_)),
      desc_(other.desc_),
      count_(other.count_),
      layers_(other.layers_) {}

// Every linetype has its own copy of its dashes, including those taken from the predefined table,
// so the delete never touches the static rows or another linetype's array.
CLtype::~CLtype() { delete[] dashes_; }

CLtype& CLtype::operator=(const CLtype& other) {
  if (this == &other) return *this;
  CNamedItem::operator=(other);
  patternLen_ = other.patternLen_;
  // A new array is needed just when the lengths differ; with equal lengths the values are copied
  // over the existing one, and with two empty patterns nothing is done. count_ must keep its old
  // value until this choice has been made.
  if (count_ != other.count_) {
    // The copy is made before the old array is freed, so a failed allocation doesn't leave dashes_
    // pointing at freed memory.
    double* dashes = copyDashes(other.dashes_, other.count_);
    delete[] dashes_;
    dashes_ = dashes;
  } else if (count_ != 0) {
    std::memcpy(dashes_, other.dashes_, sizeof(double) * static_cast<std::size_t>(count_));
  }
  desc_ = other.desc_;
  count_ = other.count_;
  layers_ = other.layers_;
  return *this;
}

bool CLtype::operator==(const CLtype& other) const {
  return CNamedItem::operator==(other) && desc_ == other.desc_ &&
         patternLen_ == other.patternLen_ && count_ == other.count_;
}

const String& CLtype::getFullName() const { return getName(); }

void CLtype::setFlags(long flags) { CNamedItem::setFlags(flags); }

void CLtype::accept(ILtypeVisitor& visitor) { visitor.visit(*this); }

// Appends one dash by copying the pattern into an array one longer, so adding n dashes one by one
// copies about n * n / 2 values.
void CLtype::addDash(double dash) {
  double* dashes = new double[static_cast<std::size_t>(count_) + 1];
  // dashes_ is null for an empty pattern, so the copy is skipped then.
  if (count_ != 0) std::memcpy(dashes, dashes_, sizeof(double) * static_cast<std::size_t>(count_));
  dashes[count_] = dash;
  delete[] dashes_;
  dashes_ = dashes;
  ++count_;
  // Keeps the length current without summing again: adding -3 to a pattern of length 12 gives 15.
  patternLen_ += std::fabs(dash);
}

void CLtype::clearDashes() {
  // A null array goes with a count and a length of zero, so there is nothing left to reset.
  if (dashes_ == nullptr) return;
  delete[] dashes_;
  dashes_ = nullptr;
  count_ = 0;
  patternLen_ = 0;
}

// Replaces the current pattern by a predefined row. It frees the old dashes first because
// doSelectLtype doesn't, and clears the pointer so that the destructor won't free them twice if
// the new allocation fails.
void CLtype::selectLtype(int row, bool withNames) {
  delete[] dashes_;
  dashes_ = nullptr;
  count_ = 0;
  doSelectLtype(row, withNames);
}

// Loads a predefined row into this linetype. It overwrites dashes_ without freeing it, so callers
// must come with a null pointer, as the row constructor and selectLtype do.
void CLtype::doSelectLtype(int row, bool withNames) {
  const TPREDLTYPE& def = LType_def[predefinedRow(row)];
  // Copies the static row so that addDash and the destructor can free the array like any other.
  dashes_ = def.dashes == nullptr ? nullptr : copyDashes(def.dashes, def.count);
  // Tied to the pointer, so a row without dashes gives a count of zero, as for row 0.
  count_ = dashes_ == nullptr ? 0 : def.count;
  // The stored length is taken over without summing the dashes: row 1 gives 15.0 for its dashes 12
  // and -3.
  patternLen_ = def.patternLen;
  // Without names the linetype keeps its own name and description and takes just the pattern; row
  // 24 would then bring a dash of 0.5 and a gap of 0.25 but not the name DASHED.
  if (withNames) {
    setName(def.name);
    desc_ = def.desc;
  }
}

void CLtype::setPrivate(bool isPrivate) {
  // Sets or clears bit 15 and keeps the other bits, so flags of 1 become 32769 and return to 1.
  setFlags(isPrivate ? getFlags() | 32768 : getFlags() & ~32768L);
}

CLtypeMemento* CLtype::createMemento() const { return new CLtypeMemento(*this); }

// Restores name, description and flags, which is what the memento holds; dashes, pattern length
// and layer count stay as they are.
void CLtype::setMemento(const CLtypeMemento& memento) {
  setName(memento.name_);
  desc_ = memento.desc_;
  CNamedItem::setFlags(memento.flags_);
}

// ---- built-ins ----

CLtypeContinuous::CLtypeContinuous() : CLtype("Continuous", "SolidLine", 0, nullptr, 0) {}

// Inside CLtype::accept the object has the static type CLtype, so a built-in needs its own accept
// to reach the visitor's overload for its kind.
void CLtypeContinuous::accept(ILtypeVisitor& visitor) { visitor.visit(*this); }

// Has no dashes and a pattern length of zero, like the other two built-ins.
CLtypeByLayer::CLtypeByLayer() : CLtype("BYLAYER", "", 0, nullptr, 0) {}

void CLtypeByLayer::accept(ILtypeVisitor& visitor) { visitor.visit(*this); }

CLtypeByBlock::CLtypeByBlock() : CLtype("BYBLOCK", "", 0, nullptr, 0) {}

void CLtypeByBlock::accept(ILtypeVisitor& visitor) { visitor.visit(*this); }

// ---- CLtypeMemento ----

CLtypeMemento::CLtypeMemento(const CLtype& ltype)
    : name_(ltype.getName()), desc_(ltype.getDesc()), flags_(ltype.getFlags()) {}

CLtypeMemento::~CLtypeMemento() = default;

bool CLtypeMemento::operator==(const CLtype& ltype) const {
  // Covers the same three values that setMemento restores, so a changed dash pattern doesn't show
  // up here.
  return name_ == ltype.getName() && desc_ == ltype.getDesc() && flags_ == ltype.getFlags();
}

// ---- CLtypeFactory ----

CLtypeFactory::~CLtypeFactory() = default;

// The caller receives a new linetype with its own dash array and owns it until a table takes it.
CLtype* CLtypeFactory::create(const CLtype& ltype) const { return new CLtype(ltype); }

CLtype* CLtypeFactory::create(int row) const { return new CLtype(row); }

// The dashes are copied, so the caller keeps its array and may free it after the call.
CLtype* CLtypeFactory::create(const String& name, const String& desc, long flags,
                              const double* dashes, long count) const {
  return new CLtype(name, desc, flags, dashes, count);
}

// ---- CLtypeTable ----

CLtypeTable::CLtypeTable(CLtypeContinuous& continuous, CLtypeByLayer& byLayer,
                         CLtypeByBlock& byBlock)
    : continuous_(&continuous), byLayer_(&byLayer), byBlock_(&byBlock) {}

CLtypeTable::~CLtypeTable() = default;

CLtype* CLtypeTable::get(const String& name) const {
  // The built-ins come from the references given to the constructor and are tried before the
  // table, so a stored linetype that matches one of these names is not reached.
  if (name.equal("continuous")) return continuous_;
  if (name.equal("bylayer")) return byLayer_;
  if (name.equal("byblock")) return byBlock_;
  // The downcast is unchecked and relies on this table holding nothing but linetypes.
  return static_cast<CLtype*>(CNamedItemTableImp::get(name));
}
