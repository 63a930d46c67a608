// Tests of loading external references: layers, reloads, nesting, paths.

#include <gtest/gtest.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CFileDXFIXRefSemantor.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/CLayer.h>
#include <vlaxcore/CStyle.h>

#include <string>

#include "XRefFixtures.h"

namespace {

// Pairs given line by line, as strings.
std::string dxf(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part + "\n";
  return text;
}

// A BLOCKS section defining a resolved (flag 32) reference.
std::string xrefBlock(const std::string& name, const std::string& path) {
  // 36 is 4, an external reference, plus 32, resolved. reference() below makes its blocks with 4
  // alone, and they stay empty until they are loaded.
  return dxf({"0",  "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", name, "70",     "36", "1",
              path, "10",      "0", "20",     "0", "30",    "0", "0",  "ENDBLK", "0",  "ENDSEC"});
}

std::string insertOf(const std::string& name) {
  return dxf({"0", "INSERT", "8", "0", "2", name, "10", "0", "20", "0"});
}

std::string entitiesText(const std::string& body) {
  // Ends with eof(), so this text has to come last, after any tables or blocks.
  return dxf({"0", "SECTION", "2", "ENTITIES"}) + body + dxf({"0", "ENDSEC"}) + eof();
}

// A layer WALL of the colour, a style NOTE, a line on WALL and a point on 0.
std::string wallFile(const std::string& color, int points = 1) {
  // The line comes first, so it is entity 0 of a loaded reference and the points follow. The file
  // gives 1 + points entities, 2 by default.
  std::string body = dxf({"0", "LINE", "8", "WALL", "10", "0", "20", "0", "11", "1", "21", "1"});
  for (int i = 0; i < points; ++i) body += dxf({"0", "POINT", "8", "0", "10", "5", "20", "5"});
  return dxfTables(dxf({"0", "TABLE", "2", "LAYER", "70", "1", "0", "LAYER", "2", "WALL", "70", "0",
                        "62", color, "6", "CONTINUOUS", "0", "ENDTAB"}) +
                   dxfTable("STYLE", {"0", "STYLE", "2", "NOTE", "70", "0", "40", "0", "41", "1",
                                      "42", "2.5", "50", "0", "3", "txt"})) +
         entitiesText(body);
}

// Loads references from real files written into `dir`. reference() registers an empty reference in
// the drawing; loadRef(), setPath() and loadFile() each run one operation and turn a
// FileDXFException into its code, keeping the exception in `failure` for tests that check the file
// name in it. Other exceptions pass through and fail the test. The statuses expected here are 2
// after a good load, 1 after one that broke off and 3 when the file was not found.
class XRefLoadTest : public DxfTest {
 protected:
  CBlockXRef* reference(const char* name, const std::string& path) {
    CBlockXRef* made = data->getBlockFactory().createXRef(
        data->getLtypeContinuous(), data->getLtypeByLayer(), data->getLtypeByBlock(),
        data->getLayer0(), name, path.c_str(), PNT_3D(0, 0, 0), 4);
    data->getBlockXRefTable().add(made);
    return made;
  }
  // Loads the reference; the failure code, 0 on success.
  long loadRef(CBlockXRef* xref) {
    try {
      xref->load(*data);
    } catch (CFileDXFIParser::FileDXFException& e) {
      failure = e;
      return e.getCode();
    }
    return 0;
  }
  long setPath(CBlockXRef* xref, const std::string& path) {
    try {
      xref->setPath(*data, path.c_str());
    } catch (CFileDXFIParser::FileDXFException& e) {
      failure = e;
      return e.getCode();
    }
    return 0;
  }
  // Loads a drawing file from the directory.
  long loadFile(const std::string& path) {
    // Mode 1 opens for reading; the saving test below uses 2 for writing.
    CFileStdLib file(path.c_str(), 1);
    try {
      loadDXF(*data, file);
    } catch (CFileDXFIParser::FileDXFException& e) {
      failure = e;
      return e.getCode();
    }
    return 0;
  }

  TempDir dir;
};

TEST_F(XRefLoadTest, LoadMakesDependentLayersAndSharesLayer0) {
  CBlockXRef* ref = reference("REF", dir.write("ref.dxf", wallFile("3")));
  // Set before loading, to show that the reference's entities on layer 0 share the drawing's layer
  // without changing it.
  data->getLayer0().setColor(6);
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(ref->getStatus(), 2);
  EXPECT_NE(ref->getFlags() & 32, 0);
  CLayer* wall = ref->getLayer("WALL");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->getFullName(), String("REF|WALL"));
  // 48 is 16, dependent on an external reference, plus 32, resolved.
  EXPECT_EQ(wall->getFlags() & 48, 48);
  EXPECT_EQ(wall->getColor(), 3);
  // The dependent layer is reached through the reference; its short name must not appear among the
  // drawing's own layers.
  EXPECT_EQ(data->getLayerTable().get("WALL"), nullptr);
  ASSERT_EQ(ref->size(), 2);
  EXPECT_EQ((*ref)[0]->getLayer(), wall);
  EXPECT_EQ((*ref)[1]->getLayer(), &data->getLayer0());
  EXPECT_EQ((*ref)[0]->getHandle(), 0);
  EXPECT_EQ(data->getLayer0().getColor(), 6);
  EXPECT_NE(ref->getStyle("NOTE"), nullptr);
  EXPECT_EQ(data->getStyleTable().get("NOTE"), nullptr);
}

TEST_F(XRefLoadTest, ReloadReplacesContentAndKeepsTheLayers) {
  const std::string path = dir.write("ref.dxf", wallFile("3"));
  CBlockXRef* ref = reference("REF", path);
  ASSERT_EQ(loadRef(ref), 0);
  CLayer* wall = ref->getLayer("WALL");
  // The new version has three points and another layer colour. The content follows the file, 1 + 3
  // entities, while the layer object and its colour 3 stay, so pointers to the layer survive a
  // reload.
  dir.write("ref.dxf", wallFile("5", 3));
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(ref->size(), 4);
  EXPECT_EQ(ref->getLayer("WALL"), wall);
  EXPECT_EQ(wall->getColor(), 3);
  EXPECT_EQ(wall->getFlags() & 48, 48);
  EXPECT_EQ(ref->getStyleTable().size(), 2);  // STANDARD and NOTE, once
  // One line, not two: the entities of the first load are no longer counted once they are
  // replaced.
  EXPECT_EQ(wall->getEntities(), 1);
}

// A failed load leaves what it read; the next load starts from empty.
TEST_F(XRefLoadTest, AFailedLoadThenAGoodOneDoublesNothing) {
  const std::string good = wallFile("3");
  // Cuts the text before the ENDSEC of the entities and adds a LINE whose code 8 has no value.
  // Reading therefore runs off the end when the tables and the first entities have already been
  // taken in.
  const std::string broken = good.substr(0, good.rfind("0\nENDSEC")) + "0\nLINE\n8\n";
  const std::string path = dir.write("ref.dxf", broken);
  CBlockXRef* ref = reference("REF", path);
  EXPECT_EQ(loadRef(ref), DXFFailure::kEndOfFile);
  EXPECT_EQ(ref->getStatus(), 1);
  EXPECT_EQ(ref->getFlags() & 32, 0);
  // WALL was made before the failure and stays, but without the resolved flag, like its reference.
  EXPECT_EQ(ref->getLayer("WALL")->getFlags() & 32, 0);
  dir.write("ref.dxf", good);
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(ref->size(), 2);
  EXPECT_EQ(ref->getStyleTable().size(), 2);
  // This is WALL alone; layer 0 belongs to the drawing and is not counted here.
  EXPECT_EQ(ref->getLayerTable().size(), 1);
}

TEST_F(XRefLoadTest, MissingFileGivesStatus3UntilALoadFindsOne) {
  const std::string missing = dir.file("none.dxf");
  CBlockXRef* ref = reference("REF", missing);
  EXPECT_EQ(loadRef(ref), DXFFailure::kFileNotFound);
  EXPECT_EQ(failure.getName(), String(missing.c_str()));
  EXPECT_EQ(ref->getStatus(), 3);
  const std::string path = dir.write("ref.dxf", wallFile("3"));
  // A reference that is not loaded just takes the new path. Nothing is read, so the status stays 3
  // until load() is called.
  EXPECT_EQ(setPath(ref, path), 0);
  EXPECT_EQ(ref->getStatus(), 3);
  EXPECT_EQ(ref->size(), 0);
  EXPECT_EQ(ref->getPath(), String(path.c_str()));
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(ref->getStatus(), 2);

  // A loaded reference moved to a missing file is unloaded and fails.
  EXPECT_EQ(setPath(ref, missing), 2);
  EXPECT_EQ(ref->getStatus(), 3);
  EXPECT_EQ(ref->size(), 0);
  EXPECT_EQ(ref->getLayer("WALL")->getFlags() & 32, 0);
  // A directory is not a file.
  EXPECT_EQ(setPath(ref, dir.file("")), 0);
  EXPECT_EQ(loadRef(ref), DXFFailure::kFileNotFound);
}

TEST_F(XRefLoadTest, TheStoredPathKeepsItsBackslashes) {
  dir.write("ref.dxf", wallFile("3"));
  std::string stored = dir.file("ref.dxf");
  const auto slash = stored.rfind('/');
  // Turns the last separator into a backslash. Loading must still find the file, while the path
  // kept in the reference stays exactly as given.
  stored[slash] = '\\';
  CBlockXRef* ref = reference("REF", stored);
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(ref->getPath(), String(stored.c_str()));
}

TEST_F(XRefLoadTest, NestedReferenceLoadsIntoTheDrawingCountedOnce) {
  const std::string b = dir.write("b.dxf", wallFile("2"));
  const std::string a =
      dir.write("a.dxf", xrefBlock("B", b) + entitiesText(insertOf("B") + insertOf("B")));
  CBlockXRef* ref = reference("A", a);
  ASSERT_EQ(loadRef(ref), 0);
  // B is defined inside a.dxf but lands in the drawing's table of references, not among A's own
  // blocks, which stay empty.
  CBlockXRef* nested = data->getBlockXRefTable().get("B");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->getStatus(), 2);
  EXPECT_EQ(nested->getPath(), String(b.c_str()));
  // Two inserts of B inside A count as one.
  EXPECT_EQ(nested->getNeeded(), 1);
  ASSERT_EQ(ref->size(), 2);
  EXPECT_EQ((*ref)[0]->getEntInsert()->getBlock(), nested);
  EXPECT_EQ(ref->getBlockTable().size(), 0);

  // Reloading A counts B's inserts afresh.
  ASSERT_EQ(loadRef(ref), 0);
  EXPECT_EQ(nested->getNeeded(), 1);
  ref->unload();
  EXPECT_EQ(nested->getNeeded(), 0);
}

TEST_F(XRefLoadTest, SelfReferencesEndInsteadOfRecursing) {
  const std::string a = dir.file("a.dxf");
  const std::string b = dir.file("b.dxf");
  dir.write("a.dxf", xrefBlock("A", a) + entitiesText(insertOf("A")));
  CBlockXRef* self = reference("A", a);
  // The file defines A again while A is being loaded. It must not be opened a second time, and the
  // insert is the single entity left.
  ASSERT_EQ(loadRef(self), 0);
  EXPECT_EQ(self->getStatus(), 2);
  EXPECT_EQ(self->size(), 1);

  // C loads D, whose file names C again.
  dir.write("c.dxf", xrefBlock("D", b) + entitiesText(insertOf("D")));
  dir.write("b.dxf", xrefBlock("C", dir.file("c.dxf")) + entitiesText(insertOf("C")));
  CBlockXRef* c = reference("C", dir.file("c.dxf"));
  ASSERT_EQ(loadRef(c), 0);
  EXPECT_EQ(c->getStatus(), 2);
  EXPECT_EQ(data->getBlockXRefTable().get("D")->getStatus(), 2);
}

TEST_F(XRefLoadTest, NestingHasALimit) {
  const int depth = 40;
  for (int i = 0; i < depth; ++i) {
    const std::string next = "R" + std::to_string(i + 1);
    dir.write("r" + std::to_string(i) + ".dxf",
              xrefBlock(next, dir.file("r" + std::to_string(i + 1) + ".dxf")) +
                  entitiesText(insertOf(next)));
  }
  // File r0 defines R1, r1 defines R2 and so on up to r39 with R40. This last file exists and
  // nests nothing, so the failure comes from the depth, not from a missing file or a circle.
  dir.write("r" + std::to_string(depth) + ".dxf", wallFile("1"));
  CBlockXRef* first = reference("R0", dir.file("r0.dxf"));
  EXPECT_EQ(loadRef(first), DXFFailure::kSemantorFailure);
  EXPECT_EQ(first->getStatus(), 1);
}

TEST_F(XRefLoadTest, ReferenceFileRefusesNamesOfTheDrawingsReferences) {
  reference("OTHER", dir.file("other.dxf"));
  // A plain block, flags 0, whose name differs from OTHER in case alone. The clash counts although
  // OTHER was never loaded and its file was never written.
  const std::string path = dir.write(
      "ref.dxf",
      dxf({"0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK", "2", "other",  "70", "0",
           "10", "0",       "20", "0",      "30", "0",     "0", "ENDBLK", "0",  "ENDSEC"}) +
          eof());
  CBlockXRef* ref = reference("REF", path);
  EXPECT_EQ(loadRef(ref), DXFFailure::kSemantorFailure);
  EXPECT_EQ(ref->getStatus(), 1);
}

// A drawing's resolved reference loads with the drawing; a missing one ends
// the whole reading with its own file's name.
TEST_F(XRefLoadTest, DrawingLoadsItsResolvedReferences) {
  const std::string ref = dir.write("ref.dxf", wallFile("3"));
  const std::string top =
      dir.write("top.dxf", xrefBlock("REF", ref) + entitiesText(insertOf("REF")));
  ASSERT_EQ(loadFile(top), 0);
  CBlockXRef* loaded = data->getBlockXRefTable().get("REF");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getStatus(), 2);
  EXPECT_EQ(loaded->size(), 2);
  EXPECT_EQ(loaded->getNeeded(), 1);

  const std::string missing = dir.file("gone.dxf");
  // The helpers work on `data`, so a fresh drawing has to be put there before the next load.
  deleteData(data);
  data = CDataFactory().createData();
  EXPECT_EQ(loadFile(dir.write("top2.dxf", xrefBlock("GONE", missing) + eof())),
            DXFFailure::kFileNotFound);
  EXPECT_EQ(failure.getName(), String(missing.c_str()));
  EXPECT_EQ(data->getBlockXRefTable().get("GONE")->getStatus(), 3);
}

// A drawing with a reference is saved, read back with its reference loaded
// again from the same path, and moved to another file.
TEST_F(XRefLoadTest, SavedReferenceIsReloadedAndRepathed) {
  dir.write("ref.dxf", wallFile("3"));
  const std::string other = dir.write("other.dxf", wallFile("4", 3));
  std::string stored = dir.file("ref.dxf");
  stored[stored.rfind('/')] = '\\';
  ASSERT_EQ(loadFile(dir.write("top.dxf", xrefBlock("REF", stored) +
                                              entitiesText(insertOf("REF") + insertOf("REF")))),
            0);
  ASSERT_EQ(data->getBlockXRefTable().get("REF")->getStatus(), 2);

  const std::string saved = dir.file("saved.dxf");
  {
    CFileStdLib file(saved.c_str(), 2);
    SaveDXF(*data, file, 0);
  }
  // Binary mode leaves the line ends as written; the search below needs them on both sides to
  // match the path as a whole line.
  std::ifstream in(saved, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\n" + stored + "\n"), std::string::npos);

  // The new drawing can learn of REF from the saved text alone, so the path with its backslash has
  // to survive both writing and reading.
  deleteData(data);
  data = CDataFactory().createData();
  ASSERT_EQ(loadFile(saved), 0);
  CBlockXRef* ref = data->getBlockXRefTable().get("REF");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->getStatus(), 2);
  EXPECT_EQ(ref->getPath(), String(stored.c_str()));
  EXPECT_EQ(ref->size(), 2);
  // One, although the drawing has two inserts of it.
  EXPECT_EQ(ref->getNeeded(), 1);
  ASSERT_NE(ref->getLayer("WALL"), nullptr);
  EXPECT_EQ(ref->getLayer("WALL")->getColor(), 3);
  EXPECT_EQ(ref->getLayer("WALL")->getFlags() & 48, 48);
  const auto& ents = data->getEntTable().getEntityTbl();
  ASSERT_EQ(ents.size(), 2u);
  EXPECT_EQ(ents.front()->getEntInsert()->getBlock(), ref);

  // The reference is loaded, so it is read again from other.dxf at once, giving 1 + 3 entities.
  // Colour 4 in that file does not replace the 3 of the layer that already exists.
  ASSERT_EQ(setPath(ref, other), 0);
  EXPECT_EQ(ref->getStatus(), 2);
  EXPECT_EQ(ref->getPath(), String(other.c_str()));
  EXPECT_EQ(ref->size(), 4);
  EXPECT_EQ(ref->getLayer("WALL")->getColor(), 3);
}

}  // namespace
