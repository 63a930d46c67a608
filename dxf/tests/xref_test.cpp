// Tests of external references: counts, dependent names, unload, deletion.

#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CStyle.h>

#include <memory>

#include "BlockFixtures.h"

namespace {

// Exercises external references through their bookkeeping, their dependent layers and linetypes,
// unloading, missing files and name splitting. Each depend list holds one record per reference
// with a count of inserts, while the reference's needed number counts the records that name it.
// The fixture's helpers register a reference with the drawing and build inserts tied to a chosen
// list. An insert enters that list only once it is added to an entity container or its addTbls is
// called, so creating one changes no count.
class XRefTest : public DrawingTest {
 protected:
  CBlockXRef* xref(const char* name) {
    CBlockXRef* made = data->getBlockFactory().createXRef(
        data->getLtypeContinuous(), data->getLtypeByLayer(), data->getLtypeByBlock(),
        data->getLayer0(), name, "site.dxf", PNT_3D(0, 0, 0), 4);
    data->getBlockXRefTable().add(made);
    return made;
  }
  CEntInsertXRef* insertOf(CBlockXRef* reference, CBlockXRefDepend& depend) {
    return factory().createEntInsertXRef(handles(), layer0(), continuous(), 256, depend, reference,
                                         PNT_3D(0, 0, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0);
  }
};

// Needed counts lists, not inserts: two inserts in the drawing and one in OTHER give needed 2 but
// 3 entities.
TEST_F(XRefTest, NeededCountsListsAndRecordsCountInserts) {
  CBlockXRef* site = xref("SITE");
  CBlockXRef* other = xref("OTHER");
  CEntInsertXRef* first = insertOf(site, data->getDepend());
  CEntInsertXRef* second = insertOf(site, data->getDepend());
  data->getEntTable().add(first);
  data->getEntTable().add(second);
  other->add(insertOf(site, other->getDepend()));
  EXPECT_EQ(site->getNeeded(), 2);
  ASSERT_EQ(data->getDepend().getDependList().size(), 1u);
  EXPECT_EQ(data->getDepend().getDependList()[0]->count, 2);
  EXPECT_EQ(site->getEntities(), 3);

  data->getEntTable().remove(first);
  // One of the drawing's two inserts remains, so its record stays with count 1 and needed does not
  // move. Only the last removal drops the record and lowers needed.
  EXPECT_EQ(site->getNeeded(), 2);
  EXPECT_EQ(data->getDepend().getDependList()[0]->count, 1);
  data->getEntTable().remove(second);
  EXPECT_TRUE(data->getDepend().getDependList().empty());
  EXPECT_EQ(site->getNeeded(), 1);
  // Once removed, the inserts no longer belong to the table, so the test has to delete them
  // itself.
  delete first;
  delete second;

  // A reference without a record is left alone.
  data->getDepend().dec(site);
  EXPECT_EQ(site->getNeeded(), 1);
}

TEST_F(XRefTest, ZeroDropsEveryRecord) {
  CBlockXRef* a = xref("A");
  CBlockXRef* b = xref("B");
  CBlockXRefDepend depend;
  depend.add(a);
  depend.add(a);
  depend.add(b);
  EXPECT_EQ(a->getNeeded(), 1);
  // A's record has count 2, yet a single zero takes its needed from 1 to 0: the record goes whole,
  // whatever its count.
  depend.zero();
  EXPECT_TRUE(depend.getDependList().empty());
  EXPECT_EQ(a->getNeeded(), 0);
  EXPECT_EQ(b->getNeeded(), 0);
}

TEST_F(XRefTest, DependentItemsCarryTheFullNameAndTheFlagRule) {
  CBlockXRef* site = xref("SITE");
  CLayer* wall = data->getLayerFactory().createXRef(*site, "WALL", continuous(), 3, 0);
  CLtype* dash = data->getLtypeFactory().createXRef(*site, "DASH", "d", 2, nullptr, 0);
  EXPECT_EQ(wall->getFlags(), 0);
  // The factory returns the base type, so the cast is unchecked and relies on createXRef having
  // made the dependent kind.
  site->add(static_cast<CLayerXRef*>(wall));
  site->add(static_cast<CLtypeXRef*>(dash));
  EXPECT_EQ(wall->getFullName(), String("SITE|WALL"));
  EXPECT_EQ(wall->getName(), String("WALL"));
  EXPECT_EQ(dash->getFullName(), String("SITE|DASH"));
  EXPECT_TRUE(wall->isXRef());
  EXPECT_FALSE(wall->is0());
  EXPECT_TRUE(dash->isXRef());
  // The full name does not follow a later rename of the reference.
  site->setName("RENAMED");
  EXPECT_EQ(wall->getFullName(), String("SITE|WALL"));

  // Setting flags adds 16 and drops 32 here: 1 becomes 17, and 33 also becomes 17.
  wall->setFlags(1);
  EXPECT_EQ(wall->getFlags(), 1 | 16);
  wall->setFlags(1 | 32);
  EXPECT_EQ(wall->getFlags(), 1 | 16);
  // Lookup takes the short name without the reference prefix and ignores case. Layer 0 and BYLAYER
  // resolve to the drawing's own objects, handed over when the reference was created.
  EXPECT_EQ(site->getLayer("wall"), wall);
  EXPECT_EQ(site->getLayer("0"), layer0());
  EXPECT_EQ(site->getLtype("dash"), dash);
  EXPECT_EQ(site->getLtype("BYLAYER"), &data->getLtypeByLayer());
  EXPECT_EQ(continuous()->getLayers(), 2);
}

TEST_F(XRefTest, UnloadEmptiesTheReferenceAndKeepsItsLayers) {
  CBlockXRef* site = xref("SITE");
  CLayer* wall = data->getLayerFactory().createXRef(*site, "WALL", continuous(), 3, 16 | 32);
  site->add(static_cast<CLayerXRef*>(wall));
  CLtype* dash = data->getLtypeFactory().createXRef(*site, "DASH", "d", 16 | 32, nullptr, 0);
  site->add(static_cast<CLtypeXRef*>(dash));
  site->add(factory().createEntLine(site->getHandleGestor(), wall, dash, 256,
                                    LINE_3D(0, 0, 0, 1, 1, 0), 0));
  CBlock* inner = data->getBlockFactory().create("INNER", 0);
  site->add(inner);
  site->add(data->getStyleFactory().create("ROMAN", nullptr, 0, 1, 0, 2.5, 0));
  EXPECT_EQ(wall->getEntities(), 1);
  EXPECT_EQ((*site)[0]->getHandle(), 0);

  // Unloading removes the entities and nested blocks, so pointers to them must not be used
  // afterwards. The layer object survives, with its entity count back at 0 and its flags reduced
  // from 48 to 16.
  site->unload();
  EXPECT_EQ(site->size(), 0);
  EXPECT_EQ(site->getBlockTable().size(), 0);
  EXPECT_EQ(site->getStatus(), 1);
  EXPECT_EQ(site->getFlags() & 32, 0);
  EXPECT_EQ(wall->getEntities(), 0);
  ASSERT_EQ(site->getLayer("WALL"), wall);
  EXPECT_EQ(wall->getFlags(), 16);
  EXPECT_EQ(site->getLtype("DASH")->getFlags(), 16);
  // The one style left is the standard one, so ROMAN went with the contents.
  ASSERT_EQ(site->getStyleTable().size(), 1);
  EXPECT_NE(site->getStyleTable().getStyleStandard(), nullptr);
}

TEST_F(XRefTest, ReferencesWithoutTheirFileKeepTheirPath) {
  CBlockXRef* site = xref("SITE");
  EXPECT_TRUE(site->initialized());
  EXPECT_TRUE(site->isXRef());
  // This relies on site.dxf not being found when the test runs; the failed load throws and also
  // leaves status 3.
  EXPECT_THROW(site->load(*data), CFileDXFIParser::FileDXFException);
  EXPECT_EQ(site->getStatus(), 3);
  site->setPath(*data, "other.dxf");
  EXPECT_EQ(site->getPath(), String("other.dxf"));

  // The short overload gives no path, base point or flags, so the reference can sit in the table
  // but stays uninitialized until init supplies them.
  CBlockXRef* bare =
      data->getBlockFactory().createXRef(data->getLtypeContinuous(), data->getLtypeByLayer(),
                                         data->getLtypeByBlock(), data->getLayer0(), "BARE");
  data->getBlockXRefTable().add(bare);
  EXPECT_FALSE(bare->initialized());
  EXPECT_EQ(bare->getStatus(), 1);
  data->getBlockFactory().init(*bare, "bare.dxf", PNT_3D(1, 2, 3), 4 | 32);
  EXPECT_TRUE(bare->initialized());
  EXPECT_EQ(bare->getPnt(), PNT_3D(1, 2, 3));
  EXPECT_EQ(bare->getFlags(), 4 | 32);
  EXPECT_EQ(data->getBlockXRefTable().get("bare"), bare);
}

// A and B insert each other, so whichever goes first is still named by an insert in the other. A
// has needed 2, from the lists of B and the drawing; B has 1, from A's list. The deletion itself
// comes after the body, when the fixture releases the drawing.
TEST_F(XRefTest, DeletingTheDrawingWithNestedReferencesTouchesNothingFreed) {
  // B is nested in A; A goes first in the table, so deleting A before B
  // is unloaded would be fine, but B first would not.
  CBlockXRef* b = xref("B");
  CBlockXRef* a = xref("A");
  a->add(insertOf(b, a->getDepend()));
  b->add(insertOf(a, b->getDepend()));
  data->getEntTable().add(insertOf(a, data->getDepend()));
  EXPECT_EQ(a->getNeeded(), 2);
  EXPECT_EQ(b->getNeeded(), 1);
}

TEST_F(XRefTest, InsertCopiesCountInTheSameList) {
  CBlockXRef* site = xref("SITE");
  std::unique_ptr<CEntInsertXRef> first(insertOf(site, data->getDepend()));
  std::unique_ptr<CEnt> clone(
      factory().clone(handles(), data->getBlockFactory(), blocks(), *first));
  std::unique_ptr<CEntInsertXRef> copy(factory().createEntInsertXRef(handles(), *first));
  EXPECT_EQ(copy->getBlock(), site);
  EXPECT_EQ(&copy->getDepend(), &data->getDepend());
  // These inserts are in no entity table, so the test registers them by hand. The original never
  // is, which is why the count is 2 and not 3.
  clone->addTbls(handles());
  copy->addTbls(handles());
  EXPECT_EQ(site->getNeeded(), 1);
  EXPECT_EQ(data->getDepend().getDependList()[0]->count, 2);
  // The registrations are taken back while the inserts still exist, before the unique pointers
  // delete them.
  clone->removeTbls(handles());
  copy->removeTbls(handles());
  EXPECT_EQ(site->getNeeded(), 0);
}

// A split needs text on both sides of the first bar; later bars stay in the item, so A|B|C gives A
// and B|C.
TEST(ScomposeName, SplitsAtTheFirstBar) {
  struct Case {
    const char* full;
    bool split;
    const char* reference;
    const char* item;
  };
  const Case cases[] = {
      {"SITE|WALL", true, "SITE", "WALL"}, {"A|B|C", true, "A", "B|C"}, {"|WALL", false, "r", "i"},
      {"SITE|", false, "r", "i"},          {"WALL", false, "r", "i"},   {"|", false, "r", "i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    // The starting values r and i show that a failed split leaves both outputs untouched.
    String reference("r");
    String item("i");
    EXPECT_EQ(scomposeName(c.full, reference, item), c.split);
    EXPECT_EQ(reference, String(c.reference));
    EXPECT_EQ(item, String(c.item));
  }
}

}  // namespace
