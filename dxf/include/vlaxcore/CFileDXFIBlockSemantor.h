#pragma once
// The semantor that reads a whole DXF file into a drawing as one new named
// block, all or nothing.

#include <vlaxcore/IFileDXFIDataSemantor.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <vector>

class CBlock;
class CBlockXRef;
class CData;
class CLayer;
class CLtype;
class CStyle;

// The file's ENTITIES become a new block of the given name, which joins the
// drawing's block table when the whole file was read; its tables, blocks
// and references join the drawing as for an import. When the reading fails
// every item this reading made is taken out of the drawing and deleted.
// The block is freed with the semantor when the reading never got to the
// end (a file that could not be opened). A file that defines or inserts a
// block, or defines a reference, of the block's own name fails.
class VLAXCORE_EXPORT CFileDXFIBlockSemantor final : public IFileDXFIDataSemantor {
 public:
  // Throws BlockAlreadyDefinedSemantorError, making nothing, when the
  // drawing has a block or a reference of that name.
  CFileDXFIBlockSemantor(CData& data, const String& name);
  CFileDXFIBlockSemantor(const CFileDXFIBlockSemantor&) = delete;
  CFileDXFIBlockSemantor& operator=(const CFileDXFIBlockSemantor&) = delete;
  ~CFileDXFIBlockSemantor();

  // Takes back everything made: see the class comment.
  void unrecovableError() override;
  // The block joins the drawing's block table.
  void transition() override;
  bool shouldReadHeaders() override { return false; }
  CDataVariables* getVars() override { return nullptr; }
  bool shouldRespectHandles() override { return false; }
  void createLayer(const String& name, CLtype* ltype, short color, long flags) override;
  void createLayer0(CLtype*, short, long) override {}
  void createLayerXRef(const String& xref, const String& name, CLtype* ltype, short color,
                       long flags) override;
  void createLtype(const String& name, const String& desc, long flags, const double* dashes,
                   long count) override;
  void createLtypeXRef(const String& xref, const String& name, const String& desc, long flags,
                       const double* dashes, long count) override;
  void createStyle(const String& name, const ICADFont* font, double fixedHeight, double widthFactor,
                   double oblique, double lastHeight, long flags) override;
  void createStyleStandard(const ICADFont*, double, double, double, double, long) override {}
  // Only blocks this reading made are redefined; a definition of another
  // block of the drawing is ignored.
  void createBlock(const String& name, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities) override;
  void createBlockXRef(const String& name, const String& path, const PNT_3D& base,
                       long flags) override;
  CBlock* createBlockHurried(const String& name, long flags) override;
  // Into the new block.
  void add(CEnt* entity) override;

 private:
  bool isMade(const CBlock* block) const;
  // Throws BlockAlreadyDefinedSemantorError for the new block's own name.
  void refuseOwnName(const String& name) const;
  // Lists the reference of that name when the drawing did not have it.
  void noteXRef(const String& name, bool existed);
  // The new block with its entities' handles given back.
  void disposeTarget();
  void takeBackBlocks();
  void takeBackXRefs();
  void takeBackStyles();
  void takeBackLayers();
  void takeBackLtypes();

  String name_;
  // Owned until transition hands it to the block table.
  CBlock* target_;
  // What this reading added to the drawing's tables, in the order made; the
  // tables own them.
  std::vector<CLtype*> ltypes_;
  std::vector<CLayer*> layers_;
  std::vector<CStyle*> styles_;
  std::vector<CBlockXRef*> xrefs_;
  std::vector<CBlock*> blocks_;
};
