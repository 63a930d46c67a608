// Tests of the drawing root and the entity factory: defaults, handles.

#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/Text3D.h>

#include <memory>

#include "BlockFixtures.h"

namespace {

// ---- Drawing root ----

using DataTest = DrawingTest;

TEST_F(DataTest, NewDrawingHasItsDefaults) {
  const CDataVariables& vars = data->getVars();
  EXPECT_EQ(vars.getCurLayer(), layer0());
  EXPECT_EQ(vars.getCurLtype(), &data->getLtypeByLayer());
  EXPECT_EQ(vars.getCurStyle(), data->getStyleTable().getStyleStandard());
  EXPECT_EQ(vars.getCurColor(), 256);
  EXPECT_EQ(vars.getLimMin(), PNT_2D(0, 0));
  EXPECT_EQ(vars.getLimMax(), PNT_2D(420, 297));
  EXPECT_EQ(vars.getLtypeScale(), 1.0);
  EXPECT_FALSE(vars.isOrtho());
  // Layer 0 and the built-in line types live outside the tables, so a new drawing shows empty
  // ones. The style table differs: its standard style is a real entry, hence the size of 1 below.
  EXPECT_EQ(data->getLayerTable().size(), 0);
  EXPECT_EQ(data->getLtypeTable().size(), 0);
  EXPECT_EQ(data->getBlockXRefTable().size(), 0);
  EXPECT_EQ(data->getBlockTable().size(), 0);
  EXPECT_TRUE(data->getEntTable().getEntityTbl().empty());
  EXPECT_EQ(data->getStyleTable().size(), 1);
  // The one use counted here is layer 0, which is drawn with the continuous line type.
  EXPECT_EQ(data->getLtypeContinuous().getLayers(), 1);
  EXPECT_EQ(layer0()->getColor(), 7);
  EXPECT_EQ(layer0()->getLtype(), continuous());
  EXPECT_TRUE(handles().handling());
  // This must be the first booking in the test, since the expected 32 is the first number that a
  // new drawing hands out.
  EXPECT_EQ(handles().bookNext(), 32);
}

// With handling switched off, the requested handle 77 is ignored and the polyline gets 0. The
// polyline is not added to the entity table, so deleteData does not free it and the unique_ptr
// does. Deleting a null drawing is accepted.
TEST(DataFactoryTest, WithoutHandlingEveryHandleIsZero) {
  CDataFactory maker;
  maker.setHandling(false);
  CData* data = maker.createData();
  EXPECT_FALSE(data->getHandleGestor().handling());
  std::unique_ptr<CEntPolyline> line(data->getEntFactory().createEntPolyline(
      data->getHandleGestor(), &data->getLayer0(), &data->getLtypeContinuous(), 256, 0, 0, 0, 77));
  EXPECT_EQ(line->getHandle(), 0);
  deleteData(data);
  deleteData(nullptr);
  shutdownCore();
}

TEST_F(DataTest, IteratorsWalkBuiltInsThenTables) {
  CData::CLayerIterator layers(*data, true);
  EXPECT_EQ(layers.size(), 1);
  EXPECT_EQ(*layers, layer0());
  EXPECT_EQ(*++layers, nullptr);

  // The first flag adds the line types of the external references and the second adds ByLayer and
  // ByBlock. With both set and no reference present that makes three, and with neither set just
  // the continuous one is left. Past the last item the iterator yields a null pointer.
  CData::CLtypeIterator ltypes(*data, true, true);
  EXPECT_EQ(ltypes.size(), 3);
  EXPECT_EQ(*ltypes++, &data->getLtypeByLayer());
  EXPECT_EQ(*ltypes++, &data->getLtypeByBlock());
  EXPECT_EQ(*ltypes++, continuous());
  EXPECT_EQ(*ltypes, nullptr);
  CData::CLtypeIterator plain(*data, false, false);
  EXPECT_EQ(plain.size(), 1);
  EXPECT_EQ(*plain, continuous());
}

// The walk goes from layer 0 to the drawing's own table and then through the references in table
// order. That gives 1 + 1 + 2 + 1 = 5 layers here.
TEST_F(DataTest, IteratorsTakeTheReferencesItems) {
  CLayer* own = data->getLayerFactory().create("OWN", continuous(), 1, 0);
  data->getLayerTable().add(own);
  CBlockFactory& maker = data->getBlockFactory();
  CBlockXRef* refs[2];
  for (int i = 0; i < 2; ++i) {
    refs[i] = maker.createXRef(data->getLtypeContinuous(), data->getLtypeByLayer(),
                               data->getLtypeByBlock(), data->getLayer0(), i == 0 ? "R1" : "R2");
    data->getBlockXRefTable().add(refs[i]);
  }
  CLayer* wall = data->getLayerFactory().createXRef(*refs[0], "WALL", continuous(), 1, 0);
  CLayer* road = data->getLayerFactory().createXRef(*refs[0], "ROAD", continuous(), 1, 0);
  refs[0]->add(static_cast<CLayerXRef*>(wall));
  refs[0]->add(static_cast<CLayerXRef*>(road));
  CLayer* far = data->getLayerFactory().createXRef(*refs[1], "FAR", continuous(), 1, 0);
  refs[1]->add(static_cast<CLayerXRef*>(far));

  CData::CLayerIterator all(*data, true);
  EXPECT_EQ(all.size(), 5);
  std::vector<CLayer*> seen;
  for (; *all != nullptr; ++all) seen.push_back(*all);
  EXPECT_EQ(seen, (std::vector<CLayer*>{layer0(), own, wall, road, far}));

  // The first reference has no line type, so the iterator has to step over an empty list to reach
  // DASH in the second one. The size of 2 is the continuous type plus DASH.
  CLtype* dash = data->getLtypeFactory().createXRef(*refs[1], "DASH", "d", 0, nullptr, 0);
  refs[1]->add(static_cast<CLtypeXRef*>(dash));
  CData::CLtypeIterator ltypes(*data, true, false);
  EXPECT_EQ(ltypes.size(), 2);
  EXPECT_EQ(*ltypes, continuous());
  EXPECT_EQ(*++ltypes, dash);
  EXPECT_EQ(*++ltypes, nullptr);

  // With false the three reference layers are left out, leaving layer 0 and OWN.
  CData::CLayerIterator mine(*data, false);
  EXPECT_EQ(mine.size(), 2);
  // Post-increment returns a copy that stays at the old position, while mine itself moves on.
  CData::CLayerIterator before = mine++;
  EXPECT_EQ(*before, layer0());
  EXPECT_EQ(*mine, own);
  EXPECT_EQ(*++mine, nullptr);
}

// A block that inserts itself reaches the drawing only behind the table's
// back (as a damaged file could make it); deleting the drawing must still
// free everything and throw nothing.
TEST_F(DataTest, DrawingWithASelfInsertingBlockIsDeletedCleanly) {
  CBlock* self = addBlock("SELF");
  CBlock* user = addBlock("USER", {self});
  // The insert is added to the block directly, so the table's dependency graph has not recorded it
  // yet.
  self->add(insert(self));
  std::list<CBlock*> edges{self};
  // The table gives out its graph as const, so the cast is needed to enter the edge from SELF to
  // itself. From then on a walk of the graph meets a cycle.
  const_cast<CBlockGraph&>(blocks().getBlockGraph()).doSubstitute(*self, edges);
  NameCollector names;
  EXPECT_THROW(blocks().getBlockGraph().visitUndep(names), CBlockGraph::CCyclicGraph);
  EXPECT_THROW(blocks().clearAll(), CBlockGraph::CCyclicGraph);
  // clearAll must throw before it deletes anything, so SELF and USER are both still there.
  EXPECT_EQ(blocks().size(), 2);
  // These entities stay in the drawing on purpose. The deletion after the test body then has to
  // cope with the cycle, with an insert of a block that depends on it, and with a plain line.
  data->getEntTable().add(insert(user));
  data->getEntTable().add(line(0, 0, 5, 5));
}

// ---- Entity factory ----

using FactoryTest = DrawingTest;

TEST_F(FactoryTest, CreationBooksTheRequestedOrNextHandle) {
  std::unique_ptr<CEnt> a(line(0, 0, 1, 1));
  std::unique_ptr<CEnt> b(line(0, 0, 1, 1));
  EXPECT_NE(a->getHandle(), b->getHandle());
  std::unique_ptr<CEnt> fixed(line(0, 0, 1, 1, 500));
  EXPECT_EQ(fixed->getHandle(), 500);
  // An explicit request is met exactly or refused. It is never quietly replaced by another number.
  EXPECT_THROW(line(0, 0, 1, 1, 500), IHandleGestor::HandleAlreadyUsedException);
  std::unique_ptr<CEnt> copy(factory().createEntLine(handles(), static_cast<CEntLine&>(*fixed)));
  EXPECT_NE(copy->getHandle(), 500);
}

TEST_F(FactoryTest, CloneAndUnbookCoverVerticesAndAttributes) {
  std::unique_ptr<CEntPolyline> poly(
      factory().createEntPolyline(handles(), layer0(), continuous(), 256, 0, 0, 0, 0));
  for (int i = 0; i < 5; ++i)
    poly->addVertex(factory().createVertex(handles(), PNT_3D(i, 0, 0), 0));
  // nextseed only reads the counter, so calling it before and after the clone measures how many
  // numbers the clone booked.
  const int32_t before = handles().nextseed();
  std::unique_ptr<CEnt> clone(factory().clone(handles(), data->getBlockFactory(), blocks(), *poly));
  // Six numbers were booked: the polyline and its five vertices.
  EXPECT_EQ(handles().nextseed(), before + 6);
  EXPECT_NE(static_cast<CEntPolyline&>(*clone)[0].getHandle(), (*poly)[0].getHandle());

  std::unique_ptr<CEntInsert> ins(insert(nullptr));
  ins->add(attribute("v", "T", 900));
  ins->add(attribute("v", "U", 901));
  const int32_t own = ins->getHandle();
  // Unbooking the insert must also release the numbers of its attributes. Booking 900 and 901
  // again below would throw if either were still held.
  factory().unbookHandle(handles(), ins.get());
  for (int32_t h : {own, 900, 901}) EXPECT_EQ(handles().bookHandle(h), h);
}

TEST_F(FactoryTest, InterruptedCopyGivesBackWhatItBooked) {
  // A manager with room for seven numbers: a polyline with five vertices
  // fills it, and its copy runs out half-way.
  IHandleGestor* tight = new CHandleGestorDefault(1, 8);
  std::unique_ptr<IHandleGestor> owner(tight);
  std::unique_ptr<CEntPolyline> poly(
      factory().createEntPolyline(*tight, layer0(), continuous(), 256, 0, 0, 0, 0));
  for (int i = 0; i < 5; ++i) poly->addVertex(factory().createVertex(*tight, PNT_3D(i, 0, 0), 0));
  // A copy needs six numbers and one is free, so it fails after it has begun to book. It must
  // return what it took, or bookNext below could not give 7. The clone call takes the same path
  // through the general entry point.
  EXPECT_THROW(factory().createEntPolyline(*tight, *poly), IHandleGestor::HandleExaustedException);
  EXPECT_THROW(factory().clone(*tight, data->getBlockFactory(), blocks(), *poly),
               IHandleGestor::HandleExaustedException);
  // Exactly one number is left, as before the copies.
  EXPECT_EQ(tight->bookNext(), 7);
  EXPECT_THROW(tight->bookNext(), IHandleGestor::HandleExaustedException);
}

// The null manager ignores the requested 33 and 44 and gives 0, for the vertex as well as the
// polyline. Copying with it also gives 0 throughout.
TEST_F(FactoryTest, NullManagerGivesEveryEntityHandleZero) {
  CHandleGestorFoo none;
  std::unique_ptr<CEntPolyline> poly(
      factory().createEntPolyline(none, layer0(), continuous(), 256, 0, 0, 0, 33));
  poly->addVertex(factory().createVertex(none, PNT_3D(0, 0, 0), 44));
  std::unique_ptr<CEntPolyline> copy(factory().createEntPolyline(none, *poly));
  EXPECT_EQ(poly->getHandle(), 0);
  EXPECT_EQ((*poly)[0].getHandle(), 0);
  EXPECT_EQ(copy->getHandle(), 0);
  EXPECT_EQ((*copy)[0].getHandle(), 0);
}

}  // namespace
