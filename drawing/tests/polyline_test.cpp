// Tests of polylines: vertex editing, segments, handles and mementos.

#include <gtest/gtest.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPolyline.h>

#include <set>
#include <vector>

#include "EntityFixtures.h"

namespace {

// Puts polylines through vertex edits, segment queries, handle booking and memento restores, with
// one fixture that supplies the factory, handle gestor, layers and linetypes. The helpers build
// polylines outside the drawing; addTbls then registers them, and removeTbls takes them out again
// before they are destroyed. Vertex calls that take the gestor reserve and release handles along
// with the vertices, while the plain ones leave that to addTbls. Fitted polylines, made with flag
// 2 or 4, hold their control vertices first and the generated ones after them, split at the first
// visible index.
struct PolylineTest : ::testing::Test, EntityWorld {
  CEntPolyline* make(short flags, double width = 0) {
    return factory.createEntPolyline(handles, layer(), ltype(), 256, flags, width, 0, 0);
  }
  CVertex* vertex(double x, double y) { return factory.createVertex(handles, PNT_3D(x, y, 0), 0); }
  // A plain polyline through the points, outside the drawing.
  CEntPolyline* through(const std::vector<PNT_2D>& pts, short flags = 0) {
    CEntPolyline* poly = make(flags);
    // The overload without the gestor is used because the polyline is not registered yet; addTbls
    // reserves the vertex handles later.
    for (const PNT_2D& p : pts) poly->addVertex(vertex(p.getX(), p.getY()));
    return poly;
  }
  // Returns the handles in vertex order as plain numbers, so a test can still ask about them after
  // the vertices are removed or deleted.
  static std::vector<int32_t> vertexHandles(const CEntPolyline& poly) {
    std::vector<int32_t> out;
    for (int i = 0; i < poly.getNoTotalVertexes(); ++i) out.push_back(poly[i].getHandle());
    return out;
  }
  // Probes a handle by trying to book it: the already-used exception means it is taken, and any
  // other exception goes on to fail the test.
  bool free(int32_t h) {
    try {
      handles.bookHandle(h);
      // The trial booking must be undone, or the probe itself would leave the handle taken and the
      // next question about it would get the wrong answer.
      handles.unbook(h);
      return true;
    } catch (const IHandleGestor::HandleAlreadyUsedException&) {
      return false;
    }
  }
};

TEST_F(PolylineTest, WideBitFollowsTheWidth) {
  // Flags 0 with width 0.5 come out as 16: the width decides the wide bit, not the flags passed
  // in.
  Owned<CEntPolyline> poly(make(0, 0.5));
  EXPECT_TRUE(poly->isWide());
  EXPECT_EQ(poly->getFlags(), 16);
  // The reverse case: 16 | 1 with width 0 loses the 16 and keeps the closed bit 1.
  Owned<CEntPolyline> thin(make(16 | 1, 0));
  EXPECT_FALSE(thin->isWide());
  EXPECT_TRUE(thin->isClosed());
  // With no vertices there is nothing to enclose, so the box is not a valid region.
  EXPECT_FALSE(thin->getBdry().validRegion());

  poly->addVertex(vertex(0, 0));
  poly->addVertex(vertex(10, 5));
  // Going from 0.5 to 0 is a real change, so the box is computed again and ends exactly on the two
  // points.
  poly->setWidth(0);
  EXPECT_FALSE(poly->isWide());
  EXPECT_EQ(poly->getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  // The same width again changes nothing, not even a box set by hand.
  poly->getBdry() = RECT_3D(1, 1, 1, 2, 2, 2);
  poly->setWidth(0);
  EXPECT_EQ(poly->getBdry(), RECT_3D(1, 1, 1, 2, 2, 2));
  poly->setWidth(1);
  EXPECT_TRUE(poly->isWide());
  poly->setLtGenerated(true);
  // Both bits stand side by side, 16 + 128 = 144; clearing the second below must leave the wide
  // bit alone.
  EXPECT_EQ(poly->getFlags(), 16 | 128);
  poly->setLtGenerated(false);
  EXPECT_EQ(poly->getFlags(), 16);
}

TEST_F(PolylineTest, FromALineTwoFreshVertices) {
  Owned<CEntLine> line(
      factory.createEntLine(handles, layerB.get(), dashed.get(), 3, LINE_3D(0, 0, 0, 10, 5, 1), 0));
  // The second argument is what getUserData returns, so the polyline is expected to carry 3 over
  // from the line.
  line->setUserInfo(2, 3);
  Owned<CEntPolyline> poly(factory.createEntPolyline(handles, *line));
  ASSERT_EQ(poly->getNoTotalVertexes(), 2);
  EXPECT_EQ((*poly)[0].getPnt(), PNT_3D(0, 0, 0));
  EXPECT_EQ((*poly)[1].getPnt(), PNT_3D(10, 5, 1));
  // A set drops duplicates, so a size of 4 proves that the polyline, the line and both vertices
  // have different handles.
  std::set<int32_t> distinct{poly->getHandle(), line->getHandle(), (*poly)[0].getHandle(),
                             (*poly)[1].getHandle()};
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(poly->getWidth(), 0);
  EXPECT_EQ(poly->getFlags(), 0);
  EXPECT_EQ(poly->getDegree(), 0);
  EXPECT_EQ(poly->getLayer(), layerB.get());
  EXPECT_EQ(poly->getLtype(), dashed.get());
  EXPECT_EQ(poly->getColor(), 3);
  EXPECT_EQ(poly->getUserData(), 3);
  EXPECT_EQ(poly->getBdry(), line->getBdry());
}

// On a fitted polyline addVertex does not append at the very end: the new vertex goes in after the
// last control vertex and before the first generated one.
TEST_F(PolylineTest, FittedAddVertexAddsAControlVertex) {
  Owned<CEntPolyline> poly(make(2));
  for (int i = 0; i < 3; ++i) poly->addVertex(vertex(i, 0));
  // These 31 vertices run from x = 0 to 3 at y = 1 and follow the three control vertices, so the
  // first visible index is 3 and the total is 34.
  for (int i = 0; i < 31; ++i) poly->addVisibleVertex(vertex(i * 0.1, 1));
  EXPECT_EQ(poly->getFirstVisibleVertex(), 3);
  EXPECT_EQ(poly->getNoCtrlPnts(), 3);
  EXPECT_EQ(poly->getNoVisibleVertexes(), 31);
  RECT_3D box = poly->getBdry();
  CVertex* added = vertex(7, 7);
  poly->addVertex(added);
  // The new vertex takes index 3 and pushes the first generated one to 4.
  EXPECT_EQ(&(*poly)[3], added);
  EXPECT_EQ(poly->getFirstVisibleVertex(), 4);
  // The value equals the first visible index, so it is one past the last control vertex, whose
  // index is 3.
  EXPECT_EQ(poly->getLastCtrlPnt(), 4);
  // The point (7, 7) lies well outside the generated vertices, yet the box stays: control vertices
  // do not count towards it.
  EXPECT_EQ(poly->getBdry(), box);
}

// Inserting or removing control vertices keeps the first generated index on
// the first generated vertex.
TEST_F(PolylineTest, FittedInsertAndRemoveMoveTheFirstGeneratedIndex) {
  Owned<CEntPolyline> poly(make(4));
  for (int i = 0; i < 3; ++i) poly->addVertex(vertex(i, 0));
  CVertex* firstGenerated = vertex(0, 1);
  poly->addVisibleVertex(firstGenerated);
  poly->addVisibleVertex(vertex(1, 1));
  // Three control vertices put the first generated one at 3; an insertion before it moves it to 4.
  poly->insertVertex(vertex(9, 9), 0);
  EXPECT_EQ(poly->getFirstVisibleVertex(), 4);
  // Index 4 is the boundary itself. The new vertex joins the control vertices, so the boundary
  // moves to 5.
  poly->insertVertex(vertex(9, 9), 4);  // after the last control vertex
  EXPECT_EQ(poly->getFirstVisibleVertex(), 5);
  // Index 6 lies past the boundary at 5, so the boundary stays where it is.
  poly->insertVertex(vertex(9, 9), 6);  // among the generated ones
  EXPECT_EQ(poly->getFirstVisibleVertex(), 5);
  EXPECT_EQ(&(*poly)[5], firstGenerated);
  // Removing a control vertex moves the boundary back from 5 to 4. The removed vertex belongs to
  // the caller, hence the delete.
  delete poly->removeVertex(1);
  EXPECT_EQ(poly->getFirstVisibleVertex(), 4);
  // Index 5 is now the generated vertex inserted above, just behind the boundary at 4, so the
  // boundary does not move.
  delete poly->removeVertex(5);
  EXPECT_EQ(poly->getFirstVisibleVertex(), 4);
  EXPECT_EQ(&(*poly)[4], firstGenerated);
  EXPECT_EQ(poly->getNoCtrlPnts(), 4);
}

TEST_F(PolylineTest, PlainVertexOperationsKeepTheBox) {
  Owned<CEntPolyline> poly(through({{0, 0}, {10, 0}}));
  EXPECT_EQ(poly->getBdry(), RECT_3D(0, 0, 0, 10, 0, 0));
  poly->insertVertex(vertex(5, 5), 1);
  EXPECT_EQ(poly->getBdry(), RECT_3D(0, 0, 0, 10, 5, 0));
  // A plain polyline has no control vertices, so this call adds an ordinary vertex and stretches
  // the box to x = -1.
  poly->addVisibleVertex(vertex(-1, 0));
  EXPECT_EQ(poly->getBdry(), RECT_3D(-1, 0, 0, 10, 5, 0));
  // The point (5, 5) alone held the top of the box at 5. The box must shrink to 0 again, which
  // takes a pass over the remaining vertices.
  Owned<CVertex> removed(poly->removeVertex(1));
  EXPECT_EQ(removed->getPnt(), PNT_3D(5, 5, 0));
  EXPECT_EQ(poly->getBdry(), RECT_3D(-1, 0, 0, 10, 0, 0));
  EXPECT_EQ(poly->getFirstVisibleVertex(), 0);
  poly->clearVertex();
  EXPECT_EQ(poly->getNoTotalVertexes(), 0);
  EXPECT_FALSE(poly->getBdry().validRegion());
}

TEST_F(PolylineTest, ClosedPolylineSegments) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1));
  EXPECT_EQ(poly->getNoVisibleSegments(), 4);
  int start = 0, end = 0;
  // In a closed polyline the first segment is the closing one, from the last vertex, 3, to vertex
  // 0.
  poly->getFirstVisibileSegmentIndex(start, end);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 0);
  PNT_3D a, b;
  // Segment -1 wraps round to the same closing segment, from (0, 1) to (0, 0).
  poly->getPoints(-1, a, b);
  EXPECT_EQ(a, PNT_3D(0, 1, 0));
  EXPECT_EQ(b, PNT_3D(0, 0, 0));
  LINE_3D line;
  poly->getLine(1, line);
  EXPECT_EQ(line, LINE_3D(1, 0, 0, 1, 1, 0));

  Owned<CEntPolyline> open(through({{0, 0}, {1, 0}, {1, 1}}));
  // Without the closing segment three vertices give two segments, and the first runs from 0 to 1.
  EXPECT_EQ(open->getNoVisibleSegments(), 2);
  open->getFirstVisibileSegmentIndex(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 1);
}

TEST_F(PolylineTest, RegistrationReservesVertexHandles) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {2, 0}}));
  // Registration counts the polyline on its layer and reserves the vertex handles; removeTbls
  // undoes both.
  poly->addTbls(handles);
  EXPECT_EQ(layer()->getEntities(), 1);
  for (int32_t h : vertexHandles(*poly)) EXPECT_FALSE(free(h));
  poly->removeTbls(handles);
  EXPECT_EQ(layer()->getEntities(), 0);
  for (int32_t h : vertexHandles(*poly)) EXPECT_TRUE(free(h));
  EXPECT_TRUE(free(poly->getHandle()));

  // A vertex handle that another entity took meanwhile is renumbered.
  int32_t first = (*poly)[0].getHandle();
  // Stands in for the other entity: the handle is reserved while the polyline is out of the
  // drawing, so addTbls meets a conflict.
  handles.reserve(first);
  poly->addTbls(handles);
  EXPECT_NE((*poly)[0].getHandle(), first);
  poly->removeTbls(handles);
}

TEST_F(PolylineTest, DrawingVertexOperationsReserveAndRelease) {
  Owned<CEntPolyline> poly(make(0));
  CVertex* v = vertex(1, 1);
  // The polyline itself is not registered here; passing the gestor is enough to reserve a vertex's
  // handle.
  poly->addVertex(handles, v);
  poly->insertVertex(handles, vertex(0, 0), 0);
  poly->addVisibleVertex(handles, vertex(2, 2));
  // Taken before the removals, because the polyline can no longer list these handles afterwards.
  std::vector<int32_t> taken = vertexHandles(*poly);
  for (int32_t h : taken) EXPECT_FALSE(free(h));
  // The insertion at 0 moved v from index 0 to 1. Its handle is released, but the vertex object
  // lives on and passes to the caller.
  Owned<CVertex> removed(poly->removeVertex(handles, 1));
  EXPECT_EQ(removed.get(), v);
  EXPECT_TRUE(free(v->getHandle()));
  poly->clearVertex(handles);
  for (int32_t h : taken) EXPECT_TRUE(free(h));
}

TEST_F(PolylineTest, CopyBooksAHandleForEveryVertex) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}));
  // Reads the seed without using it up: the later difference is exactly 6, one handle for the
  // polyline and five for its vertices.
  const int32_t before = handles.nextseed();
  Owned<CEntPolyline> copy(factory.createEntPolyline(handles, *poly));
  ASSERT_EQ(copy->getNoTotalVertexes(), 5);
  std::set<int32_t> booked{copy->getHandle()};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ((*copy)[i].getPnt(), (*poly)[i].getPnt());
    EXPECT_NE((*copy)[i].getHandle(), (*poly)[i].getHandle());
    booked.insert((*copy)[i].getHandle());
  }
  // One polyline and five vertices, with no handle used twice.
  EXPECT_EQ(booked.size(), 6u);
  EXPECT_EQ(handles.nextseed() - before, 6);
  // Made from the last vertex to the first.
  EXPECT_GT((*copy)[0].getHandle(), (*copy)[4].getHandle());
  EXPECT_EQ(copy->getBdry(), poly->getBdry());
}

TEST_F(PolylineTest, MementoComparesPositionsAndData) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}}));
  Owned<IEntDerivedMemento> m(poly->createDerivedMemento());
  EXPECT_TRUE(*poly == *m);
  EXPECT_GT(m->size(), 0);
  (*poly)[1].setPnt(1, 1e-12, 0);
  // The comparison has no tolerance: a shift of 1e-12 in y is already a difference.
  EXPECT_TRUE(*poly != *m);
  (*poly)[1].setPnt(1, 0, 0);
  poly->setWidth(0.1);
  EXPECT_TRUE(*poly != *m);
  poly->setWidth(0);
  poly->setLtGenerated(true);
  EXPECT_TRUE(*poly != *m);
  poly->setLtGenerated(false);
  // Another vertex object at the same place compares equal.
  Owned<CVertex> old(poly->removeVertex(1));
  // The removed vertex is still held by old, so the new one is certain to be a different object at
  // a different address.
  poly->addVertex(vertex(1, 0));
  EXPECT_TRUE(*poly == *m);
}

TEST_F(PolylineTest, MementoWithEqualCountMovesTheSameVertices) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {2, 0}}));
  poly->addTbls(handles);
  Owned<IEntDerivedMemento> m(poly->createDerivedMemento());
  // Addresses are kept to show that the restore moves the existing vertices rather than replacing
  // them; undo must not break pointers to them.
  std::vector<const CVertex*> objects{&(*poly)[0], &(*poly)[1], &(*poly)[2]};
  std::vector<int32_t> taken = vertexHandles(*poly);
  for (int i = 0; i < 3; ++i) (*poly)[i].setPnt(i, 5, 0);
  poly->setWidth(0.5);
  // The vertex count still matches the memento, so positions, width and box come back while
  // objects and handles stay the same.
  poly->setMemento(handles, factory, m.get());
  EXPECT_TRUE(*poly == *m);
  EXPECT_FALSE(poly->isWide());
  EXPECT_EQ(poly->getBdry(), RECT_3D(0, 0, 0, 2, 0, 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&(*poly)[i], objects[static_cast<std::size_t>(i)]);
  EXPECT_EQ(vertexHandles(*poly), taken);
  poly->removeTbls(handles);
}

TEST_F(PolylineTest, MementoDeletesVerticesAddedSince) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {2, 0}}));
  poly->addTbls(handles);
  Owned<IEntDerivedMemento> m(poly->createDerivedMemento());
  std::vector<const CVertex*> objects{&(*poly)[0], &(*poly)[1], &(*poly)[2]};
  std::vector<int32_t> taken = vertexHandles(*poly);
  (*poly)[1].setPnt(1, 9, 0);
  poly->addVertex(handles, vertex(3, 0));
  poly->addVertex(handles, vertex(4, 0));
  // Saved as numbers, since the restore deletes both vertices and they could not be asked
  // afterwards.
  const int32_t h3 = (*poly)[3].getHandle();
  const int32_t h4 = (*poly)[4].getHandle();
  // Five vertices go back to three: the two added ones are deleted and their handles released,
  // while the first three keep object and handle.
  poly->setMemento(handles, factory, m.get());
  ASSERT_EQ(poly->getNoTotalVertexes(), 3);
  EXPECT_TRUE(*poly == *m);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&(*poly)[i], objects[static_cast<std::size_t>(i)]);
  EXPECT_EQ(vertexHandles(*poly), taken);
  for (int32_t h : taken) EXPECT_FALSE(free(h));
  EXPECT_TRUE(free(h3));
  EXPECT_TRUE(free(h4));
  poly->removeTbls(handles);
}

TEST_F(PolylineTest, MementoRemakesADeletedVertexWithANewHandle) {
  Owned<CEntPolyline> poly(through({{0, 0}, {1, 0}, {2, 0}}));
  poly->addTbls(handles);
  Owned<IEntDerivedMemento> m(poly->createDerivedMemento());
  const int32_t lost = (*poly)[2].getHandle();
  // Releases the handle and destroys the vertex, so the memento now refers to a vertex that no
  // longer exists.
  delete poly->removeVertex(handles, 2);
  // A new vertex, quite possibly where the deleted one lay in memory, joins
  // before the restore: it is not the deleted one.
  CVertex* impostor = vertex(7, 7);
  poly->addVertex(handles, impostor);
  const int32_t impostorHandle = impostor->getHandle();
  poly->addVertex(handles, vertex(8, 8));
  // The polyline holds four vertices here. The two newcomers must go, and the deleted one is made
  // again at (2, 0).
  poly->setMemento(handles, factory, m.get());
  ASSERT_EQ(poly->getNoTotalVertexes(), 3);
  EXPECT_TRUE(*poly == *m);
  EXPECT_EQ((*poly)[2].getPnt(), PNT_3D(2, 0, 0));
  // The remade vertex gets neither its old handle nor that of the impostor, so code must not
  // expect a handle to survive delete and restore.
  EXPECT_NE((*poly)[2].getHandle(), lost);
  EXPECT_NE((*poly)[2].getHandle(), impostorHandle);
  EXPECT_FALSE(free((*poly)[2].getHandle()));
  EXPECT_TRUE(free(impostorHandle));
  poly->removeTbls(handles);
}

TEST_F(PolylineTest, VertexCopiesAreNewVertices) {
  Owned<CVertex> v(vertex(1, 2));
  // A copy takes over position and handle but gets its own serial, so the serial tells apart two
  // vertices that otherwise look the same.
  CVertex copy(*v);
  EXPECT_EQ(copy.getPnt(), v->getPnt());
  EXPECT_EQ(copy.getHandle(), v->getHandle());
  EXPECT_NE(copy.getSerial(), v->getSerial());
  Owned<CVertex> w(vertex(3, 4));
  const uint64_t serial = w->getSerial();
  *w = copy;
  EXPECT_EQ(w->getPnt(), PNT_3D(1, 2, 0));
  // Assignment changes the contents of w but not its identity: the serial stays as it was.
  EXPECT_EQ(w->getSerial(), serial);
  Owned<CVertexMemento> m(v->createMemento());
  EXPECT_TRUE(*m == *w);
  w->setPnt(0, 0, 0);
  EXPECT_TRUE(*m != *w);
  w->setMemento(*m);
  EXPECT_TRUE(*m == *w);
}

}  // namespace
