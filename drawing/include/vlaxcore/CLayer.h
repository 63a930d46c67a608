#pragma once
// Layers: a colour and a linetype for the entities on them, the built-in
// layer "0", their undo memento, factory and table.

#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CBlockXRef;
class CData;
class CLayer;
class CLayer0;
class CLayerFactory;
class CLayerMemento;
class CLayerXRef;
class CLtype;

// Implemented by the library's callers; each layer calls the visit of its
// own class.
class VLAXCORE_EXPORT ILayerVisitor {
 public:
  virtual ~ILayerVisitor() = default;
  virtual void visit(CLayerXRef& layer) = 0;
  virtual void visit(CLayer0& layer) = 0;
  virtual void visit(CLayer& layer) = 0;
};

// A layer: its linetype (not owned; the layer counts itself on it while it
// is in a table) and its colour. Flags: 1 frozen, 128 off, 16 and 32 for
// layers of external references, 32768 private.
class VLAXCORE_EXPORT CLayer : public CNamedItem {
 public:
  ~CLayer() override;

  // Moves the layer count from the old linetype to the new one.
  CLayer& operator=(const CLayer& other);
  // Names ignoring case, flags, the same linetype object, the same colour.
  bool operator==(const CLayer& other) const;
  bool operator!=(const CLayer& other) const { return !(*this == other); }

  virtual const String& getFullName() const;
  virtual void setFlags(long flags);
  virtual void accept(ILayerVisitor& visitor);
  virtual bool is0() const { return false; }
  virtual bool isXRef() const { return false; }

  CLtype* getLtype() const { return ltype_; }
  // Moves the layer count from the old linetype to the new one.
  void setLtype(CLtype* ltype);
  short getColor() const { return color_; }
  void setColor(short color) { color_ = color; }
  bool isFrozen() const { return (getFlags() & 1) != 0; }
  // Neither frozen nor off.
  bool thawed() const { return (getFlags() & (1 | 128)) == 0; }
  bool isPrivate() const { return (getFlags() & 32768) != 0; }
  void setPrivate(bool isPrivate);

  // The caller owns the memento.
  CLayerMemento* createMemento() const;
  void setMemento(const CLayerMemento& memento);

 protected:
  // The linetype's layer count is not changed.
  CLayer(const String& name, CLtype* ltype, short color, long flags);
  // Entity use count 0; the linetype's layer count is not changed.
  CLayer(const CLayer& other);

 private:
  friend class CLayerFactory;

  CLtype* ltype_;
  short color_;
};

// The built-in layer "0"; a member of the drawing root.
class VLAXCORE_EXPORT CLayer0 : public CLayer {
 public:
  void accept(ILayerVisitor& visitor) override;
  bool is0() const override { return true; }

 protected:
  friend class CData;
  CLayer0(CLtype* ltype, short color, long flags);
};

// Undo state of a layer: name, linetype, flags and colour.
class VLAXCORE_EXPORT CLayerMemento {
 public:
  virtual ~CLayerMemento();
  // Exact name, the same linetype, equal flags and colour.
  bool operator==(const CLayer& layer) const;
  bool operator!=(const CLayer& layer) const { return !(*this == layer); }

 private:
  friend class CLayer;
  explicit CLayerMemento(const CLayer& layer);

  String name_;
  CLtype* ltype_;
  long flags_;
  short color_;
};

// Makes layers; the caller owns what it returns.
class VLAXCORE_EXPORT CLayerFactory {
 public:
  virtual ~CLayerFactory();
  virtual CLayer* create(const CLayer& layer) const;
  virtual CLayer* create(const String& name, CLtype* ltype, short color, long flags) const;
  // A layer of the external reference (a CLayerXRef), flags unchanged.
  virtual CLayer* createXRef(CBlockXRef& xref, const String& name, CLtype* ltype, short color,
                             long flags) const;
};

// The drawing's layers. Layer 0 is known but not listed; the listed layers
// are owned and each counts once on its linetype.
class VLAXCORE_EXPORT CLayerTable : public CNamedItemTableImp {
 public:
  explicit CLayerTable(CLayer0& layer0);
  // Deletes the listed layers without touching linetype counts.
  ~CLayerTable();

  CLayer0* getLayer0() const { return layer0_; }
  // Appends the layer and counts it on its linetype; a listed layer is not
  // added again.
  void add(CLayer* layer);
  // Takes the layer out (not deleted) and uncounts it; nothing for a layer
  // that is not listed.
  void remove(CLayer* layer);
  // Layer 0 for exactly "0", else the first listed layer of that name
  // ignoring case; null when none.
  CLayer* get(const String& name) const;
  // Uncounts and deletes every listed layer.
  void clearAll();
  CLayer* operator[](int index) const {
    return static_cast<CLayer*>(CNamedItemTableImp::operator[](index));
  }

 private:
  CLayer0* layer0_;
};
