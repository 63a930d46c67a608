#pragma once
// The host's drawing as the surveying libraries see it: a CVlaxEng owns one
// vlaxcore drawing and names its entities, attributes, layers, linetypes,
// blocks and text styles by int ids (0: none or failure). Colours are shorts
// (0 by block, 256 by layer); angles are radians. Nothing is shown: view
// calls and help texts go to the screen log.

#include <qvr2cden/qvr2cden_export.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/Point.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CEnt;
class CEntAttrib;
class CEntInsert;
class CEntPolyline;
class CObjectBuilder;
struct HATCH_TYPE;
class CVlaxOpState;
class CVlaxPickPriorStrat;
class ifpstream;
class ofpstream;

class QVR2CDEN_EXPORT CVlaxEng {
 public:
  CVlaxEng();
  // Ends a running operation unconfirmed, deletes the entities that were
  // created and never listed, then the drawing.
  ~CVlaxEng();
  CVlaxEng(const CVlaxEng&) = delete;
  CVlaxEng& operator=(const CVlaxEng&) = delete;

  // The drawing, lent for SaveDXF and loadDXF. Entities that a load adds get
  // ids when the engine first meets them; other changes made through it
  // (deleting items, clearing tables) are not seen by the engine.
  CData& GetData() { return *data_; }
  const CData& GetData() const { return *data_; }

  // Ids are given from 1 up to this value and never reused; once it is
  // reached every call that would give a new id answers 0.
  void SetIdLimit(int last) { idLimit_ = last; }

  // --- Entity kinds (by kind code: a hatch is no insert, an
  // external-reference insert is one) ---
  bool IsPoint(int id) const;
  bool IsLine(int id) const;
  bool IsCircle(int id) const;
  bool IsArc(int id) const;
  bool IsText(int id) const;
  bool IsPolyline(int id) const;
  bool IsInsert(int id) const;
  bool IsHatch(int id) const;

  // --- Readers: false (outputs untouched) for a stale id or another kind ---
  bool GetValPoint(int id, double& x, double& y, double& z) const;
  bool GetValLine(int id, double& x1, double& y1, double& z1, double& x2, double& y2,
                  double& z2) const;
  bool GetValCircle(int id, double& x, double& y, double& z, double& radius) const;
  bool GetValArc(int id, double& x, double& y, double& z, double& radius, double& start,
                 double& end) const;
  bool GetValText(int id, double& x, double& y, double& z, std::string& text) const;
  bool GetParamText(int id, double& height, double& rotation) const;
  // The block id and the insertion point.
  bool GetValInsert(int id, int& block, double& x, double& y, double& z) const;
  // Drawn vertices: the generated ones of a fitted polyline.
  int GetNoVertex(int id) const;
  bool GetValVertex(int id, int i, double& x, double& y, double& z) const;
  bool IsPolylineClosed(int id) const;
  int GetNoAttrib(int id) const;
  // The id of attribute i of an insert; 0 out of range.
  int GetAttribNo(int id, int i) const;
  // The attribute's place in the drawing and its value.
  bool GetValAttrib(int attrib, double& x, double& y, double& z, std::string& text) const;
  // Of a block id; empty for anything else.
  std::string GetBlockName(int block) const;
  int GetBlock(const std::string& name) const;

  int GetLayerOfEnt(int id) const;
  std::string GetLayerNameOfEnt(int id) const;
  int GetLtypeOfEnt(int id) const;
  // 0 for a stale id.
  short GetColorOfEnt(int id) const;
  // The whole value; 0 for a stale id.
  int GetUserTypeOfEnt(int id) const;
  bool SetUserTypeOfEnt(int id, int type);
  // Null for a stale id.
  void* GetUserDataOfEnt(int id) const;
  bool SetUserDataOfEnt(int id, void* data);

  // --- Creation: an id not yet in the drawing (0 on failure: a stale layer
  // or linetype, a block or style of another kind, ids exhausted) ---
  int CreatePoint(int layer, int ltype, short colour, double x, double y, double z);
  int CreateLine(int layer, int ltype, short colour, double x1, double y1, double z1, double x2,
                 double y2, double z2);
  int CreateCircle(int layer, int ltype, short colour, double x, double y, double z, double radius);
  int CreateArc(int layer, int ltype, short colour, double x, double y, double z, double radius,
                double start, double end);
  // Style 0: the current style.
  int CreateText(int layer, int ltype, short colour, double x, double y, double z,
                 const std::string& text, int style, double height, double oblique,
                 double widthFactor, double rotation, int justification);
  // An empty polyline (flags: 1 closed; curves come from SetPolySpl...).
  int CreatePolyline(int layer, int ltype, short colour, short flags, double width, short degree);
  bool AddVertex(int id, double x, double y, double z);
  bool ClosePolyline(int id);
  // Curve-fit: the curve passes through the vertices.
  bool SetPolySplFit(int id);
  // Spline-fit: the curve approximates the vertices.
  bool SetPolySplAppr(int id);
  // An insert of the block with one attribute per attribute definition of
  // the block, taking values in order (the definition's default past the
  // end).
  int CreateInsert(int layer, int ltype, short colour, int block, double x, double y, double z,
                   double xScale, double yScale, double zScale, double rotation,
                   const std::vector<std::string>& values = {});
  // A hatch of the predefined pattern over a boundary (closed for it).
  int CreateHatch(int layer, int ltype, short colour, int pattern,
                  const std::vector<PNT_3D>& boundary, double scale, double angle);
  // An attribute definition, only for DefineBlock.
  int CreateAttdef(int layer, int ltype, short colour, double x, double y, double z,
                   const std::string& tag, const std::string& value, double height,
                   double rotation);
  // A new block of created, unlisted entities (which it takes over: their
  // ids lapse), base point (x, y, z); 0 when the name is taken or empty, or
  // an id is not such an entity.
  int DefineBlock(const std::string& name, double x, double y, double z,
                  const std::vector<int>& entities);

  // --- The drawing's list ---
  bool AddEntToList(int id);
  bool AddAndDrawEntToList(int id);
  // Takes a listed entity out and deletes it; its ids lapse.
  bool RemoveAndDelFromList(int id);
  void DrawEnt(int id);
  void DrawBlankEnt(int id);
  void RedrawAllView();

  // --- Selection ---
  void DeselectAllEnt();
  bool UnselectThisEnt(int id);

  // --- Layers: "0" at index 0, then the drawing's own layers in table
  // order (external-reference layers left out) ---
  int GetLayer0() const;
  int GetNoLayers() const;
  int GetLayer(int i) const;
  // 0 when absent.
  int GetLayer(const std::string& name) const;
  // A new layer; 0 when the name is taken or empty or the linetype stale.
  int AddLayer(const std::string& name, int ltype, short colour, bool on, bool frozen, bool locked);
  // Changes an existing layer; 0 when absent.
  int SetLayer(const std::string& name, int ltype, short colour, bool on, bool frozen, bool locked);
  // SetLayer when the layer exists, else AddLayer.
  int SetOrAddLayer(const std::string& name, int ltype, short colour, bool on, bool frozen,
                    bool locked);
  std::string GetLayerName(int layer) const;
  bool IsLayerOn(int layer) const;
  bool IsLayerPrivate(int layer) const;
  bool SetLayerPrivate(int layer, bool isPrivate);
  short GetColorOfLayer(int layer) const;
  int GetLtypeOfLayer(int layer) const;
  bool SetCurrentLayer(int layer);
  int GetCurrentLayer() const;

  // --- Linetypes ---
  // "Continuous", "BYLAYER" and "BYBLOCK" give the built-ins; 0 when absent.
  int GetLineType(const std::string& name) const;
  // Row of CLtype::LType_def: the drawing's linetype of that name, made
  // once; 0 outside the table.
  int ActiveLineType(int row);
  std::string GetLineTypeName(int ltype) const;
  int GetLineTypeContinuous() const;
  int GetLineTypeByLayer() const;
  int GetLineTypeByBlock() const;
  bool SetCurrentLineType(const std::string& name);
  int GetCurrentLineType() const;
  double GetLengthLinTypes() const;
  void SetLengthLinTypes(double scale);

  // --- Text styles ---
  int GetStyleStandard() const;
  int GetStyle(const std::string& name) const;

  // --- Settings ---
  short GetColorByLayer() const { return 256; }
  void SetCurrentColor(short colour);
  short GetCurrentColor() const;
  void SetCurrentBkColor(short colour) { bkColour_ = colour; }
  short GetCurrentBkColor() const { return bkColour_; }
  // The current text height, drawing units.
  double GetDimensText() const { return textHeight_; }
  void SetDimensText(double height) { textHeight_ = height; }
  // The window as (x1, y1, x2, y2).
  void SetWindowCoord(double x1, double y1, double x2, double y2);
  void GetWindowCoord(double& x1, double& y1, double& x2, double& y2) const;

  // --- The project file's drawing block: int32 length, a DXF release-12
  // text of the user-type-0 entities with tables and blocks, the settings.
  // Reading checks the length, consumes exactly the block and merges it as
  // CopiaDa does; on any fault it fails the stream and changes nothing. ---
  void SalvaInFile(ofpstream& out, short version) const;
  bool LeggeDaFile(ifpstream& in, short version);
  // Tables by name (the ones present kept), entities cloned with new ids
  // and no user type or data; with `settings` also the other's settings.
  void CopiaDa(const CVlaxEng* other, bool settings);

  // --- Operations ---
  // Ends the running operation unconfirmed; nothing without one.
  void StopExecuteCommand();
  // The builder that the next operation drives (not owned).
  void SetNewOB(CObjectBuilder* builder);
  void RestoreDefaultOB();
  CObjectBuilder* GetCurrentOB() const { return builder_; }
  // Starts a pick operation for the current builder; false without one.
  bool SelectAnEnt(CVlaxPickPriorStrat* strategy);
  bool ModifyMoveAttrib();
  bool IsOperationRunning() const { return op_ != nullptr; }

  // --- Headless screen ---
  const std::vector<std::string>& GetScreenLog() const { return screen_; }
  void ClearScreenLog() { screen_.clear(); }
  void LogScreen(const std::string& line) { screen_.push_back(line); }

 private:
  friend class CBloccoPuntoConNome;
  friend class CVlaxEntIterator;
  friend class CVlaxEventDriver;
  friend class CVlaxOperation;

  enum class TTipo : uint8_t { Nessuno, Entita, Attributo, Layer, LineType, Blocco, Stile };
  struct TVoce {
    void* ptr;
    TTipo tipo;
    bool listata;
    int padre;  // an attribute's insert
  };
  struct TMappa;

  // Registry.
  int registra(void* ptr, TTipo tipo, int padre = 0) const;
  int idDi(const void* ptr, TTipo tipo, int padre = 0) const;
  void annulla(int id);
  void* oggetto(int id, TTipo tipo) const;
  CEnt* entita(int id) const;
  CEnt* entitaDiTipo(int id, short kind) const;
  CEntPolyline* polilinea(int id) const;
  CEntAttrib* attributo(int id, const CEntInsert** insert) const;
  CLayer* layer(int id) const;
  CLtype* lineType(int id) const;
  CBlock* blocco(int id) const;
  CStyle* stile(int id) const;
  // Makes an entity on a valid layer and linetype and books its id.
  template <class Make>
  int crea(int layer, int ltype, Make make);
  // Books an id for a created entity; deletes it and gives 0 when none is left.
  int nuovaEntita(CEnt* ent);
  bool inLista(int id) const;
  // A hatch whose pattern block joins the block table; null when no block
  // can be made.
  CEnt* nuovoTratteggio(CLayer* l, CLtype* t, short colour, const HATCH_TYPE& type, double scale,
                        double angle, const std::vector<PNT_3D>& boundary);
  void eliminaNonListata(CEnt* ent);

  // The ids of the listed entities in table order, brought up to date when
  // the table holds entities the engine has not met.
  const std::vector<int>& listate() const;
  std::vector<int> selezionate() const;

  // Copies.
  void copiaTabelle(const CData& from, TMappa& mappa);
  CEnt* copiaEntita(const CEnt& ent, const TMappa& mappa);
  // Points a copied or moved entity (and an insert's attributes) at this
  // drawing's items; user type and data 0.
  void ripunta(CEnt& ent, const TMappa& mappa);
  // With `move` the source's entities move here instead of being copied.
  void copiaDaDati(CData& from, bool settings, bool move);
  void salvaDXF(std::string& text) const;
  // Nothing but the built-ins, and no entity made and not listed.
  bool vuoto() const;
  // Replaces an empty drawing by `data`, which the engine owns from now on.
  void prendeDisegno(CData* data);

  // Operations.
  bool avviaOperazione(int kind, CVlaxPickPriorStrat* strategy);
  void spostaAttributo(int id, int k, double dx, double dy);
  void dopoHook();
  void terminaOperazione();
  bool evPick(int id);
  bool evRightButton();
  bool evEscape();
  bool evMoveAttribute(int id, int k, double dx, double dy);

  CData* data_;
  mutable std::vector<TVoce> voci_;
  mutable std::unordered_map<const void*, int> idDi_;
  mutable std::vector<int> listati_;
  mutable std::size_t nListati_ = 0;
  int idLimit_ = 2147483647;

  short bkColour_ = 0;
  double textHeight_ = 2.0;
  double window_[4] = {0.0, 0.0, 100.0, 100.0};

  CObjectBuilder* builder_ = nullptr;
  std::unique_ptr<CVlaxOpState> op_;
  int hookDepth_ = 0;
  std::vector<std::string> screen_;
};

// Walks the entities of the drawing (all of them in table order, or the
// selection in pick order as it stood when the walk began): each postfix ++
// gives an iterator whose * is the next id, 0 after the last.
class QVR2CDEN_EXPORT CVlaxEntIterator {
 public:
  CVlaxEntIterator(const CVlaxEng& eng, bool all);
  CVlaxEntIterator operator++(int) {
    const std::vector<int>& ids = selection_ ? *selection_ : eng_->listati_;
    id_ = 0;
    while (next_ < ids.size()) {
      const int id = ids[next_++];
      if (eng_->voci_[static_cast<std::size_t>(id)].tipo == CVlaxEng::TTipo::Entita) {
        id_ = id;
        break;
      }
    }
    return *this;
  }
  int operator*() const { return id_; }

 private:
  const CVlaxEng* eng_;
  // Null for a walk over all entities.
  std::shared_ptr<const std::vector<int>> selection_;
  std::size_t next_ = 0;
  int id_ = 0;
};

// The named-point block: "PuntoConNome", defined on first use with one
// attribute definition; its inserts carry the name as attribute 0.
class QVR2CDEN_EXPORT CBloccoPuntoConNome {
 public:
  explicit CBloccoPuntoConNome(CVlaxEng& eng) : eng_(eng) {}
  // A new insert (not yet listed) with user type 0; 0 on failure.
  int CreaInserimentoBlocco(int layer, int ltype, short colour, double x, double y, double z,
                            const std::string& name, double textHeight);

 private:
  CVlaxEng& eng_;
};
