#pragma once
// The semantors that read a DXF file into a drawing: the shared base over
// one CData, the load semantor (the file becomes the drawing's content) and
// the import semantor (the file is merged in); the entry points loadDXF and
// importDXF.

#include <vlaxcore/IFileDXFISemantor.h>
#include <vlaxcore/vlaxcore_export.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CBlockXRef;
class CData;
class IFile;

// Works on one drawing, not owned. Look-ups of a name "reference|item" that
// the drawing's own tables do not know go to that external reference's own
// tables. Nothing is undone when a reading fails.
class VLAXCORE_EXPORT IFileDXFIDataSemantor : public IFileDXFISemantor {
 public:
  explicit IFileDXFIDataSemantor(CData& data) : data_(&data) {}

  void unrecovableError() override {}
  void transition() override {}
  CDataVariables* getVars() override;
  // A layer, linetype or style of a name the drawing does not have yet is
  // made; an existing one stays unchanged.
  void createLayer(const String& name, CLtype* ltype, short color, long flags) override;
  void createLtype(const String& name, const String& desc, long flags, const double* dashes,
                   long count) override;
  void createStyle(const String& name, const ICADFont* font, double fixedHeight, double widthFactor,
                   double oblique, double lastHeight, long flags) override;
  // A dependent layer or linetype joins its reference, found or made by
  // getXRef, unless the reference has one of that name already.
  void createLayerXRef(const String& xref, const String& name, CLtype* ltype, short color,
                       long flags) override;
  void createLtypeXRef(const String& xref, const String& name, const String& desc, long flags,
                       const double* dashes, long count) override;
  // Throws BlockAlreadyDefinedSemantorError for the name of an ordinary
  // block and BlockSecondDefinitionSemantorError for a second path; a
  // reference marked resolved (flag 32) is loaded at once.
  void createBlockXRef(const String& name, const String& path, const PNT_3D& base,
                       long flags) override;
  CBlock* createBlockHurried(const String& name, long flags) override;
  // Into the drawing's entity table.
  void add(CEnt* entity) override;
  CLtype* getLtype(const String& name) override;
  CLtypeByLayer* getLtypeByLayer() override;
  CLayer* getLayer(const String& name) override;
  CStyle* getStyle(const String& name) override;
  CStyle* getStyleStandard() override;
  // Throws SemantorError for a name that is both a block and a reference.
  CBlock* getBlock(const String& name) override;
  CBlockTable& getBlockTable() override;
  CBlockXRefDepend& getDepend() override;
  IHandleGestor& getHandleGestor() override;

 protected:
  IFileDXFIDataSemantor(const IFileDXFIDataSemantor&) = default;
  ~IFileDXFIDataSemantor() = default;

  CData& data() const { return *data_; }
  // The reference of that name, made uninitialised when the drawing has
  // none; never null. Throws BlockAlreadyDefinedSemantorError for the name
  // of an ordinary block.
  CBlockXRef* getXRef(const String& name);
  // The file's definition of a block of the drawing: takes over base
  // point, flags and the listed entities, deleting the old ones. A cycle
  // throws SemantorError.
  void redefineBlock(CBlock* block, const PNT_3D& base, long flags, vlax::mylist<CEnt*>& entities);
  // A new block with the listed entities, added to the block table.
  CBlock* makeBlock(const String& name, const PNT_3D& base, long flags,
                    vlax::mylist<CEnt*>& entities);
  // Throws BlockAlreadyDefinedSemantorError when a reference has the name.
  void refuseXRefName(const String& name) const;

 private:
  CData* data_;
};

// Reads the file as the drawing's content: header read, handles of the
// file kept, layer 0, STANDARD and existing blocks redefined by the file.
class VLAXCORE_EXPORT CFileDXFILoadDataSemantor final : public IFileDXFIDataSemantor {
 public:
  explicit CFileDXFILoadDataSemantor(CData& data) : IFileDXFIDataSemantor(data) {}
  CFileDXFILoadDataSemantor(const CFileDXFILoadDataSemantor&) = default;

  bool shouldReadHeaders() override { return true; }
  bool shouldRespectHandles() override { return true; }
  void createLayer0(CLtype* ltype, short color, long flags) override;
  void createStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor,
                           double oblique, double lastHeight, long flags) override;
  void createBlock(const String& name, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities) override;
};

// Merges the file into the drawing: no header, fresh handles, the
// drawing's items left as they are; only blocks this import made are
// redefined. An anonymous block ("*" first) whose name the drawing already
// has gets a fresh number after the same prefix, and the import's inserts
// of that name use it.
class VLAXCORE_EXPORT CFileDXFIImportDataSemantor final : public IFileDXFIDataSemantor {
 public:
  explicit CFileDXFIImportDataSemantor(CData& data) : IFileDXFIDataSemantor(data) {}
  CFileDXFIImportDataSemantor(const CFileDXFIImportDataSemantor&) = default;

  bool shouldReadHeaders() override { return false; }
  bool shouldRespectHandles() override { return false; }
  void createLayer0(CLtype*, short, long) override {}
  void createStyleStandard(const ICADFont*, double, double, double, double, long) override {}
  void createBlock(const String& name, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities) override;
  CBlock* createBlockHurried(const String& name, long flags) override;
  CBlock* getBlock(const String& name) override;

 private:
  bool isMade(const CBlock* block) const { return madeSet_.count(block) != 0; }
  void remember(CBlock* block);
  // The name under which the file's anonymous block is made: a fresh one
  // when the drawing has a block of that name already.
  String anonymousName(const String& name) const;
  // The block made for the file's anonymous block of that name, or null.
  CBlock* renamed(const String& name) const;

  // The blocks this import made, in the order made; not owned.
  std::vector<CBlock*> made_;
  std::unordered_set<const CBlock*> madeSet_;
  // Case-folded name in the file -> the block made for it.
  std::unordered_map<std::string, CBlock*> renamed_;
};

// Read the file (not yet open; it is opened and closed here) into the
// drawing. Throw CFileDXFIParser::FileDXFException; what was read before a
// failure stays in the drawing.
VLAXCORE_EXPORT void loadDXF(CData& data, IFile& file);
VLAXCORE_EXPORT void importDXF(CData& data, IFile& file);
