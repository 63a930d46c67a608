// Tests that a saved drawing of every entity kind loads back equal.

#include <gtest/gtest.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CBlockXRef.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEnt3DFace.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntHatch.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/DrawingFunctions.h>
#include <vlaxcore/HatchType.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Text3D.h>

#include <string>

#include "DxfFixtures.h"
#include "StringFile.h"

namespace {

// A drawing with every table and entity kind, saved, loaded into a new
// drawing and saved again: both files are the same bytes.
class RoundTripTest : public DxfTest {
 protected:
  // Saves to memory. Returning the text lets two saves be compared byte by byte and the first be
  // fed to reload().
  std::string save(const CData& drawing) {
    StringFile file;
    SaveDXF(drawing, file, 0);
    return file.text;
  }

  // Loads the text into a new drawing (owned by the test).
  CData* reload(const std::string& text) {
    CData* loaded = CDataFactory().createData();
    StringFile file(IFile::kRead);
    // The text has to be in place before loadDXF opens and reads the file.
    file.text = text;
    try {
      loadDXF(*loaded, file);
    } catch (CFileDXFIParser::FileDXFException& e) {
      // Records the failure but does not leave the method, so the caller still gets a drawing to
      // delete. Kind and mask tell which groups were missing when the code is 10.
      ADD_FAILURE() << "code " << e.getCode() << " line " << e.getLine() << " kind " << e.getKind()
                    << " mask " << e.getMask();
    }
    return loaded;
  }

  IHandleGestor& handles() { return data->getHandleGestor(); }
  CEntFactory& factory() { return data->getEntFactory(); }
  CLtype* byLayer() { return &data->getLtypeByLayer(); }

  // Makes a polyline that is not yet in any table, so that the caller can still curve it before
  // adding it. The polyline and each vertex draw their handles from the same gestor.
  CEntPolyline* polyline(CLayer* layer, short flags, std::initializer_list<PNT_3D> points) {
    CEntPolyline* p =
        factory().createEntPolyline(handles(), layer, byLayer(), 256, flags, 0.0, 0, 0);
    for (const PNT_3D& point : points) p->addVertex(factory().createVertex(handles(), point, 0));
    return p;
  }

  // The order follows the references: linetypes before the layers that use them, the external
  // reference before its layer, block B before C, and both before their inserts. An ASSERT that
  // fails here ends only build(), not the test that called it.
  void build() {
    // Positive lengths are dashes, negative ones gaps, and zero is a dot.
    const double dashes[] = {5.0, -2.5, 0.0, -2.5};
    CLtype* dashed = data->getLtypeFactory().create("DASHDOT", "_ . _", 0, dashes, 4);
    data->getLtypeTable().add(dashed);
    CLayer* walls = data->getLayerFactory().create("Muri", dashed, 3, 0);
    data->getLayerTable().add(walls);
    data->getLayerTable().add(data->getLayerFactory().create("Spento", dashed, 5, 128 | 1));
    // The oblique angle is 0.2 taken to degrees and back. The degree constant is cut short, so the
    // two factors multiply to slightly less than 1, by about 2 parts in 10^13. The style starts
    // with a value that has already been through this conversion.
    CStyle* romans = data->getStyleFactory().create(
        "Corsivo", font("romans"), 0.0, 0.8, 0.2 * 0.01745329251994 * 57.29577951308233, 3.0, 0);
    data->getStyleTable().add(romans);
    data->getVars().setCurLayer(walls);
    data->getVars().setAngClockWise(true);

    // External reference with a layer of its own.
    CBlockXRef* xref = data->getBlockFactory().createXRef(
        data->getLtypeContinuous(), data->getLtypeByLayer(), data->getLtypeByBlock(),
        data->getLayer0(), "Rilievo", "rilievo.dxf", PNT_3D(1, 2, 0), 4);
    data->getBlockXRefTable().add(xref);
    // The layer goes into the reference's own table under its short name. Flag 16 marks it as
    // dependent, and the factory returns the base type, hence the cast.
    xref->add(static_cast<CLayerXRef*>(
        data->getLayerFactory().createXRef(*xref, "Punti", &data->getLtypeContinuous(), 2, 16)));
    // Looked up again by name, to be used below for a point that lies on a layer of the reference.
    CLayer* xrefLayer = xref->getLayer("Punti");
    ASSERT_NE(xrefLayer, nullptr);

    // Block B with an attribute definition; block C inserts B.
    CBlock* b = data->getBlockFactory().create("Pozzetto", PNT_3D(1, 1, 0), 0);
    // The centre equals the base point of the block.
    b->add(factory().createEntCircle(handles(), walls, byLayer(), 256, CIRCLE_3D(1, 1, 0, 0.5), 0));
    TEXT_3D tag("QUOTA", &data->getStyleTable().getStyleStandard()[0], 1.5, 0.0, 1.0, 0.0, 1.5, 1.0,
                0.0, 0);
    // The pointer is kept because the attribute of the insert further down is made from this
    // definition.
    CEntAttdef* attdef =
        factory().createEntAttdef(handles(), walls, byLayer(), 256, tag, "0.00", "Quota?", 0, 0);
    b->add(attdef);
    data->getBlockTable().add(b);
    CBlock* c = data->getBlockFactory().create("Gruppo", 0);
    c->add(factory().createEntInsert(handles(), &data->getLayer0(), byLayer(), 256, b,
                                     PNT_3D(5, 5, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
    data->getBlockTable().add(c);

    CEntTable& table = data->getEntTable();
    table.add(factory().createEntPnt(handles(), walls, byLayer(), 1, PNT_3D(1, 2, 3), 0));
    table.add(
        factory().createEntLine(handles(), walls, dashed, 256, LINE_3D(0, 0, 0, 10, 5, 1), 0));
    table.add(
        factory().createEntArc(handles(), walls, byLayer(), 256, ARC_3D(0, 0, 0, 2, 0.5, 2.0), 0));
    table.add(factory().createEnt3DFace(handles(), walls, byLayer(), 256, PNT_3D(0, 0, 0),
                                        PNT_3D(1, 0, 0), PNT_3D(1, 1, 0), PNT_3D(0, 1, 1), 5, 0));
    // Its layer is written with the name of the reference in front, so loading has to find it in
    // the table of the reference.
    table.add(factory().createEntPnt(handles(), xrefLayer, byLayer(), 256, PNT_3D(7, 7, 0), 0));
    // Texts: plain, and centred in a style of their own
    table.add(
        factory().createEntText(handles(), walls, byLayer(), 256,
                                TEXT_3D("Stazione 1", &data->getStyleTable().getStyleStandard()[0],
                                        2.5, 0.0, 1.0, 30.0 * 0.01745329251994, 3, 4, 0, 0),
                                0));
    table.add(factory().createEntText(
        handles(), walls, byLayer(), 7,
        TEXT_3D("riga uno", romans, 2.0, 0.0, 0.8, 0.0, 3, 4, 0, TEXT_3D::findJustify(1, 2)), 0));
    // Polylines: closed 2D, 3D, wide, spline-fit and curve-fit.
    table.add(polyline(walls, 1, {PNT_3D(0, 0, 5), PNT_3D(4, 0, 5), PNT_3D(4, 3, 5)}));
    table.add(polyline(walls, 0, {PNT_3D(0, 0, 1), PNT_3D(4, 0, 2), PNT_3D(4, 3, 3)}));
    // One vertex only, the shortest polyline in the drawing.
    table.add(polyline(walls, 0, {PNT_3D(2, 2, 7)}));
    CEntPolyline* spline =
        polyline(walls, 0, {PNT_3D(0, 0, 0), PNT_3D(4, 2, 0), PNT_3D(8, 0, 0), PNT_3D(12, 3, 0)});
    // Curved before it is added to the table, with other type arguments than the polyline below,
    // so that both kinds of generated vertices are saved.
    spline->gener(handles(), factory(), 2, 3, false);
    table.add(spline);
    CEntPolyline* curve = polyline(walls, 1, {PNT_3D(0, 0, 0), PNT_3D(4, 2, 0), PNT_3D(8, 0, 0)});
    curve->gener(handles(), factory(), 4, 0, false);
    table.add(curve);
    // Inserts: with an attribute, scaled, rotated, as an array; of C; of
    // the external reference.
    CEntInsert* insert =
        factory().createEntInsert(handles(), walls, byLayer(), 256, b, PNT_3D(10, 20, 0), 2, 2, 1,
                                  30.0 * 0.01745329251994, 2, 3, 4.5, 6.5, 0);
    // The only attribute in the drawing; the test below finds this insert by it.
    insert->add(factory().createEntAttrib(handles(), "12.34", *attdef, *insert, 0));
    table.add(insert);
    table.add(factory().createEntInsert(handles(), walls, byLayer(), 256, c, PNT_3D(0, 0, 0), 1, 1,
                                        1, 0, 1, 1, 0, 0, 0));
    // A hatch on its pattern block.
    CEntHatch* hatch =
        createEntHatch(*data, *getHatch(1L), 2.0, 0.25,
                       {PNT_3D(0, 0, 0), PNT_3D(20, 0, 0), PNT_3D(20, 10, 0), PNT_3D(0, 10, 0)}, 0);
    ASSERT_NE(hatch, nullptr);
    table.add(hatch);
    table.add(factory().createEntInsertXRef(handles(), walls, byLayer(), 256, data->getDepend(),
                                            xref, PNT_3D(3, 3, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
  }
};

TEST_F(RoundTripTest, SavedDrawingLoadsBackEqual) {
  build();
  const std::string first = save(*data);
  CData* loaded = reload(first);
  const std::string second = save(*loaded);
  // Equal bytes prove that loading loses nothing that was written. They can't show what the first
  // save left out, because both files would lack it alike; the checks below compare the loaded
  // drawing with known values for that reason.
  EXPECT_EQ(first, second);

  // Handles, tables and sub-records came through.
  const auto& original = data->getEntTable().getEntityTbl();
  const auto& read = loaded->getEntTable().getEntityTbl();
  // Has to stop the test, since the loop moves a second iterator along without checking its end.
  ASSERT_EQ(original.size(), read.size());
  auto it = read.begin();
  for (CEnt* ent : original) {
    EXPECT_EQ((*it)->getHandle(), ent->getHandle());
    EXPECT_EQ((*it)->getType(), ent->getType());
    // The layers belong to two different drawings, so names are compared and not pointers. The
    // full name includes the reference for the point on its layer.
    EXPECT_EQ((*it)->getLayer()->getFullName(), ent->getLayer()->getFullName());
    ++it;
  }
  EXPECT_EQ(loaded->getVars().getCurLayer()->getName(), "Muri");
  EXPECT_TRUE(loaded->getVars().isAngClockWise());
  CBlockXRef* xref = loaded->getBlockXRefTable().get("Rilievo");
  ASSERT_NE(xref, nullptr);
  EXPECT_EQ(xref->getPath(), "rilievo.dxf");
  EXPECT_EQ(xref->getPnt(), PNT_3D(1, 2, 0));
  EXPECT_NE(xref->getLayer("Punti"), nullptr);
  CEntInsert* insert = nullptr;
  for (CEnt* ent : read) {
    // Type 8 is tested first, so getEntInsert() is called on inserts only. The other inserts carry
    // no attribute.
    if (ent->getType() == 8 && ent->getEntInsert()->size() == 1) insert = ent->getEntInsert();
  }
  ASSERT_NE(insert, nullptr);
  const CEntAttrib& attrib = (*insert)[0];
  EXPECT_EQ(attrib.getValue(), "12.34");
  EXPECT_EQ(attrib.getTag(), "QUOTA");
  // The text stays in the coordinates of the block, relative to its base point: 1.5 - 1 is 0.5 in
  // x and 1 - 1 is 0 in y. The place, scale and rotation of the insert do not enter, so the height
  // is still 1.5.
  EXPECT_NEAR(attrib.getText().getX(), 0.5, 1e-6);
  EXPECT_NEAR(attrib.getText().getY(), 0.0, 1e-6);
  EXPECT_NEAR(attrib.getText().getContext().getHeight(), 1.5, 1e-6);
  CEntHatch* hatch = nullptr;
  for (CEnt* ent : read) {
    if (castHatch(ent) != nullptr) hatch = castHatch(ent);
  }
  ASSERT_NE(hatch, nullptr);
  // Hatch types are shared between drawings, so the same object is expected and not merely an
  // equal one.
  EXPECT_EQ(&hatch->getHatchType(), getHatch(1L));
  EXPECT_EQ(hatch->getHatchScale(), 2.0);
  EXPECT_NEAR(hatch->getHatchRotate(), 0.25, 1e-6);
  // The boundary was given as four points but counts five. Indexes start at 0, so index 2 is the
  // third corner.
  EXPECT_EQ(hatch->getNoPnts(), 5);
  EXPECT_EQ(hatch->getPnt(2L), PNT_3D(20, 10, 0));
  ASSERT_NE(hatch->getBlock(), nullptr);
  // The hatch must point to the block of the loaded drawing, found there by name, and not to the
  // one it was saved from.
  EXPECT_EQ(hatch->getBlock(), loaded->getBlockTable().get(hatch->getBlock()->getName()));
  EXPECT_GT(hatch->getBlock()->size(), 0);
  // The fixture knows only its own drawing; the one from reload() has to be deleted here.
  deleteData(loaded);
}

// Raw line ends inside a value would break the pairing of codes and values. Saving therefore
// writes a carriage return as ^M and a newline as ^J, and loading leaves these characters as they
// are.
TEST_F(RoundTripTest, LineBreaksInTextsComeBackInCaretForm) {
  data->getEntTable().add(
      factory().createEntText(handles(), &data->getLayer0(), byLayer(), 256,
                              TEXT_3D("a\r\nb", &data->getStyleTable().getStyleStandard()[0], 2.5,
                                      0.0, 1.0, 0.0, 0, 0, 0, 0),
                              0));
  CData* loaded = reload(save(*data));
  ASSERT_EQ(loaded->getEntTable().getEntityTbl().size(), 1u);
  CEntText* text = castText(loaded->getEntTable().getEntityTbl().front());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getText().getContext().getString(), "a^M^Jb");
  deleteData(loaded);
}

}  // namespace
