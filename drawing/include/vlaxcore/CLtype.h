#pragma once
// Linetypes: dash patterns (positive dash, negative gap, zero dot), the three
// built-ins every drawing has, the 39 predefined patterns addressed by row
// number, their undo memento, factory and table.

#include <vlaxcore/CNamedItem.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CBlockXRef;
class CData;
class CLtype;
class CLtypeByBlock;
class CLtypeByLayer;
class CLtypeContinuous;
class CLtypeFactory;
class CLtypeMemento;
class CLtypeXRef;

// Implemented by the library's callers; each linetype calls the visit of its
// own class.
class VLAXCORE_EXPORT ILtypeVisitor {
 public:
  virtual ~ILtypeVisitor() = default;
  virtual void visit(CLtypeXRef& ltype) = 0;
  virtual void visit(CLtypeByBlock& ltype) = 0;
  virtual void visit(CLtypeByLayer& ltype) = 0;
  virtual void visit(CLtypeContinuous& ltype) = 0;
  virtual void visit(CLtype& ltype) = 0;
};

// A linetype: its dashes (owned), their total absolute length, a description
// and the count of layers that use it (the base counts entities).
class VLAXCORE_EXPORT CLtype : public CNamedItem {
 public:
  // A row of the predefined patterns.
  struct TPREDLTYPE {
    const char* name;
    const char* desc;
    long count;
    double patternLen;
    const double* dashes;  // null for row 0
  };
  // The predefined patterns; the CAD facade uses the row numbers as
  // linetype indices.
  static const TPREDLTYPE LType_def[39];
  // Dashes of rows 1 to 38 of LType_def (row i here is row i + 1 there).
  static const double __dash_len[38][10];
  static constexpr int kPredefinedRows = 39;

  ~CLtype() override;

  CLtype& operator=(const CLtype& other);
  // Names ignoring case, flags, exact description, pattern length and dash
  // count; the dash values are not compared.
  bool operator==(const CLtype& other) const;
  bool operator!=(const CLtype& other) const { return !(*this == other); }

  virtual const String& getFullName() const;
  virtual void setFlags(long flags);
  virtual void accept(ILtypeVisitor& visitor);
  virtual bool isContinuous() const { return false; }
  virtual bool isByLayer() const { return false; }
  virtual bool isByBlock() const { return false; }
  virtual bool isXRef() const { return false; }

  // 0 <= i < getNoDashes().
  double operator[](int i) const { return dashes_[i]; }
  const double* getDashLenArray() const { return dashes_; }
  long getNoDashes() const { return count_; }
  double getPatternLen() const { return patternLen_; }
  const String& getDesc() const { return desc_; }
  void setDesc(const String& desc) { desc_ = desc; }
  void addDash(double dash);
  void clearDashes();
  // Takes the pattern of a predefined row, with its name and description
  // when `withNames`; a row outside 0 to 38 is taken as row 0.
  void selectLtype(int row, bool withNames);

  long getLayers() const { return layers_; }
  void addLayer() { ++layers_; }
  void decLayer() { --layers_; }
  void zeroLayers() { layers_ = 0; }
  bool isPrivate() const { return (getFlags() & 32768) != 0; }
  void setPrivate(bool isPrivate);

  // Name, description and flags; the caller owns the memento.
  CLtypeMemento* createMemento() const;
  void setMemento(const CLtypeMemento& memento);

 protected:
  CLtype(const String& name, const String& desc, long flags, const double* dashes, long count);
  // A predefined row (outside 0 to 38: row 0).
  explicit CLtype(int row);
  // Entity use count 0; everything else copied.
  CLtype(const CLtype& other);

 private:
  friend class CLtypeFactory;
  void doSelectLtype(int row, bool withNames);

  double patternLen_;
  double* dashes_;
  String desc_;
  long count_;
  long layers_;
};

// The built-in "Continuous" ("SolidLine"); a member of the drawing root.
class VLAXCORE_EXPORT CLtypeContinuous : public CLtype {
 public:
  void accept(ILtypeVisitor& visitor) override;
  bool isContinuous() const override { return true; }

 protected:
  friend class CData;
  CLtypeContinuous();
};

// The built-in "BYLAYER"; a member of the drawing root.
class VLAXCORE_EXPORT CLtypeByLayer : public CLtype {
 public:
  void accept(ILtypeVisitor& visitor) override;
  bool isByLayer() const override { return true; }

 protected:
  friend class CData;
  CLtypeByLayer();
};

// The built-in "BYBLOCK"; a member of the drawing root.
class VLAXCORE_EXPORT CLtypeByBlock : public CLtype {
 public:
  void accept(ILtypeVisitor& visitor) override;
  bool isByBlock() const override { return true; }

 protected:
  friend class CData;
  CLtypeByBlock();
};

// Undo state of a linetype: name, description and flags (not the dashes).
class VLAXCORE_EXPORT CLtypeMemento {
 public:
  virtual ~CLtypeMemento();
  // Exact name and description, equal flags.
  bool operator==(const CLtype& ltype) const;
  bool operator!=(const CLtype& ltype) const { return !(*this == ltype); }

 private:
  friend class CLtype;
  explicit CLtypeMemento(const CLtype& ltype);

  String name_;
  String desc_;
  long flags_;
};

// Makes linetypes; the caller owns what it returns.
class VLAXCORE_EXPORT CLtypeFactory {
 public:
  virtual ~CLtypeFactory();
  virtual CLtype* create(const CLtype& ltype) const;
  // A predefined row (outside 0 to 38: row 0).
  virtual CLtype* create(int row) const;
  virtual CLtype* create(const String& name, const String& desc, long flags, const double* dashes,
                         long count) const;
  // A linetype of the external reference (a CLtypeXRef), flags unchanged.
  virtual CLtype* createXRef(CBlockXRef& xref, const String& name, const String& desc, long flags,
                             const double* dashes, long count) const;
};

// The drawing's linetypes. The three built-ins are known but not listed;
// the listed linetypes are owned.
class VLAXCORE_EXPORT CLtypeTable : public CNamedItemTableImp {
 public:
  CLtypeTable(CLtypeContinuous& continuous, CLtypeByLayer& byLayer, CLtypeByBlock& byBlock);
  ~CLtypeTable();

  CLtypeContinuous* getLtypeContinuous() const { return continuous_; }
  CLtypeByLayer* getLtypeByLayer() const { return byLayer_; }
  CLtypeByBlock* getLtypeByBlock() const { return byBlock_; }

  // The built-ins for "continuous", "bylayer", "byblock" (any case), else
  // the first listed linetype of that name ignoring case; null when none.
  CLtype* get(const String& name) const;
  // Changes no use count; adding a listed linetype again does nothing.
  void add(CLtype* ltype) { CNamedItemTableImp::add(ltype); }
  void remove(CLtype* ltype) { CNamedItemTableImp::remove(ltype); }
  CLtype* operator[](int index) const {
    return static_cast<CLtype*>(CNamedItemTableImp::operator[](index));
  }

 private:
  CLtypeContinuous* continuous_;
  CLtypeByLayer* byLayer_;
  CLtypeByBlock* byBlock_;
};
