// Tests of a polyline memento restored through the drawing.

#include <gtest/gtest.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntPolyline.h>

#include <memory>

namespace {

struct DataDeleter {
  void operator()(CData* d) const { deleteData(d); }
};

// A polyline taken back to its memento through the drawing that owns it.
TEST(PolylineInDrawing, MementoThroughTheDrawingRestoresVertices) {
  std::unique_ptr<CData, DataDeleter> data(CDataFactory().createData());
  CEntFactory& factory = data->getEntFactory();
  IHandleGestor& handles = data->getHandleGestor();
  std::unique_ptr<CEntPolyline> poly(factory.createEntPolyline(
      handles, &data->getLayer0(), &data->getLtypeContinuous(), 256, 0, 0, 0, 0));
  for (int i = 0; i < 3; ++i) poly->addVertex(factory.createVertex(handles, PNT_3D(i, 0, 0), 0));
  poly->addTbls(handles);
  std::unique_ptr<IEntDerivedMemento> m(poly->createDerivedMemento());
  poly->addVertex(handles, factory.createVertex(handles, PNT_3D(7, 7, 0), 0));
  (*poly)[0].setPnt(5, 5, 0);
  poly->setMemento(*data, m.get());
  ASSERT_EQ(poly->getNoTotalVertexes(), 3);
  EXPECT_TRUE(*poly == *m);
  EXPECT_EQ((*poly)[0].getPnt(), PNT_3D(0, 0, 0));
  poly->removeTbls(handles);
}

}  // namespace
