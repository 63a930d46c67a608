#pragma once
// What the DXF reader hands what it reads to: table entries, blocks and
// entities to place, names to resolve and the policy of one reading.

#include <vlaxcore/MyList.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

class CBlock;
class CBlockTable;
class CBlockXRefDepend;
class CDataVariables;
class CEnt;
class CLayer;
class CLtype;
class CLtypeByLayer;
class CStyle;
class ICADFont;
class IHandleGestor;
class PNT_3D;

// A semantor lives on its caller's stack for one reading and is destroyed
// through its own type. The reader calls transition() once after the file
// was read and closed, unrecovableError() once when the reading failed after
// the file was opened. Flags are the entries' DXF group 70 values.
class VLAXCORE_EXPORT IFileDXFISemantor {
 public:
  // A name is both a block and an external reference; a redefinition would
  // make a block insert itself.
  class VLAXCORE_EXPORT SemantorError {};
  // A name given for an external reference is an ordinary block, or the
  // other way round.
  class VLAXCORE_EXPORT BlockAlreadyDefinedSemantorError : public SemantorError {};
  // An external reference with a path is defined again with another path.
  class VLAXCORE_EXPORT BlockSecondDefinitionSemantorError : public SemantorError {};

  virtual void unrecovableError() = 0;
  virtual void transition() = 0;
  virtual bool shouldReadHeaders() = 0;
  // The header variables to fill; null when headers are not read.
  virtual CDataVariables* getVars() = 0;
  // True: entities book the handles of the file; false: fresh handles.
  virtual bool shouldRespectHandles() = 0;
  virtual void createLayer(const String& name, CLtype* ltype, short color, long flags) = 0;
  virtual void createLayer0(CLtype* ltype, short color, long flags) = 0;
  virtual void createLayerXRef(const String& xref, const String& name, CLtype* ltype, short color,
                               long flags) = 0;
  // The dashes belong to the reader: a semantor copies what it keeps.
  virtual void createLtype(const String& name, const String& desc, long flags, const double* dashes,
                           long count) = 0;
  virtual void createLtypeXRef(const String& xref, const String& name, const String& desc,
                               long flags, const double* dashes, long count) = 0;
  // Oblique angle in radians.
  virtual void createStyle(const String& name, const ICADFont* font, double fixedHeight,
                           double widthFactor, double oblique, double lastHeight, long flags) = 0;
  virtual void createStyleStandard(const ICADFont* font, double fixedHeight, double widthFactor,
                                   double oblique, double lastHeight, long flags) = 0;
  // The definition's entities in file order. A semantor takes over the ones
  // it keeps by taking them out of the list; whatever is still in the list
  // when createBlock returns or throws is given back (unbooked and deleted)
  // by the reader.
  virtual void createBlock(const String& name, const PNT_3D& base, long flags,
                           vlax::mylist<CEnt*>& entities) = 0;
  virtual void createBlockXRef(const String& name, const String& path, const PNT_3D& base,
                               long flags) = 0;
  // An inserted block not defined yet; never null. Flags 1 for a hatch.
  virtual CBlock* createBlockHurried(const String& name, long flags) = 0;
  // Takes the entity over, also when it throws.
  virtual void add(CEnt* entity) = 0;
  virtual CLtype* getLtype(const String& name) = 0;
  virtual CLtypeByLayer* getLtypeByLayer() = 0;
  virtual CLayer* getLayer(const String& name) = 0;
  virtual CStyle* getStyle(const String& name) = 0;
  virtual CStyle* getStyleStandard() = 0;
  // A CBlockXRef result makes an insert of an external reference.
  virtual CBlock* getBlock(const String& name) = 0;
  virtual CBlockTable& getBlockTable() = 0;
  virtual CBlockXRefDepend& getDepend() = 0;
  // The manager with which the reader's entities book their handles.
  virtual IHandleGestor& getHandleGestor() = 0;

 protected:
  IFileDXFISemantor() = default;
  IFileDXFISemantor(const IFileDXFISemantor&) = default;
  IFileDXFISemantor& operator=(const IFileDXFISemantor&) = default;
  ~IFileDXFISemantor() = default;
};
