// Tests of the entity base, its memento, handles and the visitors and casts.

#include <gtest/gtest.h>
#include <vlaxcore/CEnt.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/IEntVisitor.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EntityFixtures.h"

namespace {

struct EntityTest : ::testing::Test, EntityWorld {
  // A handle of 0 asks for the next free number and any other value asks for exactly that one. The
  // point is made but not registered, so tests that need use counts call addTbls themselves.
  CEntPnt* point(int32_t handle = 0) {
    return factory.createEntPnt(handles, layer(), ltype(), 256, PNT_3D(1, 2, 3), handle);
  }
};

// ---- Base ----

TEST_F(EntityTest, NewEntityHasItsDataAndNoUserInfo) {
  Owned<CEntPnt> p(point(77));
  EXPECT_EQ(p->getHandle(), 77);
  EXPECT_EQ(p->getLayer(), layer());
  EXPECT_EQ(p->getLtype(), ltype());
  EXPECT_EQ(p->getColor(), 256);
  EXPECT_EQ(p->getUserType(), 0);
  EXPECT_EQ(p->getUserData(), 0);
  EXPECT_FALSE(p->isSelected());
  EXPECT_EQ(p->getType(), 1);
  // Made but not registered: no use counted.
  EXPECT_EQ(layer()->getEntities(), 0);
  EXPECT_EQ(ltype()->getEntities(), 0);
}

TEST_F(EntityTest, UserDataHoldsAPointer) {
  Owned<CEntPnt> p(point());
  p->setUserInfo(5, 77);
  EXPECT_EQ(p->getUserType(), 5);
  EXPECT_EQ(p->getUserData(), 77);
  int host = 0;
  // The user data is an integer as wide as a pointer, so an address stored in it comes back
  // unchanged. A narrower type would cut it on 64-bit platforms.
  p->setUserData(reinterpret_cast<intptr_t>(&host));
  EXPECT_EQ(reinterpret_cast<int*>(p->getUserData()), &host);
}

// Registration adds one use to the layer and one to the line type, and removeTbls takes both back.
// The entity keeps its number after removal although the manager has released it, which is why p
// can still be asked for it at the end.
TEST_F(EntityTest, RegistrationCountsAndUncounts) {
  Owned<CEntPnt> p(point());
  p->addTbls(handles);
  EXPECT_EQ(layer()->getEntities(), 1);
  EXPECT_EQ(ltype()->getEntities(), 1);
  p->removeTbls(handles);
  EXPECT_EQ(layer()->getEntities(), 0);
  EXPECT_EQ(ltype()->getEntities(), 0);
  // The handle was released: it can be booked again.
  EXPECT_EQ(handles.bookHandle(p->getHandle()), p->getHandle());
}

TEST_F(EntityTest, RegistrationRenumbersAHandleAnotherEntityHolds) {
  Owned<CEntPnt> first(point(500));
  first->addTbls(handles);
  // After this call the manager is free to hand out 500, but first still remembers it. That is the
  // state of a deleted entity held for undo.
  first->removeTbls(handles);
  // 500 is free again and booked by another entity, which enters the drawing.
  Owned<CEntPnt> second(point(500));
  second->addTbls(handles);
  // The first comes back (an undo): it must not share 500 with the second.
  first->addTbls(handles);
  EXPECT_EQ(second->getHandle(), 500);
  EXPECT_NE(first->getHandle(), 500);
  EXPECT_NE(first->getHandle(), 0);
  EXPECT_EQ(layer()->getEntities(), 2);
  // The replacement number must be reserved in the manager and not merely written into the entity,
  // so booking it again throws.
  EXPECT_THROW(handles.bookHandle(first->getHandle()), IHandleGestor::HandleAlreadyUsedException);
}

// On a registered entity a change of layer or line type takes one use from the old owner and gives
// it to the new one.
TEST_F(EntityTest, SetLayerAndLtypeMoveOneUse) {
  Owned<CEntPnt> p(point());
  p->addTbls(handles);
  p->setLayer(layerB.get());
  EXPECT_EQ(layer()->getEntities(), 0);
  EXPECT_EQ(layerB->getEntities(), 1);
  // Setting the same layer again must leave the count at 1.
  p->setLayer(layerB.get());
  EXPECT_EQ(layerB->getEntities(), 1);
  p->setLtype(dashed.get());
  EXPECT_EQ(ltype()->getEntities(), 0);
  EXPECT_EQ(dashed->getEntities(), 1);
  // The uses are taken from the layer and line type held now, not from those at registration.
  p->removeTbls(handles);
  EXPECT_EQ(layerB->getEntities(), 0);
  EXPECT_EQ(dashed->getEntities(), 0);
}

// The copy carries over the user info, colour, layer, line type and box. It books a handle of its
// own, because the original still holds 500 and two entities must not share a number.
TEST_F(EntityTest, CopyTakesEverythingButTheHandle) {
  Owned<CEntPnt> p(point(500));
  p->setUserInfo(3, 9);
  p->setColor(5);
  Owned<CEntPnt> copy(factory.createEntPnt(handles, *p));
  EXPECT_NE(copy->getHandle(), 500);
  EXPECT_NE(copy->getHandle(), 0);
  EXPECT_EQ(copy->getUserType(), 3);
  EXPECT_EQ(copy->getUserData(), 9);
  EXPECT_EQ(copy->getColor(), 5);
  EXPECT_EQ(copy->getLayer(), p->getLayer());
  EXPECT_EQ(copy->getLtype(), p->getLtype());
  EXPECT_EQ(copy->getBdry(), p->getBdry());
  EXPECT_FALSE(copy->isSelected());
}

TEST_F(EntityTest, BaseMementoComparesAndRestores) {
  Owned<CEntPnt> p(point());
  p->addTbls(handles);
  // The memento records the colour, layer and line type at this moment. Later changes to the
  // entity do not reach it.
  Owned<CEntBaseMemento> m(p->createBaseMemento());
  EXPECT_TRUE(*p == *m);
  EXPECT_FALSE(*p != *m);
  p->setColor(3);
  EXPECT_TRUE(*p != *m);
  // The colour goes back to its recorded value before the layer and line type change. The mismatch
  // found next can therefore come only from those two, which shows that the comparison looks
  // beyond the colour.
  p->setColor(256);
  p->setLayer(layerB.get());
  p->setLtype(dashed.get());
  EXPECT_FALSE(*m == *p);
  p->setColor(4);
  // Restoring goes through the use counts as well: layerB and dashed drop to 0 and the original
  // pair returns to 1. Setting the pointers alone would leave the counts wrong for a registered
  // entity.
  p->setMemento(m.get());
  EXPECT_TRUE(*p == *m);
  EXPECT_EQ(p->getColor(), 256);
  EXPECT_EQ(layer()->getEntities(), 1);
  EXPECT_EQ(layerB->getEntities(), 0);
  EXPECT_EQ(ltype()->getEntities(), 1);
  EXPECT_EQ(dashed->getEntities(), 0);
  // A null memento leaves the entity as it is.
  p->setMemento(static_cast<const CEntBaseMemento*>(nullptr));
  EXPECT_EQ(p->getColor(), 256);
  p->removeTbls(handles);
}

// ---- Factory ----

TEST_F(EntityTest, FactoryBooksRequestedOrNextHandles) {
  Owned<CEntPnt> a(point(0));
  Owned<CEntPnt> b(point(0));
  EXPECT_NE(a->getHandle(), 0);
  EXPECT_NE(b->getHandle(), 0);
  EXPECT_NE(a->getHandle(), b->getHandle());
  Owned<CEntPnt> c(point(500));
  EXPECT_EQ(c->getHandle(), 500);
  // A number already taken makes creation throw, so there is no entity to own or delete here.
  EXPECT_THROW(point(500), IHandleGestor::HandleAlreadyUsedException);
}

// The null manager turns the requested 500 into 0. The polyline built from the line has two
// vertices, one for each end, and they get 0 too.
TEST_F(EntityTest, NullManagerGivesHandleZeroEverywhere) {
  CHandleGestorFoo none;
  Owned<CEntPnt> p(factory.createEntPnt(none, layer(), ltype(), 256, PNT_3D(), 500));
  Owned<CEntLine> l(
      factory.createEntLine(none, layer(), ltype(), 256, LINE_3D(0, 0, 0, 1, 0, 0), 0));
  Owned<CEntPolyline> poly(factory.createEntPolyline(none, *l));
  EXPECT_EQ(p->getHandle(), 0);
  EXPECT_EQ(l->getHandle(), 0);
  EXPECT_EQ(poly->getHandle(), 0);
  EXPECT_EQ((*poly)[0].getHandle(), 0);
  EXPECT_EQ((*poly)[1].getHandle(), 0);
}

TEST_F(EntityTest, UnbookReturnsEntityAndVertexHandles) {
  Owned<CEntPolyline> poly(factory.createEntPolyline(handles, layer(), ltype(), 256, 0, 0, 0, 0));
  // The list ends up with four numbers, the polyline's and those of its three vertices. Creating a
  // point with each one below would throw if unbookHandle had missed it.
  std::vector<int32_t> taken{poly->getHandle()};
  for (int i = 0; i < 3; ++i) {
    CVertex* v = factory.createVertex(handles, PNT_3D(i, 0, 0), 0);
    taken.push_back(v->getHandle());
    poly->addVertex(v);
  }
  factory.unbookHandle(handles, poly.get());
  for (int32_t h : taken) {
    Owned<CEntPnt> again(point(h));
    EXPECT_EQ(again->getHandle(), h);
  }
  // Unbooking a null entity is accepted and does nothing.
  factory.unbookHandle(handles, nullptr);
}

// ---- Visitors and casts ----

struct AllKinds : EntityTest {
  // One entity of each of nine kinds is made, with no insert and no hatch among them. The order
  // matters, because the tests pick by index: 0 is the point, 1 the line and 6 the attribute
  // definition. A new kind should go at the end.
  AllKinds() {
    TEXT_3D text("X", style.get(), 1, 0, 1, 0, 0, 0, 0, 0);
    ents.emplace_back(point());
    ents.emplace_back(
        factory.createEntLine(handles, layer(), ltype(), 256, LINE_3D(0, 0, 0, 1, 1, 0), 0));
    ents.emplace_back(
        factory.createEntCircle(handles, layer(), ltype(), 256, CIRCLE_3D(0, 0, 0, 1), 0));
    ents.emplace_back(
        factory.createEntArc(handles, layer(), ltype(), 256, ARC_3D(0, 0, 0, 1, 0, 1), 0));
    ents.emplace_back(factory.createEntPolyline(handles, layer(), ltype(), 256, 0, 0, 0, 0));
    ents.emplace_back(factory.createEntText(handles, layer(), ltype(), 256, text, 0));
    ents.emplace_back(
        factory.createEntAttdef(handles, layer(), ltype(), 256, text, "v", "p", 0, 0));
    ents.emplace_back(factory.createEntAttrib(handles, layer(), ltype(), 256, text, "T", 0, 0));
    ents.emplace_back(factory.createEnt3DFace(handles, layer(), ltype(), 256, PNT_3D(),
                                              PNT_3D(1, 0, 0), PNT_3D(1, 1, 0), PNT_3D(0, 1, 0), 0,
                                              0));
  }
  std::vector<Owned<CEnt>> ents;
};

TEST_F(AllKinds, EachCastFindsOnlyItsOwnKind) {
  using Cast = bool (*)(CEnt*);
  // Each entry pairs a getType value with the cast meant for it. The lambdas capture nothing, so
  // they convert to plain function pointers and fit in one table. The hatch entry has no matching
  // entity and must fail for all of them.
  const std::vector<std::pair<short, Cast>> casts = {
      {1, [](CEnt* e) { return castPnt(e) != nullptr; }},
      {2, [](CEnt* e) { return castLine(e) != nullptr; }},
      {3, [](CEnt* e) { return castCircle(e) != nullptr; }},
      {4, [](CEnt* e) { return castArc(e) != nullptr; }},
      {5, [](CEnt* e) { return castPolyline(e) != nullptr; }},
      {6, [](CEnt* e) { return castText(e) != nullptr; }},
      {7, [](CEnt* e) { return castAttdef(e) != nullptr; }},
      {9, [](CEnt* e) { return castAttrib(e) != nullptr; }},
      {10, [](CEnt* e) { return castHatch(e) != nullptr; }},
      {11, [](CEnt* e) { return cast3DFace(e) != nullptr; }},
  };
  for (const auto& ent : ents) {
    for (const auto& [kind, cast] : casts) {
      // Comparing the two truth values checks both directions: the matching cast succeeds and the
      // other nine return null. In particular castText must refuse attributes and attribute
      // definitions, although the inheriting visitor below treats them as texts.
      EXPECT_EQ(cast(ent.get()), ent->getType() == kind)
          << "kind " << ent->getType() << " cast " << kind;
    }
    EXPECT_EQ(ent->getEntInsert(), nullptr);
  }
  EXPECT_EQ(castPnt(ents[0].get()), ents[0].get());
  EXPECT_EQ(castAttdef(ents[6].get()), ents[6].get());
  EXPECT_EQ(castText(nullptr), nullptr);
}

// One getter object serves several calls, so it must clear its result first. Otherwise the line
// would return the point found before.
TEST_F(AllKinds, GetterResetsBetweenCalls) {
  CGetPntVisitor getter;
  EXPECT_EQ(getter.getPnt(ents[0].get()), ents[0].get());
  EXPECT_EQ(getter.getPnt(ents[1].get()), nullptr);
}

TEST_F(AllKinds, InheritVisitorForwardsAlongTheHierarchy) {
  // A kind that the visitor does not handle is passed on to its base kind. The using declaration
  // keeps the other visit overloads visible, which the override would otherwise hide.
  struct Texts : IEntInheritVisitor {
    using IEntInheritVisitor::visit;
    void visit(CEntText&) override { ++texts; }
    int texts = 0;
  } texts;
  struct Any : IEntInheritVisitor {
    using IEntInheritVisitor::visit;
    void visit(CEnt&) override { ++all; }
    int all = 0;
  } any;
  for (const auto& ent : ents) {
    ent->accept(texts);
    ent->accept(any);
  }
  // The three are the text, the attribute definition and the attribute.
  EXPECT_EQ(texts.texts, 3);
  // All nine kinds end at the CEnt overload when nothing more specific is overridden.
  EXPECT_EQ(any.all, static_cast<int>(ents.size()));
}

}  // namespace
