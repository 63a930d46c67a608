#pragma once
// The semantor that reads an external reference's file into the reference:
// entities, dependent layers and linetypes, styles and blocks of its own.

#include <vlaxcore/IFileDXFISemantor.h>
#include <vlaxcore/vlaxcore_export.h>

class CBlockXRef;
class CData;

// Built by CBlockXRef::load for one reading. Names resolve in the
// reference first; the references that the file defines (nested ones) join
// the drawing's table of references and are loaded in turn. Entities get
// handle 0. Nothing is undone when the reading fails.
class VLAXCORE_EXPORT CFileDXFIXRefSemantor : public IFileDXFISemantor {
 public:
  CFileDXFIXRefSemantor(CData& data, CBlockXRef& xref) : data_(&data), xref_(&xref) {}
  CFileDXFIXRefSemantor(const CFileDXFIXRefSemantor&) = default;
  ~CFileDXFIXRefSemantor() = default;

  void unrecovableError() override {}
  void transition() override {}
  bool shouldReadHeaders() override { return false; }
  CDataVariables* getVars() override { return nullptr; }
  bool shouldRespectHandles() override { return false; }
  // A layer or linetype the reference does not have yet becomes one of its
  // dependent items, marked resolved (16 and 32); an existing one stays.
  void createLayer(const String& name, CLtype* ltype, short color, long flags) override;
  // The file's layer 0 is the drawing's, unchanged.
  void createLayer0(CLtype*, short, long) override {}
  // A nested reference's layer or linetype joins that reference.
  void createLayerXRef(const String& xref, const String& name, CLtype* ltype, short color,
                       long flags) override;
  void createLtype(const String& name, const String& desc, long flags, const double* dashes,
                   long count) override;
  void createLtypeXRef(const String& xref, const String& name, const String& desc, long flags,
                       const double* dashes, long count) override;
  void createStyle(const String& name, const ICADFont* font, double fixedHeight, double widthFactor,
                   double oblique, double lastHeight, long flags) override;
  // The reference's own STANDARD takes the values.
  void createStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor,
                           double oblique, double lastHeight, long flags) override;
  // Throws BlockAlreadyDefinedSemantorError for the name of a reference of
  // the drawing; an existing block of the reference is redefined (a cycle
  // throws SemantorError).
  void createBlock(const String& name, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities) override;
  // A nested reference, in the drawing's table; throws
  // BlockAlreadyDefinedSemantorError for the name of a block of the drawing
  // or of the reference, BlockSecondDefinitionSemantorError for a second
  // path. Marked resolved (flag 32), it is loaded at once.
  void createBlockXRef(const String& name, const String& path, const PNT_3D& base,
                       long flags) override;
  CBlock* createBlockHurried(const String& name, long flags) override;
  void add(CEnt* entity) override;
  // Look-ups in the reference's tables; a name "reference|item" that they
  // do not know goes to that reference of the drawing.
  CLtype* getLtype(const String& name) override;
  CLtypeByLayer* getLtypeByLayer() override;
  CLayer* getLayer(const String& name) override;
  CStyle* getStyle(const String& name) override;
  CStyle* getStyleStandard() override;
  // The reference's block, else the drawing's reference of that name;
  // throws SemantorError when both exist.
  CBlock* getBlock(const String& name) override;
  CBlockTable& getBlockTable() override;
  CBlockXRefDepend& getDepend() override;
  IHandleGestor& getHandleGestor() override;

 protected:
  // The drawing's reference of that name, made uninitialised when there is
  // none; never null. Throws BlockAlreadyDefinedSemantorError when the
  // reference being loaded has a block of that name.
  CBlockXRef* getXRef(const String& name);

 private:
  CData* data_;
  CBlockXRef* xref_;
};
