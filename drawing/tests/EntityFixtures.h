#pragma once
// A drawing's worth of tables for the entity tests: built-ins, a handle
// manager, the entity factory, two extra layers, a linetype and two styles.

#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CLtype.h>
#include <vlaxcore/CStyle.h>
#include <vlaxcore/IHandleGestor.h>

#include <memory>

#include "DrawingFixtures.h"

class CData;

// The kinds other than the polyline restore their mementos without reading
// the drawing they are given; this stands in for one.
inline CData& noDrawing() {
  alignas(16) static unsigned char storage[64];
  return *reinterpret_cast<CData*>(storage);
}

// Owns what a test makes; entities are deleted as the fixture ends.
template <class T>
using Owned = std::unique_ptr<T>;

struct EntityWorld {
  BuiltIns b;
  CHandleGestorDefault handles{32};
  CEntFactory factory;
  CLayerFactory layerFactory;
  CLtypeFactory ltypeFactory;
  CStyleFactory styleFactory;
  FakeFont font{"fake"};  // height 10, 6 units a character
  Owned<CLayer> layerA{layerFactory.create("A", &b.continuous, 1, 0)};
  Owned<CLayer> layerB{layerFactory.create("B", &b.continuous, 2, 0)};
  Owned<CLtype> dashed{ltypeFactory.create(2)};
  Owned<CStyle> style{styleFactory.create("S", &font, 0, 1, 0, 2.5, 0)};
  Owned<CStyle> other{styleFactory.create("T", &font, 0, 1, 0, 2.5, 0)};
  Owned<CStyle> fontless{styleFactory.create("NOFONT", nullptr, 0, 1, 0, 2.5, 0)};

  CLayer* layer() { return layerA.get(); }
  CLtype* ltype() { return &b.continuous; }
};
