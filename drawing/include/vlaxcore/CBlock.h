#pragma once
// Blocks: named groups of entities kept in block coordinates (origin at the
// block's base point), their undo memento, the operation that block-graph
// walks apply, and the block factory.

#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/Rect.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <vector>

class CBlock;
class CBlockFactory;
class CBlockMemento;
class CBlockXRef;
class CEnt;
class CEntAttdef;
class CEntInsert;
class CLayer0;
class CLtypeByBlock;
class CLtypeByLayer;
class CLtypeContinuous;
class IHandleGestor;

// What a block-graph walk applies to each block, once.
class VLAXCORE_EXPORT IBlockOperation {
 public:
  IBlockOperation(const IBlockOperation&) = default;
  IBlockOperation& operator=(const IBlockOperation&) = default;
  virtual void doOperation(CBlock& block) = 0;

 protected:
  IBlockOperation() = default;
  ~IBlockOperation() = default;
};

// A block owns its entities (deleted with it, the last first). Flags: 1
// anonymous, 2 holds attribute definitions (kept by add and the clearing
// operations), 0x8000 private; other bits are kept unchanged.
class VLAXCORE_EXPORT CBlock : public CNamedItem {
 public:
  // Walks the attribute definitions of a block.
  class VLAXCORE_EXPORT CAttdefIterator {
   public:
    explicit CAttdefIterator(const CBlock& block);
    // Null at the end.
    CEntAttdef* operator*() const;
    const CAttdefIterator& operator++();
    CAttdefIterator operator++(int);

   private:
    void seek(long from);

    const CBlock* block_;
    long index_;
  };

  // Walks the entities that are inserts (plain, external-reference, hatch).
  class VLAXCORE_EXPORT CInsertIterator {
   public:
    explicit CInsertIterator(const CBlock& block);
    // Null at the end.
    CEntInsert* operator*() const;
    const CInsertIterator& operator++();
    CInsertIterator operator++(int);

   private:
    void seek(long from);

    const CBlock* block_;
    long index_;
  };

  // Deletes the entities.
  ~CBlock() override;

  // Takes the entity over: moves it by minus the base point into block
  // coordinates and appends it; an attribute definition sets flag 2 and
  // leaves the box alone, any other entity grows the box.
  virtual void add(CEnt* entity);
  virtual bool isXRef() const { return false; }

  // New base point and flags, then clearEntities (the entities are not
  // deleted: they are the caller's again).
  void redefine(const PNT_3D& base, long flags);
  // Deletes every entity, the last first, then clearEntities.
  void disposeEntities();
  // Empties the list without deleting, empties the box, clears flag 2.
  void clearEntities();

  // The caller owns the memento.
  CBlockMemento* createMemento() const;
  // The recorded base point, flags and entities (taken as they are, not moved).
  void setMemento(CBlockMemento& memento);

  long size() const { return static_cast<long>(entities_.size()); }
  // 0 <= index < size().
  const CEnt* operator[](int index) const { return entities_[static_cast<std::size_t>(index)]; }
  CEnt* operator[](int index) { return entities_[static_cast<std::size_t>(index)]; }

  // The box of every entity, attribute definitions included.
  void calcBdry();
  // Registers every entity (handle reserved, layer and linetype counted),
  // the last first.
  void insertBlock(IHandleGestor& handles) const;
  // Unregisters every entity, the last first.
  void removeBlock(IHandleGestor& handles) const;

  const PNT_3D& getPnt() const { return base_; }
  const RECT_3D& getBdry() const { return bdry_; }
  RECT_3D& getBdry() { return bdry_; }
  bool isPrivate() const { return (getFlags() & 0x8000) != 0; }
  void setPrivate(bool isPrivate);

 protected:
  friend class CBlockFactory;
  explicit CBlock(const String& name);
  CBlock(const String& name, const PNT_3D& base, long flags);

  // Replaces the base point only.
  void setNewMover(const PNT_3D& base) { base_ = base; }

 private:
  RECT_3D bdry_;
  PNT_3D base_;
  std::vector<CEnt*> entities_;
};

// A recorded block definition. It refers to the entities without owning them
// until destroyEntity is called.
class VLAXCORE_EXPORT CBlockMemento {
 public:
  // Frees the record only; the entities are not touched.
  virtual ~CBlockMemento();
  CBlockMemento(const CBlockMemento&) = delete;
  CBlockMemento& operator=(const CBlockMemento&) = delete;

  // Deletes every recorded entity, first to last; for a memento that alone
  // still holds them.
  void destroyEntity();
  // Same base point, count, flags and entity pointers.
  virtual bool operator==(const CBlock& block) const;
  virtual bool operator!=(const CBlock& block) const;

 private:
  friend class CBlock;
  explicit CBlockMemento(const CBlock& block);

  PNT_3D base_;
  long count_;
  long flags_;
  std::vector<CEnt*> entities_;
};

// Makes blocks and external references; the caller owns what it returns
// until it is added to a table.
class VLAXCORE_EXPORT CBlockFactory {
 public:
  virtual ~CBlockFactory();
  // Base point (0, 0, 0).
  virtual CBlock* create(const String& name, long flags) const;
  virtual CBlock* create(const String& name, const PNT_3D& base, long flags) const;
  // An uninitialised reference on the drawing's built-ins.
  virtual CBlockXRef* createXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer,
                                 CLtypeByBlock& byBlock, CLayer0& layer0, const String& name) const;
  // An initialised reference.
  virtual CBlockXRef* createXRef(CLtypeContinuous& continuous, CLtypeByLayer& byLayer,
                                 CLtypeByBlock& byBlock, CLayer0& layer0, const String& name,
                                 const String& path, const PNT_3D& base, long flags) const;
  // Initialises a reference made by the short form.
  virtual void init(CBlockXRef& xref, const String& path, const PNT_3D& base, long flags) const;
};
