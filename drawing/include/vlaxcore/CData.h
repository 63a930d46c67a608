#pragma once
// The drawing root: one drawing with its handle manager, built-in linetypes
// and layer "0", header variables, tables and factories; the factory that
// makes drawings.

#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockTable.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CEntTable.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>
#include <vlaxcore/CStyle.h>
#include <vlaxcore/IHandleGestor.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/vlaxcore_export.h>

class CDataFactory;
class CEntFactory;

// The header variables of a drawing; angles in radians. The setters store
// their argument unchanged.
class VLAXCORE_EXPORT CDataVariables {
 public:
  const PNT_2D& getLimMax() const { return limMax_; }
  void setLimMax(const PNT_2D& limit) { limMax_ = limit; }
  const PNT_2D& getLimMin() const { return limMin_; }
  void setLimMin(const PNT_2D& limit) { limMin_ = limit; }
  double getLtypeScale() const { return ltypeScale_; }
  void setLtypeScale(double scale) { ltypeScale_ = scale; }
  double getPLineWid() const { return plineWid_; }
  void setPLineWid(double width) { plineWid_ = width; }
  double getAngDir() const { return angDir_; }
  void setAngDir(double angle) { angDir_ = angle; }
  CLayer* getCurLayer() const { return curLayer_; }
  void setCurLayer(CLayer* layer) { curLayer_ = layer; }
  CLtype* getCurLtype() const { return curLtype_; }
  void setCurLtype(CLtype* ltype) { curLtype_ = ltype; }
  CStyle* getCurStyle() const { return curStyle_; }
  void setCurStyle(CStyle* style) { curStyle_ = style; }
  short getCurColor() const { return curColor_; }
  void setCurColor(short color) { curColor_ = color; }
  short getAngFormat() const { return angFormat_; }
  void setAngFormat(short format) { angFormat_ = format; }
  bool isOrtho() const { return ortho_; }
  void setOrtho(bool ortho) { ortho_ = ortho; }
  bool isPLineGen() const { return plineGen_; }
  void setPLineGen(bool generate) { plineGen_ = generate; }
  bool isAngClockWise() const { return angClockWise_; }
  void setAngClockWise(bool clockwise) { angClockWise_ = clockwise; }

 private:
  friend class CData;
  // The current style is left null for the drawing to set.
  CDataVariables(CLayer* layer0, CLtype* byLayer);

  PNT_2D limMax_;
  PNT_2D limMin_;
  double ltypeScale_;
  double plineWid_;
  double angDir_;
  CLayer* curLayer_;
  CLtype* curLtype_;
  CStyle* curStyle_;
  short curColor_;
  short angFormat_;
  bool ortho_;
  bool plineGen_;
  bool angClockWise_;
};

// One drawing. Owns its handle manager and factories and all its tables;
// the built-ins are members and never in the tables' lists (STANDARD is the
// style table's first entry). Made by CDataFactory::createData.
class VLAXCORE_EXPORT CData {
 public:
  // Layer 0, the drawing's layers, then with external references the layers
  // of each reference in the order of the reference table.
  class VLAXCORE_EXPORT CLayerIterator {
   public:
    CLayerIterator(const CData& data, bool withXRefs);
    // Null at the end.
    CLayer* operator*() const;
    CLayerIterator& operator++();
    CLayerIterator operator++(int);
    // The number of layers the whole walk visits.
    long size() const;

   private:
    const CData* data_;
    const CLayerTable* table_;
    long position_;
    long index_;
    bool withXRefs_;
  };

  // BYLAYER and BYBLOCK (when asked), Continuous, the drawing's linetypes,
  // then with external references the linetypes of each reference.
  class VLAXCORE_EXPORT CLtypeIterator {
   public:
    CLtypeIterator(const CData& data, bool withXRefs, bool withByLayerByBlock);
    // Null at the end.
    CLtype* operator*() const;
    CLtypeIterator& operator++();
    CLtypeIterator operator++(int);
    long size() const;

   private:
    const CData* data_;
    const CLtypeTable* table_;
    long position_;
    long index_;
    bool withXRefs_;
    bool withByLayerByBlock_;
  };

  // Takes ownership of the manager and the factories.
  CData(IHandleGestor& handles, CLtypeFactory& ltypeFactory, CLayerFactory& layerFactory,
        CStyleFactory& styleFactory, CBlockFactory& blockFactory, CEntFactory& entFactory);
  // Deletes the factories, empties every table and deletes the handle
  // manager; never throws.
  virtual ~CData();
  CData(const CData&) = delete;
  CData& operator=(const CData&) = delete;

  IHandleGestor& getHandleGestor() const { return *handles_; }
  CBlockXRefDepend& getDepend() { return depend_; }
  const CBlockXRefDepend& getDepend() const { return depend_; }

  CLtypeContinuous& getLtypeContinuous() { return continuous_; }
  const CLtypeContinuous& getLtypeContinuous() const { return continuous_; }
  CLtypeByLayer& getLtypeByLayer() { return byLayer_; }
  const CLtypeByLayer& getLtypeByLayer() const { return byLayer_; }
  CLtypeByBlock& getLtypeByBlock() { return byBlock_; }
  const CLtypeByBlock& getLtypeByBlock() const { return byBlock_; }
  CLayer0& getLayer0() { return layer0_; }
  const CLayer0& getLayer0() const { return layer0_; }

  CDataVariables& getVars() { return vars_; }
  const CDataVariables& getVars() const { return vars_; }

  CLtypeTable& getLtypeTable() { return ltypes_; }
  const CLtypeTable& getLtypeTable() const { return ltypes_; }
  CLayerTable& getLayerTable() { return layers_; }
  const CLayerTable& getLayerTable() const { return layers_; }
  CStyleTable& getStyleTable() { return styles_; }
  const CStyleTable& getStyleTable() const { return styles_; }
  CBlockXRefTable& getBlockXRefTable() { return xrefs_; }
  const CBlockXRefTable& getBlockXRefTable() const { return xrefs_; }
  CBlockTable& getBlockTable() { return blocks_; }
  const CBlockTable& getBlockTable() const { return blocks_; }
  CEntTable& getEntTable() { return ents_; }
  const CEntTable& getEntTable() const { return ents_; }

  CLtypeFactory& getLtypeFactory() const { return *ltypeFactory_; }
  CLayerFactory& getLayerFactory() const { return *layerFactory_; }
  CStyleFactory& getStyleFactory() const { return *styleFactory_; }
  CBlockFactory& getBlockFactory() const { return *blockFactory_; }
  CEntFactory& getEntFactory() const { return *entFactory_; }

 private:
  // The built-ins with their constructors open to the drawing.
  struct Continuous : CLtypeContinuous {};
  struct ByLayer : CLtypeByLayer {};
  struct ByBlock : CLtypeByBlock {};
  struct Layer0 : CLayer0 {
    explicit Layer0(CLtype* ltype) : CLayer0(ltype, 7, 0) {}
  };

  IHandleGestor* handles_;
  CBlockXRefDepend depend_;
  Continuous continuous_;
  ByLayer byLayer_;
  ByBlock byBlock_;
  Layer0 layer0_;
  CDataVariables vars_;
  CLtypeTable ltypes_;
  CLayerTable layers_;
  CStyleTable styles_;
  CBlockXRefTable xrefs_;
  CBlockTable blocks_;
  CEntTable ents_;
  CLtypeFactory* ltypeFactory_;
  CLayerFactory* layerFactory_;
  CStyleFactory* styleFactory_;
  CBlockFactory* blockFactory_;
  CEntFactory* entFactory_;
};

// Makes drawings: with handling (the default) a drawing books handles from
// 32 up to 1000000000; without, every handle is 0.
class VLAXCORE_EXPORT CDataFactory {
 public:
  CDataFactory() = default;
  CDataFactory(const CDataFactory&) = default;
  CDataFactory& operator=(const CDataFactory&) = default;

  void setHandling(bool handling) { handling_ = handling; }
  // A new drawing owned by the caller (deleteData releases it).
  CData* createData() const;

 protected:
  IHandleGestor* doCreateHandleGestor() const;
  CLtypeFactory* doCreateLtypeFactory() const;
  CLayerFactory* doCreateLayerFactory() const;
  CStyleFactory* doCreateStyleFactory() const;
  CBlockFactory* doCreateBlockFactory() const;
  CEntFactory* doCreateEntFactory() const;

 private:
  bool handling_ = true;
};

// Deletes the drawing; null does nothing.
VLAXCORE_EXPORT void deleteData(CData* data);
