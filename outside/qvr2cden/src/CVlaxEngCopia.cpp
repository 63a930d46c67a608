// Copies between drawings and the project file's drawing block.

#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntTransformVisitors.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/Hatch.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// A DXF text held in memory, read or written line by line.
class CFileMemoria : public IFile {
 public:
  // Keeps a reference to the text, so the string must outlive this object. What is written lands
  // in it at once, without waiting for close.
  CFileMemoria(std::string& text, long mode) : IFile(String("drawing block"), mode), text_(text) {}

  void open() override {
    opened_ = true;
    pos_ = 0;
    // Opening for writing empties the string, and opening for reading only goes back to its start.
    if (getMode() == kWrite) text_.clear();
  }
  void close() override { opened_ = false; }
  bool isOpened() override { return opened_; }
  long read(char* buffer, long size) override {
    // The end is reported by an exception, not by a count of 0. With 10 bytes left and a size of
    // 16 the call returns 10, and only the next one throws.
    if (pos_ >= text_.size()) throw IFileEOF();
    const std::size_t n = std::min(text_.size() - pos_, static_cast<std::size_t>(size));
    std::memcpy(buffer, text_.data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }
  long write(const char* buffer, long size) override {
    text_.append(buffer, static_cast<std::size_t>(size));
    return size;
  }
  void readLn(char* buffer, long size) override {
    if (pos_ >= text_.size()) throw IFileEOF();
    if (size <= 0) return;
    long n = 0;
    // Stops after a newline, which stays in the buffer, or when only the final null still fits.
    // With size 4 the text "ABCDE\n" comes back as "ABC" and then "DE\n". A last line without a
    // newline is still returned, since the end is tested only on entry.
    while (n < size - 1 && pos_ < text_.size()) {
      const char c = text_[pos_++];
      buffer[n++] = c;
      if (c == '\n') break;
    }
    buffer[n] = '\0';
  }
  // Adds no newline of its own; the caller's text must contain it.
  void writeLn(const char* line) override { text_ += line; }

 private:
  std::string& text_;
  std::size_t pos_ = 0;
  bool opened_ = false;
};

// Reads a drawing block as loadDXF does, but leaves every external reference
// unresolved: the block's text never makes the reader open another file
// (the merge does not take references anyway).
class CSemantorBlocco final : public IFileDXFIDataSemantor {
 public:
  // The base class and load_ work on the same data. The overrides hand the ordinary items to
  // load_, and references alone take another way.
  explicit CSemantorBlocco(CData& data) : IFileDXFIDataSemantor(data), load_(data) {}

  bool shouldReadHeaders() override { return true; }
  bool shouldRespectHandles() override { return true; }
  void createLayer0(CLtype* ltype, short color, long flags) override {
    load_.createLayer0(ltype, color, flags);
  }
  void createStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor,
                           double oblique, double lastHeight, long flags) override {
    load_.createStyleStandard(font, fixedHeight, widthFactor, oblique, lastHeight, flags);
  }
  void createBlock(const String& name, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities) override {
    load_.createBlock(name, base, flags, entities);
  }
  void createBlockXRef(const String& name, const String& path, const PNT_3D& base,
                       long flags) override {
    // Calls the base class instead of load_ and clears bit 32, so flags 36 arrive as 4.
    IFileDXFIDataSemantor::createBlockXRef(name, path, base, flags & ~kRisolto);
  }

 private:
  static constexpr long kRisolto = 32;
  CFileDXFILoadDataSemantor load_;
};

// The settings stored after the DXF text: background colour, text height,
// window.
constexpr std::streamoff kImpostazioni = 2 + 8 + 4 * 8;

// Moves an entity's single use from the source drawing's item to this
// drawing's one as if it had been made here: the clone is not registered.
template <class Item, class Set>
void spostaUso(Item* from, Item* to, Set set) {
  // When both items are the same, or there is no target, the use counts must stay untouched.
  // Otherwise set(to) is followed by the opposite correction on both sides: from regains one use
  // and to gives one up.
  if (from == to || to == nullptr) return;
  set(to);
  from->addEntity();
  to->decEntity();
}

}  // namespace

// Items of the source drawing -> items of this one.
struct CVlaxEng::TMappa {
  std::unordered_map<const CLayer*, CLayer*> layers;
  std::unordered_map<const CLtype*, CLtype*> ltypes;
  std::unordered_map<const CStyle*, CStyle*> styles;
  std::unordered_map<const CBlock*, CBlock*> blocks;

  template <class K, class V>
  static V* of(const std::unordered_map<const K*, V*>& m, const K* k) {
    // Uses find so that a lookup adds nothing to the map. Null means that the item was not taken
    // over, and the caller picks the substitute: layer 0, the continuous linetype or the standard
    // style. For a block there is none.
    const auto it = m.find(k);
    return it == m.end() ? nullptr : it->second;
  }
};

void CVlaxEng::copiaTabelle(const CData& from, TMappa& m) {
  CData& to = *data_;
  // The order of the tables matters: layers need the linetype map, and the entities inside blocks
  // need all the maps. The built-ins are paired directly. For the rest an item of the same name in
  // this drawing wins and keeps its own definition.
  m.ltypes[&from.getLtypeContinuous()] = &to.getLtypeContinuous();
  m.ltypes[&from.getLtypeByLayer()] = &to.getLtypeByLayer();
  m.ltypes[&from.getLtypeByBlock()] = &to.getLtypeByBlock();
  const CLtypeTable& lts = from.getLtypeTable();
  for (int i = 0; i < lts.size(); ++i) {
    const CLtype* lt = lts[i];
    if (lt->isXRef()) continue;
    CLtype* ours = to.getLtypeTable().get(lt->getName());
    if (ours == nullptr) {
      ours = to.getLtypeFactory().create(*lt);
      // The copy is made from the source linetype, so its use counts are reset: nothing in this
      // drawing uses it yet.
      ours->zeroEntities();
      ours->zeroLayers();
      to.getLtypeTable().add(ours);
    }
    m.ltypes[lt] = ours;
  }

  m.layers[&from.getLayer0()] = &to.getLayer0();
  const CLayerTable& ls = from.getLayerTable();
  for (int i = 0; i < ls.size(); ++i) {
    const CLayer* l = ls[i];
    if (l->isXRef()) continue;
    CLayer* ours = to.getLayerTable().get(l->getName());
    if (ours == nullptr) {
      CLtype* lt = TMappa::of(m.ltypes, static_cast<const CLtype*>(l->getLtype()));
      // A layer whose linetype came from a reference has no entry in the map and gets the
      // continuous one.
      ours = to.getLayerFactory().create(l->getName(), lt ? lt : &to.getLtypeContinuous(),
                                         l->getColor(), l->getFlags());
      to.getLayerTable().add(ours);
    }
    m.layers[l] = ours;
  }

  const CStyleTable& ss = from.getStyleTable();
  for (int i = 0; i < ss.size(); ++i) {
    const CStyle* s = ss[i];
    // The standard style is matched by its role rather than by its name.
    CStyle* ours = s->isStandard() ? to.getStyleTable().getStyleStandard()
                                   : to.getStyleTable().get(s->getName());
    if (ours == nullptr) {
      ours = to.getStyleFactory().create(*s);
      to.getStyleTable().add(ours);
    }
    m.styles[s] = ours;
  }

  // Blocks: the pattern blocks of hatches are made again with their hatches.
  std::set<const CBlock*> tratteggi;
  for (const CEnt* e : from.getEntTable().getEntityTbl())
    if (e->getType() == 10) tratteggi.insert(static_cast<const CEntHatch*>(e)->getBlock());
  const CBlockTable& bs = from.getBlockTable();
  std::vector<std::pair<const CBlock*, CBlock*>> nuovi;
  for (int i = 0; i < bs.size(); ++i) {
    const CBlock* b = bs[i];
    if (b->isXRef() || tratteggi.count(b)) continue;
    CBlock* ours = to.getBlockTable().get(b->getName());
    if (ours == nullptr) {
      // New blocks are first made empty and mapped, and filled only in the next loop. A block can
      // thus insert one that comes later in the table. Blocks that already exist here are mapped
      // but not filled again.
      ours = to.getBlockFactory().create(b->getName(), b->getPnt(), b->getFlags());
      nuovi.emplace_back(b, ours);
    }
    m.blocks[b] = ours;
  }
  for (auto& [b, ours] : nuovi) {
    CEntMoveVisitor toWorld(b->getPnt());
    for (long k = 0; k < b->size(); ++k) {
      CEnt* c = copiaEntita(*(*b)[static_cast<int>(k)], m);
      if (c == nullptr) continue;
      // The clone is shifted by the base point before add, so that add gets it in drawing
      // coordinates, just as DefineBlock hands over its entities.
      c->accept(toWorld);
      ours->add(c);
    }
  }
  // The blocks that a new block inserts enter the table before it.
  std::set<const CBlock*> aggiunti;
  std::function<void(CBlock*)> aggiungi = [&](CBlock* b) {
    // The set is marked before going deeper, so a block inserted twice is added once and a circle
    // of inserts ends. If A inserts B, the table gets B and then A.
    if (!aggiunti.insert(b).second) return;
    for (CBlock::CInsertIterator it(*b); *it != nullptr; ++it) {
      CBlock* inner = (*it)->getBlock();
      const bool nuovo = std::any_of(nuovi.begin(), nuovi.end(),
                                     [inner](const auto& n) { return n.second == inner; });
      if (inner && nuovo) aggiungi(inner);
    }
    to.getBlockTable().add(b);
  };
  for (auto& n : nuovi) aggiungi(n.second);
}

CEnt* CVlaxEng::copiaEntita(const CEnt& e, const TMappa& m) {
  CData& to = *data_;
  CLayer* layer = TMappa::of(m.layers, static_cast<const CLayer*>(e.getLayer()));
  CLtype* ltype = TMappa::of(m.ltypes, static_cast<const CLtype*>(e.getLtype()));
  if (layer == nullptr) layer = &to.getLayer0();
  if (ltype == nullptr) ltype = &to.getLtypeContinuous();
  // A hatch is not cloned but built again from its pattern, scale, angle and boundary, which gives
  // it a pattern block of its own in this drawing.
  if (e.getType() == 10) {
    const auto& h = static_cast<const CEntHatch&>(e);
    std::vector<PNT_3D> boundary;
    for (long i = 0; i < h.getNoPnts(); ++i) boundary.push_back(h.getPnt(i));
    return nuovoTratteggio(layer, ltype, e.getColor(), h.getHatchType(), h.getHatchScale(),
                           h.getHatchRotate(), boundary);
  }
  const CEntInsert* ins = e.getEntInsert();
  if (ins && !TMappa::of(m.blocks, static_cast<const CBlock*>(ins->getBlock())))
    return nullptr;  // an external reference
  CEnt* c =
      to.getEntFactory().clone(to.getHandleGestor(), to.getBlockFactory(), to.getBlockTable(), e);
  // Until this call the clone still refers to the layer, linetype, style and block of the source
  // drawing. It is returned without an id, for a block or for nuovaEntita.
  ripunta(*c, m);
  return c;
}

void CVlaxEng::ripunta(CEnt& ent, const TMappa& m) {
  CData& to = *data_;
  auto fix = [&](CEnt& x) {
    CLayer* l = TMappa::of(m.layers, static_cast<const CLayer*>(x.getLayer()));
    CLtype* t = TMappa::of(m.ltypes, static_cast<const CLtype*>(x.getLtype()));
    spostaUso(x.getLayer(), l ? l : &to.getLayer0(), [&](CLayer* v) { x.setLayer(v); });
    spostaUso(x.getLtype(), t ? t : &to.getLtypeContinuous(), [&](CLtype* v) { x.setLtype(v); });
    if (CStyle* s = x.getStyle()) {
      CStyle* ours = TMappa::of(m.styles, static_cast<const CStyle*>(s));
      spostaUso(s, ours ? ours : to.getStyleTable().getStyleStandard(),
                [&](CStyle* v) { x.setStyle(v); });
    }
    // The user type and data of the source mean nothing in this engine, so the entity starts again
    // from zero.
    x.setUserInfo(0, 0);
  };
  fix(ent);
  if (CEntInsert* ci = ent.getEntInsert()) {
    // The block must be in the map, and both callers make sure of that before they come here. The
    // bounds are computed last because they depend on the new block and the attributes.
    ci->setBlock(TMappa::of(m.blocks, static_cast<const CBlock*>(ci->getBlock())));
    for (long k = 0; k < ci->size(); ++k) fix((*ci)[static_cast<int>(k)]);
    ci->calcBdry();
  }
}

void CVlaxEng::copiaDaDati(CData& from, bool settings, bool move) {
  TMappa m;
  copiaTabelle(from, m);
  for (CEntTable::CEntIterator it(from.getEntTable(), true); *it != nullptr;) {
    CEnt* e = *it;
    const CEntInsert* ins = e->getEntInsert();
    // Hatches are excluded because they must be built again with their block. An insert of an
    // unmapped block goes to copiaEntita too, which returns null, so it is skipped.
    const bool spostabile =
        move && e->getType() != 10 &&
        (!ins || TMappa::of(m.blocks, static_cast<const CBlock*>(ins->getBlock())));
    CEnt* c = nullptr;
    if (spostabile) {
      // This removal takes the place of ++it, so the loop header has no step. The entity leaves
      // the source table while it still points to the source's items, and only then is it
      // repointed.
      it.remove();
      ripunta(*e, m);
      c = e;
    } else {
      ++it;
      c = copiaEntita(*e, m);
    }
    if (c == nullptr) continue;
    // From here the engine owns the entity. If no id is left nuovaEntita has already deleted it,
    // so c must not be used after this.
    const int id = nuovaEntita(c);
    if (id != 0) AddEntToList(id);
  }
  if (!settings) return;
  const CDataVariables& v = from.getVars();
  CDataVariables& ours = data_->getVars();
  ours.setCurColor(v.getCurColor());
  ours.setLtypeScale(v.getLtypeScale());
  // A current layer or linetype that was not taken over leaves this drawing's own choice in place.
  if (CLayer* l = TMappa::of(m.layers, static_cast<const CLayer*>(v.getCurLayer())))
    ours.setCurLayer(l);
  if (CLtype* t = TMappa::of(m.ltypes, static_cast<const CLtype*>(v.getCurLtype())))
    ours.setCurLtype(t);
}

void CVlaxEng::CopiaDa(const CVlaxEng* other, bool settings) {
  // Copying from itself would append to the very list being walked.
  if (other == nullptr || other == this) return;
  // The cast is needed for the table iterator. With move false the entities stay in the other
  // drawing and are cloned.
  copiaDaDati(const_cast<CData&>(other->GetData()), settings, false);
  if (!settings) return;
  bkColour_ = other->bkColour_;
  textHeight_ = other->textHeight_;
  std::copy(std::begin(other->window_), std::end(other->window_), window_);
}

// --- The drawing block ---

bool CVlaxEng::vuoto() const {
  const CData& d = *data_;
  // A fresh drawing has no layers or linetypes in its tables, since the built-ins are held apart,
  // but it has one style, the standard one.
  if (!d.getEntTable().getEntityTbl().empty() || d.getBlockTable().size() != 0 ||
      d.getLayerTable().size() != 0 || d.getLtypeTable().size() != 0 ||
      d.getStyleTable().size() != 1 || d.getBlockXRefTable().size() != 0)
    return false;
  // Entities made and not listed belong to this drawing.
  for (const TVoce& v : voci_)
    if (v.tipo == TTipo::Entita || v.tipo == TTipo::Attributo || v.tipo == TTipo::Blocco)
      return false;
  return true;
}

void CVlaxEng::prendeDisegno(CData* data) {
  // The ids given so far name built-ins: they name the new drawing's.
  const std::unordered_map<const void*, void*> builtIns{
      {&data_->getLayer0(), &data->getLayer0()},
      {&data_->getLtypeContinuous(), &data->getLtypeContinuous()},
      {&data_->getLtypeByLayer(), &data->getLtypeByLayer()},
      {&data_->getLtypeByBlock(), &data->getLtypeByBlock()},
      {data_->getStyleTable().getStyleStandard(), data->getStyleTable().getStyleStandard()},
  };
  // Ids of built-ins keep their number and get the new address, so a caller who asked for layer 0
  // before loading can go on using that id. Other ids are dropped, which is why vuoto must hold
  // before this call.
  for (std::size_t id = 1; id < voci_.size(); ++id) {
    TVoce& v = voci_[id];
    if (v.tipo == TTipo::Nessuno) continue;
    idDi_.erase(v.ptr);
    const auto it = builtIns.find(v.ptr);
    if (it == builtIns.end()) {
      v = {nullptr, TTipo::Nessuno, false, 0};
      continue;
    }
    v.ptr = it->second;
    idDi_[v.ptr] = static_cast<int>(id);
  }
  // The old drawing can go only now, because the pairs above were read from it. The engine owns
  // data from here on.
  deleteData(data_);
  data_ = data;
  listati_.clear();
  // A count of 0 makes the next listate rebuild the cache as soon as the new table has entities.
  nListati_ = 0;
}

void CVlaxEng::salvaDXF(std::string& text) const {
  CEntTable& table = data_->getEntTable();
  const CEntTable::CEntList& tutte = table.getEntityTbl();
  // If all user types are 0 the drawing is saved whole. Otherwise the selection serves as the
  // filter.
  const bool soloAlcune =
      std::any_of(tutte.begin(), tutte.end(), [](const CEnt* e) { return e->getUserType() != 0; });
  CFileMemoria file(text, IFile::kWrite);
  if (!soloAlcune) {
    SaveDXF(*data_, file, 0);
    return;
  }
  // The user-type-0 entities as the selection, the user's selection back after.
  const std::vector<CEnt*> prima(table.getSelectedEntityTbl().begin(),
                                 table.getSelectedEntityTbl().end());
  table.unselectAll();
  for (CEnt* e : tutte)
    if (e->getUserType() == 0) table.select(e);
  auto ripristina = [&] {
    table.unselectAll();
    for (CEnt* e : prima) table.select(e);
  };
  try {
    SaveDXF(*data_, file, kSaveDXFSelected);
  } catch (...) {
    // The user's selection is also put back when saving throws, and the exception then goes on to
    // the caller.
    ripristina();
    throw;
  }
  ripristina();
}

void CVlaxEng::SalvaInFile(ofpstream& out, short) const {
  std::string text;
  salvaDXF(text);
  // The length comes first, then the text, the colour, the height and the four window values.
  // LeggeDaFile reads them in this same order, so the two must change together.
  out << static_cast<int32_t>(text.size());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out << bkColour_ << textHeight_;
  for (double w : window_) out << w;
}

bool CVlaxEng::LeggeDaFile(ifpstream& in, short) {
  int32_t size = -1;
  in >> size;
  if (!in) return false;
  const std::streampos start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff left = in.tellg() - start;
  in.seekg(start);
  // The length is checked against what remains in the stream before memory is reserved for it. The
  // settings take 2 + 8 + 32 = 42 bytes, so a text of 1000 needs 1042 bytes left.
  if (size < 0 || !in || size + kImpostazioni > left) {
    in.setstate(std::ios::failbit);
    return false;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  // The settings are read into local variables and reach the engine only after the text has been
  // parsed, so a failed read leaves it unchanged.
  int16_t bk = 0;
  double height = 0.0;
  double window[4] = {};
  in >> bk >> height;
  for (double& w : window) in >> w;
  if (!in) return false;

  // The temporary drawing is freed by deleteData on every way out, except when release hands it to
  // prendeDisegno.
  std::unique_ptr<CData, void (*)(CData*)> temp(CDataFactory().createData(), deleteData);
  try {
    CFileMemoria file(text, IFile::kRead);
    CSemantorBlocco semantor(*temp);
    CFileDXFIParser(file, semantor, temp->getEntFactory()).load();
  } catch (...) {
    in.setstate(std::ios::failbit);
    return false;
  }
  // An empty engine takes the loaded drawing over whole. If it already holds something, or the
  // text contains references, the contents are merged instead: entities are moved and references
  // are left out.
  if (vuoto() && temp->getBlockXRefTable().size() == 0)
    prendeDisegno(temp.release());
  else
    copiaDaDati(*temp, true, true);
  bkColour_ = bk;
  textHeight_ = height;
  std::copy(std::begin(window), std::end(window), window_);
  return true;
}
