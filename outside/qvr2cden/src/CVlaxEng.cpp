// The engine over one drawing: ids, entities, layers, linetypes and blocks.

#include <qvr2cden/CObjectBuilder.h>
#include <qvr2cden/CVlaxEng.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/Hatch.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/Text3D.h>

#include <cstring>
#include <set>

#include "OpState.h"

namespace {

// Entity kind codes of the drawing.
constexpr short kPunto = 1;
constexpr short kLinea = 2;
constexpr short kCerchio = 3;
constexpr short kArco = 4;
constexpr short kPolilinea = 5;
constexpr short kTesto = 6;
constexpr short kInserimento = 8;
constexpr short kTratteggio = 10;

// Layer flags.
constexpr long kCongelato = 1;
constexpr long kBloccato = 4;
constexpr long kSpento = 128;
// The mask is 1 + 4 + 128 = 133. SetLayer clears exactly these bits before it sets the new state,
// so the other flag bits of a layer survive.
constexpr long kFlagStato = kCongelato | kBloccato | kSpento;

// The screen font of a headless host: fixed cells of 6 by 10 units with
// descenders of 2.
class CFontSchermo : public ICADFont {
 public:
  CFontSchermo() : ICADFont(String("txt")) {}
  long getHeight() const override { return 10; }
  long getWidth() const override { return 6; }
  long getDescent() const override { return 2; }
  long getAscent() const override { return 10; }
  void getTextExtents(const char* text, bool horizontal, long* width, long* top,
                      long* bottom) const override {
    // A null text counts as empty. For "ABC" the horizontal extents are width 18, top 10, bottom
    // -2, while the vertical ones are width 6, top 0, bottom -36, which is one cell of 10 plus 2
    // for each character.
    const long n = text ? static_cast<long>(std::strlen(text)) : 0;
    *width = horizontal ? 6 * n : 6;
    *top = horizontal ? 10 : 0;
    *bottom = horizontal ? -2 : -12 * n;
  }
};

// A drawing whose STANDARD style has the host's default font, registered
// once for the process when the host has none.
CData* creaDisegno() {
  CFontTable& fonts = CFontTable::getInstance();
  // The default is tested at each call, so a second engine reuses the font that the first one
  // registered, and a default chosen by the host is left in place.
  if (fonts.getDefault() == nullptr) {
    auto* font = new CFontSchermo;
    fonts.add(font);
    fonts.setDefault(font);
  }
  return CDataFactory().createData();
}

// The sense of "on" is inverted, because the stored bit means off. A layer that is on, frozen and
// locked gives 1 + 4 = 5, and one that is only off gives 128.
long flagLayer(bool on, bool frozen, bool locked) {
  return (on ? 0 : kSpento) | (frozen ? kCongelato : 0) | (locked ? kBloccato : 0);
}

}  // namespace

CVlaxEng::CVlaxEng() : data_(creaDisegno()) {
  // Slot 0 is a dummy entry, so the first real id is 1 and 0 can mean "none" or "failed" in the
  // whole interface.
  voci_.push_back({nullptr, TTipo::Nessuno, false, 0});
}

CVlaxEng::~CVlaxEng() {
  StopExecuteCommand();
  // Entities that were made but never listed belong to the engine, not to the drawing. They must
  // go before deleteData, because eliminaNonListata still needs the factory and the handle gestor
  // of data_.
  for (const TVoce& v : voci_)
    if (v.tipo == TTipo::Entita && !v.listata) eliminaNonListata(static_cast<CEnt*>(v.ptr));
  deleteData(data_);
}

// --- Registry ---

int CVlaxEng::registra(void* ptr, TTipo tipo, int padre) const {
  // The next id equals the present size of voci_, so idLimit_ itself is the last id given. With a
  // limit of 5, size 5 still yields id 5 and size 6 yields 0. Callers that create something must
  // deal with that 0.
  if (static_cast<long long>(voci_.size()) > idLimit_) return 0;
  const int id = static_cast<int>(voci_.size());
  voci_.push_back({ptr, tipo, false, padre});
  idDi_[ptr] = id;
  return id;
}

// Ids are given lazily: the first time a getter meets an object it registers it here, which is why
// even const readers can add entries. Later calls return the same id, and a null pointer gives 0.
int CVlaxEng::idDi(const void* ptr, TTipo tipo, int padre) const {
  if (ptr == nullptr) return 0;
  const auto it = idDi_.find(ptr);
  // A known address counts only when its kind matches as well. Otherwise the pointer is registered
  // again and idDi_ then leads to the newer id.
  if (it != idDi_.end() && voci_[static_cast<std::size_t>(it->second)].tipo == tipo)
    return it->second;
  return registra(const_cast<void*>(ptr), tipo, padre);
}

// The slot is emptied but stays in voci_, so the ids of other objects do not shift and a dropped
// id is not handed out again. The map entry must be erased first, while v.ptr still holds the key.
void CVlaxEng::annulla(int id) {
  TVoce& v = voci_[static_cast<std::size_t>(id)];
  idDi_.erase(v.ptr);
  v = {nullptr, TTipo::Nessuno, false, 0};
}

void* CVlaxEng::oggetto(int id, TTipo tipo) const {
  // The sign is tested before the cast, since a negative id would turn into a huge unsigned
  // number. An id of the wrong kind gives null just like an unknown one, so the callers can cast
  // the result to the class of that kind.
  if (id <= 0 || static_cast<std::size_t>(id) >= voci_.size()) return nullptr;
  const TVoce& v = voci_[static_cast<std::size_t>(id)];
  return v.tipo == tipo ? v.ptr : nullptr;
}

CEnt* CVlaxEng::entita(int id) const { return static_cast<CEnt*>(oggetto(id, TTipo::Entita)); }

// The kind test here is what makes the downcasts in the readers valid. Each of them must ask for
// the code that belongs to the class it casts to.
CEnt* CVlaxEng::entitaDiTipo(int id, short kind) const {
  CEnt* e = entita(id);
  return e && e->getType() == kind ? e : nullptr;
}

CEntPolyline* CVlaxEng::polilinea(int id) const {
  return static_cast<CEntPolyline*>(entitaDiTipo(id, kPolilinea));
}

CEntAttrib* CVlaxEng::attributo(int id, const CEntInsert** insert) const {
  auto* a = static_cast<CEntAttrib*>(oggetto(id, TTipo::Attributo));
  // The padre of an attribute entry is the id of its insert, looked up again at each call. If that
  // id no longer names an entity, *insert becomes null, so a caller that needs the insert has to
  // test it.
  if (a && insert) *insert = static_cast<const CEntInsert*>(entita(voci_[id].padre));
  return a;
}

CLayer* CVlaxEng::layer(int id) const { return static_cast<CLayer*>(oggetto(id, TTipo::Layer)); }
CLtype* CVlaxEng::lineType(int id) const {
  return static_cast<CLtype*>(oggetto(id, TTipo::LineType));
}
CBlock* CVlaxEng::blocco(int id) const { return static_cast<CBlock*>(oggetto(id, TTipo::Blocco)); }
CStyle* CVlaxEng::stile(int id) const { return static_cast<CStyle*>(oggetto(id, TTipo::Stile)); }

// Takes over the entity in every case: if no id is left, it is deleted here. Callers can therefore
// pass a fresh entity straight in and return the result, and a null from a failed creation becomes
// 0.
int CVlaxEng::nuovaEntita(CEnt* ent) {
  if (ent == nullptr) return 0;
  const int id = registra(ent, TTipo::Entita);
  if (id == 0) eliminaNonListata(ent);
  return id;
}

// The entity test comes first because it also proves that the id is a valid index into voci_.
bool CVlaxEng::inLista(int id) const {
  return entita(id) != nullptr && voci_[static_cast<std::size_t>(id)].listata;
}

void CVlaxEng::eliminaNonListata(CEnt* ent) {
  // The handle is released while the entity still exists, since unbookHandle takes the entity
  // itself. Use this only for entities outside the drawing's list; listed ones go through
  // RemoveAndDelFromList.
  data_->getEntFactory().unbookHandle(data_->getHandleGestor(), ent);
  delete ent;
}

const std::vector<int>& CVlaxEng::listate() const {
  const CEntTable::CEntList& lista = data_->getEntTable().getEntityTbl();
  // The cached ids are rebuilt only when the table's size differs from nListati_. Code that
  // changes the table must therefore adjust the count in step, as AddEntToList and
  // RemoveAndDelFromList do.
  if (lista.size() == nListati_) return listati_;
  listati_.clear();
  listati_.reserve(lista.size());
  for (CEnt* e : lista) {
    const int id = idDi(e, TTipo::Entita);
    // An entity that can get no id is left out of the cache, yet nListati_ below takes the full
    // table size. Without that the sizes would never agree and each call would rebuild the list.
    if (id == 0) continue;
    voci_[static_cast<std::size_t>(id)].listata = true;
    listati_.push_back(id);
  }
  nListati_ = lista.size();
  return listati_;
}

// Builds a new vector at each call, in the order of the selection table, and gives ids to selected
// entities that had none.
std::vector<int> CVlaxEng::selezionate() const {
  std::vector<int> ids;
  for (CEnt* e : data_->getEntTable().getSelectedEntityTbl()) {
    const int id = idDi(e, TTipo::Entita);
    if (id != 0) ids.push_back(id);
  }
  return ids;
}

// --- Kinds and readers ---

bool CVlaxEng::IsPoint(int id) const { return entitaDiTipo(id, kPunto) != nullptr; }
bool CVlaxEng::IsLine(int id) const { return entitaDiTipo(id, kLinea) != nullptr; }
bool CVlaxEng::IsCircle(int id) const { return entitaDiTipo(id, kCerchio) != nullptr; }
bool CVlaxEng::IsArc(int id) const { return entitaDiTipo(id, kArco) != nullptr; }
bool CVlaxEng::IsText(int id) const { return entitaDiTipo(id, kTesto) != nullptr; }
bool CVlaxEng::IsPolyline(int id) const { return entitaDiTipo(id, kPolilinea) != nullptr; }
bool CVlaxEng::IsInsert(int id) const { return entitaDiTipo(id, kInserimento) != nullptr; }
bool CVlaxEng::IsHatch(int id) const { return entitaDiTipo(id, kTratteggio) != nullptr; }

// As in the readers after it, a wrong kind or an unknown id returns false before the output
// parameters are written, so the caller's values stay as they were.
bool CVlaxEng::GetValPoint(int id, double& x, double& y, double& z) const {
  const auto* p = static_cast<const CEntPnt*>(entitaDiTipo(id, kPunto));
  if (!p) return false;
  p->getPnt(x, y, z);
  return true;
}

bool CVlaxEng::GetValLine(int id, double& x1, double& y1, double& z1, double& x2, double& y2,
                          double& z2) const {
  const auto* l = static_cast<const CEntLine*>(entitaDiTipo(id, kLinea));
  if (!l) return false;
  l->getLine(x1, y1, z1, x2, y2, z2);
  return true;
}

bool CVlaxEng::GetValCircle(int id, double& x, double& y, double& z, double& radius) const {
  const auto* c = static_cast<const CEntCircle*>(entitaDiTipo(id, kCerchio));
  if (!c) return false;
  c->getCircle(x, y, z, radius);
  return true;
}

bool CVlaxEng::GetValArc(int id, double& x, double& y, double& z, double& radius, double& start,
                         double& end) const {
  const auto* a = static_cast<const CEntArc*>(entitaDiTipo(id, kArco));
  if (!a) return false;
  a->getArc(x, y, z, radius, start, end);
  return true;
}

bool CVlaxEng::GetValText(int id, double& x, double& y, double& z, std::string& text) const {
  const auto* t = static_cast<const CEntText*>(entitaDiTipo(id, kTesto));
  if (!t) return false;
  t->getText().get(x, y, z);
  text = t->getText().getContext().getString().c_str();
  return true;
}

bool CVlaxEng::GetParamText(int id, double& height, double& rotation) const {
  const auto* t = static_cast<const CEntText*>(entitaDiTipo(id, kTesto));
  if (!t) return false;
  height = t->getText().getContext().getHeight();
  rotation = t->getText().getContext().getRotate();
  return true;
}

bool CVlaxEng::GetValInsert(int id, int& block, double& x, double& y, double& z) const {
  const auto* i = static_cast<const CEntInsert*>(entitaDiTipo(id, kInserimento));
  if (!i) return false;
  // The block may get its id only now, through idDi, so the number returned can be passed on to
  // GetBlockName or CreateInsert.
  block = idDi(i->getBlock(), TTipo::Blocco);
  i->getPnt().get(x, y, z);
  return true;
}

int CVlaxEng::GetNoVertex(int id) const {
  const CEntPolyline* p = polilinea(id);
  return p ? p->getNoVisibleVertexes() : 0;
}

bool CVlaxEng::GetValVertex(int id, int i, double& x, double& y, double& z) const {
  const CEntPolyline* p = polilinea(id);
  // The index counts visible vertexes only and is shifted by the first visible one. If that one is
  // at 4, i = 0 reads vertex 4 and i = 2 reads vertex 6.
  if (!p || i < 0 || i >= p->getNoVisibleVertexes()) return false;
  (*p)[p->getFirstVisibleVertex() + i].getPnt(x, y, z);
  return true;
}

bool CVlaxEng::IsPolylineClosed(int id) const {
  const CEntPolyline* p = polilinea(id);
  return p && p->isClosed();
}

int CVlaxEng::GetNoAttrib(int id) const {
  const auto* i = static_cast<const CEntInsert*>(entitaDiTipo(id, kInserimento));
  return i ? static_cast<int>(i->size()) : 0;
}

int CVlaxEng::GetAttribNo(int id, int k) const {
  const auto* i = static_cast<const CEntInsert*>(entitaDiTipo(id, kInserimento));
  if (!i || k < 0 || k >= i->size()) return 0;
  // What gets registered is the address of the attribute inside its insert, with the insert's id
  // as padre. These ids must be dropped before the insert is deleted.
  return idDi(&(*i)[k], TTipo::Attributo, id);
}

bool CVlaxEng::GetValAttrib(int attrib, double& x, double& y, double& z, std::string& text) const {
  const CEntInsert* insert = nullptr;
  const CEntAttrib* a = attributo(attrib, &insert);
  if (!a || !insert) return false;
  PNT_3D p;
  double height, rotation, oblique, width;
  // The attribute's own position is relative to the insert, so it is transformed into drawing
  // coordinates first. The call also yields height, rotation, oblique and width, which are not
  // passed on.
  transform_attrib_logic_2_phisic(*insert, *a, p, height, rotation, oblique, width);
  p.get(x, y, z);
  text = a->getValue().c_str();
  return true;
}

std::string CVlaxEng::GetBlockName(int block) const {
  const CBlock* b = blocco(block);
  return b ? b->getName().c_str() : std::string();
}

int CVlaxEng::GetBlock(const std::string& name) const {
  CBlock* b = data_->getBlockTable().get(String(name.c_str()));
  // A block that comes from an external reference is reported as not found, as the lookups of
  // layers and linetypes by name do too.
  return b && !b->isXRef() ? idDi(b, TTipo::Blocco) : 0;
}

int CVlaxEng::GetLayerOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? idDi(e->getLayer(), TTipo::Layer) : 0;
}

std::string CVlaxEng::GetLayerNameOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? e->getLayer()->getName().c_str() : std::string();
}

int CVlaxEng::GetLtypeOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? idDi(e->getLtype(), TTipo::LineType) : 0;
}

short CVlaxEng::GetColorOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? e->getColor() : 0;
}

int CVlaxEng::GetUserTypeOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? e->getUserType() : 0;
}

// The user type also decides what is saved: once some listed entity has a value other than 0,
// salvaDXF writes only those whose type is 0.
bool CVlaxEng::SetUserTypeOfEnt(int id, int type) {
  CEnt* e = entita(id);
  if (e) e->setUserType(type);
  return e != nullptr;
}

void* CVlaxEng::GetUserDataOfEnt(int id) const {
  const CEnt* e = entita(id);
  return e ? reinterpret_cast<void*>(e->getUserData()) : nullptr;
}

bool CVlaxEng::SetUserDataOfEnt(int id, void* data) {
  CEnt* e = entita(id);
  // The pointer is kept as an integer of pointer size and GetUserDataOfEnt turns it back.
  if (e) e->setUserData(reinterpret_cast<intptr_t>(data));
  return e != nullptr;
}

// --- Creation ---

template <class Make>
int CVlaxEng::crea(int lay, int lt, Make make) {
  // Both ids are resolved before make runs, so an unknown layer or linetype leaves no entity
  // behind. The lambdas can rely on l and t not being null.
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  if (!l || !t) return 0;
  return nuovaEntita(make(data_->getEntFactory(), data_->getHandleGestor(), l, t));
}

int CVlaxEng::CreatePoint(int lay, int lt, short colour, double x, double y, double z) {
  return crea(lay, lt, [&](CEntFactory& f, IHandleGestor& h, CLayer* l, CLtype* t) {
    return f.createEntPnt(h, l, t, colour, PNT_3D(x, y, z), 0);
  });
}

int CVlaxEng::CreateLine(int lay, int lt, short colour, double x1, double y1, double z1, double x2,
                         double y2, double z2) {
  return crea(lay, lt, [&](CEntFactory& f, IHandleGestor& h, CLayer* l, CLtype* t) {
    return f.createEntLine(h, l, t, colour, LINE_3D(x1, y1, z1, x2, y2, z2), 0);
  });
}

int CVlaxEng::CreateCircle(int lay, int lt, short colour, double x, double y, double z,
                           double radius) {
  return crea(lay, lt, [&](CEntFactory& f, IHandleGestor& h, CLayer* l, CLtype* t) {
    return f.createEntCircle(h, l, t, colour, CIRCLE_3D(x, y, z, radius), 0);
  });
}

int CVlaxEng::CreateArc(int lay, int lt, short colour, double x, double y, double z, double radius,
                        double start, double end) {
  return crea(lay, lt, [&](CEntFactory& f, IHandleGestor& h, CLayer* l, CLtype* t) {
    return f.createEntArc(h, l, t, colour, ARC_3D(x, y, z, radius, start, end), 0);
  });
}

int CVlaxEng::CreateText(int lay, int lt, short colour, double x, double y, double z,
                         const std::string& text, int style, double height, double oblique,
                         double widthFactor, double rotation, int justification) {
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  // Style 0 asks for the current style and falls back on the standard one if there is none. A
  // nonzero id that names no style gets no such fallback and makes the call return 0.
  CStyle* s = style == 0 ? data_->getVars().getCurStyle() : stile(style);
  if (s == nullptr && style == 0) s = data_->getStyleTable().getStyleStandard();
  if (!l || !t || !s) return 0;
  const TEXT_3D testo(String(text.c_str()), s, height, oblique, widthFactor, rotation, x, y, z,
                      justification);
  return nuovaEntita(
      data_->getEntFactory().createEntText(data_->getHandleGestor(), l, t, colour, testo, 0));
}

int CVlaxEng::CreatePolyline(int lay, int lt, short colour, short flags, double width,
                             short degree) {
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  if (!l || !t) return 0;
  // Only the lowest bit of flags reaches the factory: 5 becomes 1 and 4 becomes 0.
  return nuovaEntita(data_->getEntFactory().createEntPolyline(
      data_->getHandleGestor(), l, t, colour, static_cast<short>(flags & 1), width, degree, 0));
}

bool CVlaxEng::AddVertex(int id, double x, double y, double z) {
  CEntPolyline* p = polilinea(id);
  if (!p) return false;
  IHandleGestor& handles = data_->getHandleGestor();
  // A polyline in the drawing's list takes its vertex through the overload with the handle gestor,
  // an unlisted one through the plain overload. The same distinction is passed on to regen, close
  // and gener.
  const bool listata = inLista(id);
  CVertex* v = data_->getEntFactory().createVertex(handles, PNT_3D(x, y, z), 0);
  if (listata)
    p->addVertex(handles, v);
  else
    p->addVertex(v);
  // On a curve a new vertex changes the generated points too, so the whole curve is made again.
  // For a plain polyline it is enough to bring the bounds up to date.
  if (p->isCurve())
    p->regen(handles, data_->getEntFactory(), listata);
  else
    p->calcBdry();
  return true;
}

bool CVlaxEng::ClosePolyline(int id) {
  CEntPolyline* p = polilinea(id);
  if (!p) return false;
  p->close(data_->getHandleGestor(), data_->getEntFactory(), inLista(id));
  return true;
}

bool CVlaxEng::SetPolySplFit(int id) {
  CEntPolyline* p = polilinea(id);
  if (!p) return false;
  p->gener(data_->getHandleGestor(), data_->getEntFactory(), 4, 3, inLista(id));
  return true;
}

bool CVlaxEng::SetPolySplAppr(int id) {
  CEntPolyline* p = polilinea(id);
  if (!p) return false;
  // Differs from SetPolySplFit only in the first number, 2 here against 4 there.
  p->gener(data_->getHandleGestor(), data_->getEntFactory(), 2, 3, inLista(id));
  return true;
}

int CVlaxEng::CreateInsert(int lay, int lt, short colour, int block, double x, double y, double z,
                           double xScale, double yScale, double zScale, double rotation,
                           const std::vector<std::string>& values) {
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  CBlock* b = blocco(block);
  if (!l || !t || !b || b->isXRef()) return 0;
  IHandleGestor& handles = data_->getHandleGestor();
  CEntFactory& factory = data_->getEntFactory();
  CEntInsert* ins = factory.createEntInsert(handles, l, t, colour, b, PNT_3D(x, y, z), xScale,
                                            yScale, zScale, rotation, 1, 1, 0.0, 0.0, 0);
  std::size_t k = 0;
  // Each attribute definition of the block gives one attribute, in block order, and k pairs it
  // with a value. With three definitions and the single value "A", the first attribute gets "A"
  // and the other two the values of their definitions. Surplus values are ignored, and an empty
  // string counts as a value.
  for (CBlock::CAttdefIterator it(*b); *it != nullptr; ++it, ++k) {
    const String value = k < values.size() ? String(values[k].c_str()) : (*it)->getValue();
    ins->add(factory.createEntAttrib(handles, value, **it, *ins, 0));
  }
  // The bounds are computed after the attributes have been added, so that they take them in.
  ins->calcBdry();
  return nuovaEntita(ins);
}

int CVlaxEng::CreateHatch(int lay, int lt, short colour, int pattern,
                          const std::vector<PNT_3D>& boundary, double scale, double angle) {
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  const HATCH_TYPE* type = getHatch(pattern);
  // An area needs at least three boundary points. An unknown pattern gives a null type and is
  // refused here, before nuovoTratteggio dereferences it.
  if (!l || !t || !type || boundary.size() < 3) return 0;
  return nuovaEntita(nuovoTratteggio(l, t, colour, *type, scale, angle, boundary));
}

CEnt* CVlaxEng::nuovoTratteggio(CLayer* l, CLtype* t, short colour, const HATCH_TYPE& type,
                                double scale, double angle, const std::vector<PNT_3D>& boundary) {
  // The hatch brings its own pattern block, named with the help of the block table. Once the hatch
  // is accepted the block is added to that table. The hatch itself is returned without an id, so
  // the caller must hand it to nuovaEntita.
  CEntHatch* h = data_->getEntFactory().createEntHatch(data_->getHandleGestor(), l, t, colour,
                                                       getHatchName(data_->getBlockTable()), type,
                                                       scale, angle, boundary, *data_, 0);
  // Without a pattern block the hatch is of no use. It is deleted together with its handle, and
  // the null makes CreateHatch return 0.
  if (h->getBlock() == nullptr) {
    eliminaNonListata(h);
    return nullptr;
  }
  data_->getBlockTable().add(h->getBlock());
  return h;
}

int CVlaxEng::CreateAttdef(int lay, int lt, short colour, double x, double y, double z,
                           const std::string& tag, const std::string& value, double height,
                           double rotation) {
  CLayer* l = layer(lay);
  CLtype* t = lineType(lt);
  if (!l || !t) return 0;
  // The text of the definition is its tag. The value is stored apart and serves CreateInsert when
  // the caller gives none for this position.
  const TEXT_3D testo(String(tag.c_str()), data_->getStyleTable().getStyleStandard(), height, 0.0,
                      1.0, rotation, x, y, z, 0);
  return nuovaEntita(data_->getEntFactory().createEntAttdef(
      data_->getHandleGestor(), l, t, colour, testo, String(value.c_str()), String(), 0, 0));
}

int CVlaxEng::DefineBlock(const std::string& name, double x, double y, double z,
                          const std::vector<int>& entities) {
  // All tests come before the first change, so a refused call leaves the drawing and the given ids
  // as they were. A name already in the table is refused, even if it belongs to an external
  // reference.
  if (name.empty() || data_->getBlockTable().get(String(name.c_str())) != nullptr) return 0;
  // A repeated id must be caught here: {4, 4} makes a set of size 1 against 2 and is refused.
  // Otherwise the second pass over 4 would find its id already dropped and add a null entity to
  // the block.
  const std::set<int> diverse(entities.begin(), entities.end());
  if (diverse.size() != entities.size()) return 0;
  for (int id : entities)
    if (!entita(id) || inLista(id)) return 0;
  // Repeats the limit test of registra before anything is made, so a block cannot end up in the
  // table with no id to return.
  if (static_cast<long long>(voci_.size()) > idLimit_) return 0;
  CBlock* b = data_->getBlockFactory().create(String(name.c_str()), PNT_3D(x, y, z), 0);
  for (int id : entities) {
    b->add(entita(id));
    // From here on the block owns the entity. Dropping the id keeps the destructor from deleting
    // it a second time, and the caller can no longer use it.
    annulla(id);
  }
  data_->getBlockTable().add(b);
  return idDi(b, TTipo::Blocco);
}

// --- The drawing's list ---

bool CVlaxEng::AddEntToList(int id) {
  CEnt* e = entita(id);
  if (!e || inLista(id)) return false;
  // The cache is brought up to date before the table grows, so that the push and the count below
  // match what the table's add does.
  listate();
  data_->getEntTable().add(e);
  voci_[static_cast<std::size_t>(id)].listata = true;
  listati_.push_back(id);
  ++nListati_;
  return true;
}

bool CVlaxEng::AddAndDrawEntToList(int id) {
  if (!AddEntToList(id)) return false;
  DrawEnt(id);
  return true;
}

bool CVlaxEng::RemoveAndDelFromList(int id) {
  if (!inLista(id)) return false;
  CEnt* e = entita(id);
  listate();
  // Only the count follows the removal. The id stays in listati_ until the next rebuild, so
  // whoever walks that list must expect ids that no longer resolve.
  data_->getEntTable().remove(e);
  --nListati_;
  if (CEntInsert* ins = e->getEntInsert()) {
    for (long k = 0; k < ins->size(); ++k) {
      // Attribute ids hold addresses inside this insert and would dangle after the delete. The
      // search uses find rather than idDi, which would register attributes nobody asked for.
      const auto it = idDi_.find(&(*ins)[static_cast<int>(k)]);
      if (it != idDi_.end()) annulla(it->second);
    }
  }
  // The id is dropped before the memory is freed, so a later object at the same address cannot
  // inherit it.
  annulla(id);
  delete e;
  return true;
}

// The drawing calls put only a line such as "DrawEnt 7" in the log. The id is not checked.
void CVlaxEng::DrawEnt(int id) { LogScreen("DrawEnt " + std::to_string(id)); }
void CVlaxEng::DrawBlankEnt(int id) { LogScreen("DrawBlankEnt " + std::to_string(id)); }
void CVlaxEng::RedrawAllView() { LogScreen("RedrawAllView"); }

// --- Selection ---

void CVlaxEng::DeselectAllEnt() { data_->getEntTable().unselectAll(); }

bool CVlaxEng::UnselectThisEnt(int id) {
  if (!inLista(id)) return false;
  data_->getEntTable().unselect(entita(id));
  return true;
}

// --- Layers ---

int CVlaxEng::GetLayer0() const { return idDi(&data_->getLayer0(), TTipo::Layer); }

int CVlaxEng::GetNoLayers() const {
  const CLayerTable& t = data_->getLayerTable();
  // Layer 0 is held apart from the layer table, so the count starts at 1. A table with A, a
  // referenced layer and B gives 3.
  int n = 1;
  for (int i = 0; i < t.size(); ++i)
    if (!t[i]->isXRef()) ++n;
  return n;
}

int CVlaxEng::GetLayer(int i) const {
  if (i == 0) return GetLayer0();
  const CLayerTable& t = data_->getLayerTable();
  // Counts i down over the layers that are not references. With A, a referenced layer and B, i = 2
  // drops to 1 at A, skips the reference and reaches 0 at B. An i of 3 or a negative one gives 0.
  for (int k = 0; k < t.size() && i > 0; ++k)
    if (!t[k]->isXRef() && --i == 0) return idDi(t[k], TTipo::Layer);
  return 0;
}

int CVlaxEng::GetLayer(const std::string& name) const {
  CLayer* l = data_->getLayerTable().get(String(name.c_str()));
  return l && !l->isXRef() ? idDi(l, TTipo::Layer) : 0;
}

int CVlaxEng::AddLayer(const std::string& name, int lt, short colour, bool on, bool frozen,
                       bool locked) {
  CLtype* t = lineType(lt);
  if (name.empty() || !t || data_->getLayerTable().get(String(name.c_str())) != nullptr) return 0;
  // The limit is tested before the layer is made, since a layer added to the table without an id
  // would be there although the call reports failure.
  if (static_cast<long long>(voci_.size()) > idLimit_) return 0;
  CLayer* l = data_->getLayerFactory().create(String(name.c_str()), t, colour,
                                              flagLayer(on, frozen, locked));
  data_->getLayerTable().add(l);
  return idDi(l, TTipo::Layer);
}

int CVlaxEng::SetLayer(const std::string& name, int lt, short colour, bool on, bool frozen,
                       bool locked) {
  const int id = GetLayer(name);
  CLayer* l = layer(id);
  CLtype* t = lineType(lt);
  if (!l || !t) return 0;
  l->setLtype(t);
  l->setColor(colour);
  // Only the three state bits are replaced. Old flags 20 with a call for on, frozen and unlocked
  // give 20 & ~133 = 16, then 16 | 1 = 17.
  l->setFlags((l->getFlags() & ~kFlagStato) | flagLayer(on, frozen, locked));
  return id;
}

int CVlaxEng::SetOrAddLayer(const std::string& name, int lt, short colour, bool on, bool frozen,
                            bool locked) {
  // For a name held by a referenced layer GetLayer gives 0, and AddLayer then refuses it because
  // the name is taken. The result is 0 and the referenced layer stays unchanged.
  return GetLayer(name) != 0 ? SetLayer(name, lt, colour, on, frozen, locked)
                             : AddLayer(name, lt, colour, on, frozen, locked);
}

std::string CVlaxEng::GetLayerName(int id) const {
  const CLayer* l = layer(id);
  return l ? l->getName().c_str() : std::string();
}

bool CVlaxEng::IsLayerOn(int id) const {
  const CLayer* l = layer(id);
  return l && (l->getFlags() & kSpento) == 0;
}

bool CVlaxEng::IsLayerPrivate(int id) const {
  const CLayer* l = layer(id);
  return l && l->isPrivate();
}

bool CVlaxEng::SetLayerPrivate(int id, bool isPrivate) {
  CLayer* l = layer(id);
  if (l) l->setPrivate(isPrivate);
  return l != nullptr;
}

short CVlaxEng::GetColorOfLayer(int id) const {
  const CLayer* l = layer(id);
  return l ? l->getColor() : 0;
}

int CVlaxEng::GetLtypeOfLayer(int id) const {
  const CLayer* l = layer(id);
  return l ? idDi(l->getLtype(), TTipo::LineType) : 0;
}

bool CVlaxEng::SetCurrentLayer(int id) {
  CLayer* l = layer(id);
  if (l) data_->getVars().setCurLayer(l);
  return l != nullptr;
}

int CVlaxEng::GetCurrentLayer() const { return idDi(data_->getVars().getCurLayer(), TTipo::Layer); }

// --- Linetypes ---

int CVlaxEng::GetLineType(const std::string& name) const {
  CLtype* t = data_->getLtypeTable().get(String(name.c_str()));
  return t && !t->isXRef() ? idDi(t, TTipo::LineType) : 0;
}

int CVlaxEng::ActiveLineType(int row) {
  if (row < 0 || row >= CLtype::kPredefinedRows) return 0;
  // The row's name is looked up first, so asking for the same row again gives the linetype already
  // there rather than a second one of that name.
  const int id = GetLineType(CLtype::LType_def[row].name);
  if (id != 0) return id;
  if (static_cast<long long>(voci_.size()) > idLimit_) return 0;
  CLtype* t = data_->getLtypeFactory().create(row);
  data_->getLtypeTable().add(t);
  return idDi(t, TTipo::LineType);
}

std::string CVlaxEng::GetLineTypeName(int id) const {
  const CLtype* t = lineType(id);
  return t ? t->getName().c_str() : std::string();
}

int CVlaxEng::GetLineTypeContinuous() const {
  return idDi(&data_->getLtypeContinuous(), TTipo::LineType);
}
int CVlaxEng::GetLineTypeByLayer() const {
  return idDi(&data_->getLtypeByLayer(), TTipo::LineType);
}
int CVlaxEng::GetLineTypeByBlock() const {
  return idDi(&data_->getLtypeByBlock(), TTipo::LineType);
}

bool CVlaxEng::SetCurrentLineType(const std::string& name) {
  // An unknown name passes through as id 0, which resolves to null, so the current linetype stays
  // and the result is false.
  CLtype* t = lineType(GetLineType(name));
  if (t) data_->getVars().setCurLtype(t);
  return t != nullptr;
}

int CVlaxEng::GetCurrentLineType() const {
  return idDi(data_->getVars().getCurLtype(), TTipo::LineType);
}

double CVlaxEng::GetLengthLinTypes() const { return data_->getVars().getLtypeScale(); }
void CVlaxEng::SetLengthLinTypes(double scale) { data_->getVars().setLtypeScale(scale); }

// --- Styles and settings ---

int CVlaxEng::GetStyleStandard() const {
  return idDi(data_->getStyleTable().getStyleStandard(), TTipo::Stile);
}

int CVlaxEng::GetStyle(const std::string& name) const {
  return idDi(data_->getStyleTable().get(String(name.c_str())), TTipo::Stile);
}

void CVlaxEng::SetCurrentColor(short colour) { data_->getVars().setCurColor(colour); }
short CVlaxEng::GetCurrentColor() const { return data_->getVars().getCurColor(); }

// The window lives in the engine and not in the drawing data. That is why CopiaDa, SalvaInFile and
// LeggeDaFile have to carry it separately.
void CVlaxEng::SetWindowCoord(double x1, double y1, double x2, double y2) {
  window_[0] = x1;
  window_[1] = y1;
  window_[2] = x2;
  window_[3] = y2;
}

void CVlaxEng::GetWindowCoord(double& x1, double& y1, double& x2, double& y2) const {
  x1 = window_[0];
  y1 = window_[1];
  x2 = window_[2];
  y2 = window_[3];
}

// --- Iteration ---

CVlaxEntIterator::CVlaxEntIterator(const CVlaxEng& eng, bool all) : eng_(&eng) {
  // For all entities the engine's cached list is refreshed. For the selection a snapshot of the
  // ids is taken, so selecting or deselecting during the walk does not change what it visits.
  if (all)
    eng.listate();
  else
    selection_ = std::make_shared<const std::vector<int>>(eng.selezionate());
}

// --- The named-point block ---

int CBloccoPuntoConNome::CreaInserimentoBlocco(int layer, int ltype, short colour, double x,
                                               double y, double z, const std::string& name,
                                               double textHeight) {
  int block = eng_.GetBlock("PuntoConNome");
  if (block == 0) {
    const int l0 = eng_.GetLayer0();
    const int lt = eng_.GetLineTypeByBlock();
    // If one of the two creations fails its id is 0, which DefineBlock refuses. The attribute
    // definition has height 1.0 only as a placeholder for the height set on each insert.
    const std::vector<int> ents{eng_.CreatePoint(l0, lt, 0, 0.0, 0.0, 0.0),
                                eng_.CreateAttdef(l0, lt, 0, 0.0, 0.0, 0.0, "NOME", "", 1.0, 0.0)};
    block = eng_.DefineBlock("PuntoConNome", 0.0, 0.0, 0.0, ents);
    if (block == 0) return 0;
  }
  const int id =
      eng_.CreateInsert(layer, ltype, colour, block, x, y, z, 1.0, 1.0, 1.0, 0.0, {name});
  // The definition is the block's only one, so the name is attribute 0. The height goes into this
  // insert's copy alone, and then the bounds are renewed from the inside out, attribute first and
  // insert after. If the insert failed, id 0 leads to a null attribute here and 0 is returned.
  if (CEntAttrib* a = eng_.attributo(eng_.GetAttribNo(id, 0), nullptr)) {
    a->getText().getContext().setHeight(textHeight);
    a->calcBdry();
    eng_.entita(id)->calcBdry();
  }
  eng_.SetUserTypeOfEnt(id, 0);
  return id;
}
