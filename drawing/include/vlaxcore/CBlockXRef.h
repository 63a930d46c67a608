#pragma once
// External references: blocks whose content is another drawing file, with
// tables of their own, the per-owner counts of the references that inserts
// use, their inserts, and their dependent linetypes and layers, known outside
// the reference as "reference|item".

#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockTable.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>
#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/CStyle.h>
#include <vlaxcore/IHandleGestor.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <vector>

class CBlockXRef;
class CData;

// Which references the inserts of one owner (the drawing, or a reference)
// use, with the number of inserts of each. Owns its records; at most one per
// reference, each count at least 1.
class VLAXCORE_EXPORT CBlockXRefDepend {
 public:
  struct XREFITEM_tag {
    const CBlockXRef* xref;
    long count;
  };

  CBlockXRefDepend() = default;
  // Frees the records; calls nothing on the references.
  ~CBlockXRefDepend();
  CBlockXRefDepend(const CBlockXRefDepend&) = delete;
  CBlockXRefDepend& operator=(const CBlockXRefDepend&) = delete;

  // One more insert of the reference; a new record raises its needed count.
  void add(const CBlockXRef* xref);
  // One insert less; the last one drops the record and lowers needed. A
  // reference without a record is left alone.
  void dec(const CBlockXRef* xref);
  // Drops every record, lowering each reference's needed count.
  void zero();
  const std::vector<XREFITEM_tag*>& getDependList() const { return items_; }

 protected:
  // Index of the reference's record, -1 when none.
  long find(const CBlockXRef* xref) const;

 private:
  std::vector<XREFITEM_tag*> items_;
};

// A linetype of an external reference. Flags always carry 16, and 32 while
// the reference is loaded.
class VLAXCORE_EXPORT CLtypeXRef : public CLtype {
 public:
  ~CLtypeXRef() override;
  // "reference|name", fixed at construction.
  const String& getFullName() const override { return fullName_; }
  void setFlags(long flags) override;
  void accept(ILtypeVisitor& visitor) override;
  bool isContinuous() const override { return false; }
  bool isByLayer() const override { return false; }
  bool isByBlock() const override { return false; }
  bool isXRef() const override { return true; }
  CBlockXRef& getXRef() const { return *xref_; }

 protected:
  friend class CLtypeFactory;
  // The flags are stored unchanged.
  CLtypeXRef(CBlockXRef& xref, const String& name, const String& desc, long flags,
             const double* dashes, long count);

 private:
  CBlockXRef* xref_;
  String fullName_;
};

// A layer of an external reference. Flags always carry 16, and 32 while the
// reference is loaded.
class VLAXCORE_EXPORT CLayerXRef : public CLayer {
 public:
  ~CLayerXRef() override;
  // "reference|name", fixed at construction.
  const String& getFullName() const override { return fullName_; }
  void setFlags(long flags) override;
  void accept(ILayerVisitor& visitor) override;
  bool is0() const override { return false; }
  bool isXRef() const override { return true; }
  CBlockXRef& getXRef() const { return *xref_; }

 protected:
  friend class CLayerFactory;
  // The flags are stored unchanged; the linetype's layer count is not changed.
  CLayerXRef(CBlockXRef& xref, const String& name, CLtype* ltype, short color, long flags);

 private:
  CBlockXRef* xref_;
  String fullName_;
};

// An external reference. Status 1 not loaded, 2 loaded, 3 the last load
// found no file; block flag 32 is set exactly while the status is 2. Its
// tables share the drawing's built-in linetypes and layer 0; its entities
// get no handles. Owned by the drawing's external-reference table.
class VLAXCORE_EXPORT CBlockXRef : public CBlock {
 public:
  // unload, then deletes the own layers and linetypes.
  ~CBlockXRef() override;

  // CBlock::add, then registers the entity with the reference's tables.
  void add(CEnt* entity) override;
  bool isXRef() const override { return true; }

  bool loaded() const { return status_ == 2; }
  bool initialized() const { return initialized_; }
  long getStatus() const { return status_; }
  long getNeeded() const { return needed_; }
  const String& getPath() const { return path_; }
  const CLtypeTable& getLtypeTable() const { return ltypes_; }
  const CLayerTable& getLayerTable() const { return layers_; }
  CStyleTable& getStyleTable() { return styles_; }
  CBlockTable& getBlockTable() { return blocks_; }
  CBlockXRefDepend& getDepend() { return depend_; }
  IHandleGestor& getHandleGestor() { return handles_; }

  // Look-ups in the own tables: the shared built-ins for "continuous",
  // "bylayer", "byblock" and "0".
  CLtype* getLtype(const String& name) const { return ltypes_.get(name); }
  CLayer* getLayer(const String& name) const { return layers_.get(name); }
  CStyle* getStyle(const String& name) const { return styles_.get(name); }
  CBlock* getBlock(const String& name) const { return blocks_.get(name); }

  // Append to the own tables, which own them from then on.
  void add(CLtypeXRef* ltype) { ltypes_.add(ltype); }
  void add(CLayerXRef* layer) { layers_.add(layer); }
  void add(CStyle* style) { styles_.add(style); }
  void add(CBlock* block) { blocks_.add(block); }

  // Empties the reference and reads its file into it: status 2 on success,
  // 3 when a file is missing (code 2), unchanged otherwise; throws
  // CFileDXFIParser::FileDXFException. A reference whose load is under way
  // is not loaded again; nesting deeper than 32 loads fails with code 11.
  void load(CData& data);
  // Unloads a loaded reference, takes the new path and loads it again.
  void setPath(CData& data, const String& path);
  // Deletes the entities, blocks and styles (STANDARD stays, for the next
  // load to set) and sets the status to 1; layers and linetypes stay, with
  // flag 32 cleared.
  void unload();

 protected:
  friend class CBlockFactory;
  friend class CBlockXRefDepend;

  CBlockXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer, CLtypeByBlock& byBlock,
             CLayer0& layer0, const String& name);
  CBlockXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer, CLtypeByBlock& byBlock,
             CLayer0& layer0, const String& name, const String& path, const PNT_3D& base,
             long flags);

  // Path, flags and base point; marks the reference initialised.
  void init(const String& path, const PNT_3D& base, long flags);
  void setStatus(long status);
  void incNeeded() const { ++needed_; }
  void decNeeded() const { --needed_; }

 private:
  String path_;
  CBlockXRefDepend depend_;
  CHandleGestorFoo handles_;
  CLtypeTable ltypes_;
  CLayerTable layers_;
  CStyleTable styles_;
  CBlockTable blocks_;
  mutable long needed_;
  long status_;
  bool initialized_;
};

// The drawing's external references, nested ones included; owned.
class VLAXCORE_EXPORT CBlockXRefTable : public CNamedItemTableImp {
 public:
  CBlockXRefTable() = default;
  // clearAll.
  virtual ~CBlockXRefTable();

  // A listed reference is not added again.
  virtual void add(CBlockXRef* xref) { CNamedItemTableImp::add(xref); }
  // Takes the reference out without deleting it.
  virtual void remove(CBlockXRef* xref) { CNamedItemTableImp::remove(xref); }
  // Unloads every reference, then deletes them all: no reference touches
  // another one already freed.
  void clearAll();

  // The first reference of that name ignoring case; null when none.
  CBlockXRef* get(const String& name) const {
    return static_cast<CBlockXRef*>(CNamedItemTableImp::get(name));
  }
  CBlockXRef* operator[](int index) const {
    return static_cast<CBlockXRef*>(CNamedItemTableImp::operator[](index));
  }
};

// An insert of an external reference; counts itself in the depend list of
// its owner (the drawing's, or a reference's) while registered.
class VLAXCORE_EXPORT CEntInsertXRef : public CEntInsert {
 public:
  ~CEntInsertXRef() override;

  void addTbls(IHandleGestor& handles) const override;
  void removeTbls(IHandleGestor& handles) const override;
  void accept(IEntVisitor& visitor) override;
  CBlockXRefDepend& getDepend() const { return *depend_; }

 protected:
  friend class CEntFactory;
  CEntInsertXRef(int32_t handle, CLayer* layer, CLtype* ltype, short color,
                 CBlockXRefDepend& depend, CBlockXRef* xref, const PNT_3D& pnt, double xScale,
                 double yScale, double zScale, double rotate, long rows, long columns,
                 double columnSpacing, double rowSpacing);
  // Same reference, same depend list.
  CEntInsertXRef(IHandleGestor& handles, CEntFactory& factory, const CEntInsertXRef& source,
                 int32_t handle);

  CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
              CBlockTable& table, int32_t handle) const override;

 private:
  const CBlockXRef* xref() const;

  CBlockXRefDepend* depend_;
};

// Splits "reference|item" at the first bar; false, with both outputs
// untouched, when there is none or it is the first or the last character.
VLAXCORE_EXPORT bool scomposeName(const String& full, String& reference, String& item);
