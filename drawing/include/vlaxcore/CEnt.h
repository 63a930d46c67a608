#pragma once
// The base of every drawing entity and the two halves of an entity's undo
// state: the base memento (layer, linetype, colour) and the kind's derived
// memento.

#include <vlaxcore/Rect.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstdint>
#include <list>
#include <optional>

class CBlockFactory;
class CBlockTable;
class CData;
class CEnt;
class CEntFactory;
class CEntInsert;
class CEntTable;
class CLayer;
class CLtype;
class CStyle;
class IEntVisitor;
class IHandleGestor;

// Layer, linetype and colour of an entity, as saved for undo. Made only by
// CEnt::createBaseMemento; the caller owns it. The layer and linetype are
// not owned and must outlive the memento's use.
class VLAXCORE_EXPORT CEntBaseMemento {
 public:
  virtual ~CEntBaseMemento();
  CEntBaseMemento(const CEntBaseMemento&) = default;
  CEntBaseMemento& operator=(const CEntBaseMemento&) = default;

  // The same linetype object, the same layer object, the same colour.
  bool operator==(const CEnt& ent) const;
  bool operator!=(const CEnt& ent) const;

  CLayer* getLayer() const { return layer_; }
  CLtype* getLtype() const { return ltype_; }
  short getColor() const { return color_; }

 private:
  friend class CEnt;
  explicit CEntBaseMemento(const CEnt& ent);

  CLayer* layer_;
  CLtype* ltype_;
  short color_;
};

// The undo state of one entity kind's own data; each kind has its own
// memento and restores only from a memento of its own kind. The caller owns
// it.
class VLAXCORE_EXPORT IEntDerivedMemento {
 public:
  virtual ~IEntDerivedMemento();
  // True when the entity's kind data equals the saved data exactly.
  virtual bool operator==(const CEnt& ent) const = 0;
  virtual bool operator!=(const CEnt& ent) const = 0;
  // Null for every memento of this library.
  virtual IEntDerivedMemento* fitMemento(CEnt& ent);
  // Bytes of memory the memento holds.
  virtual int32_t size() const = 0;

 protected:
  IEntDerivedMemento() = default;
  IEntDerivedMemento(const IEntDerivedMemento&) = default;
  IEntDerivedMemento& operator=(const IEntDerivedMemento&) = default;
};

// A drawing entity: its cached box, selection, layer and linetype (not
// owned, never null), handle, user type, user data and colour (0 by block,
// 256 by layer, 1 to 255 a colour number). Entities are made by CEntFactory
// and owned by the entity table or block that holds them. They count on
// their layer, linetype (and text style) only between addTbls and
// removeTbls.
class VLAXCORE_EXPORT CEnt {
 public:
  // The entity table's list of selected entities.
  using CSelectList = std::list<CEnt*>;

  CEnt(const CEnt&) = delete;
  CEnt& operator=(const CEnt&) = delete;
  // Releases nothing: removeTbls undoes the registration first.
  virtual ~CEnt();

  // Enters the drawing: reserves the handle with the manager and stores the
  // number it gives back (a handle already reserved by another entity is
  // renumbered), then one use on the layer and one on the linetype.
  virtual void addTbls(IHandleGestor& handles) const;
  // Leaves the drawing: releases the handle, one use less on the layer and
  // on the linetype.
  virtual void removeTbls(IHandleGestor& handles) const;
  // Restores the kind's data from a memento of the same kind (not tested).
  virtual void setMemento(CData& data, const IEntDerivedMemento* memento) = 0;
  virtual CStyle* getStyle() const { return nullptr; }
  virtual void setStyle(CStyle*) {}
  virtual CEntInsert* getEntInsert() { return nullptr; }
  virtual const CEntInsert* getEntInsert() const { return nullptr; }
  // 1 point, 2 line, 3 circle, 4 arc, 5 polyline, 6 text, 7 attribute
  // definition, 8 insert, 9 attribute, 10 hatch, 11 3D face.
  virtual short getType() const = 0;
  virtual void calcBdry() = 0;
  // A new memento of the kind's data, owned by the caller.
  virtual IEntDerivedMemento* createDerivedMemento() const = 0;
  // Calls the visit for the entity's own class.
  virtual void accept(IEntVisitor& visitor) = 0;

  int32_t getHandle() const { return handle_; }
  CLayer* getLayer() const { return layer_; }
  CLtype* getLtype() const { return ltype_; }
  // Move one use from the old item to the new one.
  void setLayer(CLayer* layer);
  void setLtype(CLtype* ltype);
  short getColor() const { return color_; }
  void setColor(short color) { color_ = color; }
  int32_t getUserType() const { return userType_; }
  void setUserType(int32_t type) { userType_ = type; }
  // Pointer-sized: the host keeps pointers here.
  intptr_t getUserData() const { return userData_; }
  void setUserData(intptr_t data) { userData_ = data; }
  void setUserInfo(int32_t type, intptr_t data);
  RECT_3D& getBdry() { return bdry_; }
  const RECT_3D& getBdry() const { return bdry_; }
  bool isSelected() const { return selectNode_.has_value(); }

  // Layer, linetype and colour, owned by the caller.
  CEntBaseMemento* createBaseMemento() const;
  // Moves one use from the current linetype and layer to the saved ones and
  // takes the saved colour; null does nothing.
  void setMemento(const CEntBaseMemento* memento);
  bool operator==(const CEntBaseMemento& memento) const { return memento.operator==(*this); }
  bool operator!=(const CEntBaseMemento& memento) const { return memento.operator!=(*this); }
  bool operator==(const IEntDerivedMemento& memento) const { return memento.operator==(*this); }
  bool operator!=(const IEntDerivedMemento& memento) const { return memento.operator!=(*this); }

 protected:
  // User type and user data 0, not selected; the kind sets the box.
  CEnt(int32_t handle, CLayer* layer, CLtype* ltype, short color);
  // Box, layer, linetype, user type, user data and colour of `other` with a
  // new handle; never selected; no use count changes.
  CEnt(const CEnt& other, int32_t handle);

  // A copy of the entity with the given (already booked) handle, owned by
  // the caller; only CEntFactory::clone calls it.
  virtual CEnt* clone(IHandleGestor& handles, CEntFactory& factory, CBlockFactory& blocks,
                      CBlockTable& blockTable, int32_t handle) const = 0;

  // The selection, kept by the entity table.
  void setHandle(int32_t handle) { handle_ = handle; }
  const std::optional<CSelectList::iterator>& getSelectStatus() const { return selectNode_; }
  void setSelectStatus(CSelectList::iterator node) { selectNode_ = node; }
  void unselect() { selectNode_.reset(); }

 private:
  friend class CEntFactory;
  friend class CEntTable;

  RECT_3D bdry_;
  std::optional<CSelectList::iterator> selectNode_;
  CLayer* layer_;
  CLtype* ltype_;
  // Registration (a const operation) may renumber it.
  mutable int32_t handle_;
  int32_t userType_;
  intptr_t userData_;
  short color_;
};
