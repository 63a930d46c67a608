// Moving labels, the display options and the label reset.
#include <gmock/gmock.h>
#include <qvr6uglc/CObjBuildMoveScriEtp.h>

#include "Libretto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sposta drags one attribute and ends the run. Offset and Attributo then tell two results apart:
// the shift stored in the element and the place of the drawn text. The first must carry the second
// through a redraw, so the tests draw again before they compare places.
class Etichette : public Libretto {
 protected:
  // A refused pick leaves the move running: it is then ended by escape.
  void Sposta(int id, int k, double dx, double dy, bool accettato = true) {
    (new CObjBuildMoveScriEtp(eng, lib, dis))->Esegui();
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20184>");
    utente.moveAttribute(id, k, dx, dy);
    EXPECT_EQ(eng.IsOperationRunning(), !accettato);
    utente.escape();
  }
  // Where attribute k of an element's drawing lies.
  std::pair<double, double> Attributo(const CEgn* e, int k) const {
    double x = 0, y = 0, z;
    std::string t;
    eng.GetValAttrib(eng.GetAttribNo(IdDi(e), k), x, y, z, t);
    return {x, y};
  }
  // The pairs come in the order S1, S2, S3, which is not the attribute order: attribute 0 lands in
  // the second pair, 1 in the first and 2 in the third.
  static std::vector<float> Offset(const CEgn& e) {
    return {e.GetShiftS1x(), e.GetShiftS1y(), e.GetShiftS2x(),
            e.GetShiftS2y(), e.GetShiftS3x(), e.GetShiftS3y()};
  }
};

TEST_F(Etichette, DraggingATextMovesItsOffsetAndARedrawKeepsIt) {
  // Starting from 0.25 shows that a drag is added to the offset and does not replace it: 0.25 + 2
  // = 2.25.
  PA->SetShiftS1x(0.25f);
  // Attribute 1 of the point moves S1, attribute 0 of the station S2,
  // attribute 2 of the orientation point S3.
  Sposta(IdDi(PA), 1, 2, -1);
  EXPECT_THAT(Offset(*PA), ElementsAre(2.25f, -1.0f, 0, 0, 0, 0));
  EXPECT_TRUE(lib.OpzLibCmp.ShiftMod);
  EXPECT_TRUE(lib.IsModified());
  EXPECT_EQ(eng.GetScreenLog().back(), "help-no-oper");
  Sposta(IdDi(S1), 0, -0.5, 3);
  EXPECT_THAT(Offset(*S1), ElementsAre(0, 0, -0.5f, 3.0f, 0, 0));
  Sposta(IdDi(O2), 2, 1, 1);
  EXPECT_THAT(Offset(*O2), ElementsAre(0, 0, 0, 0, 1.0f, 1.0f));
  // Drawing from nothing proves that the places come from the stored offsets: P-A's text lies at
  // 110 + 2.25 = 112.25 and 200 - 1 = 199. These numbers are exact in float and double, so they
  // can be compared for equality.
  dis.AnnullaTutto();
  dis.CreaTutto(false, false);
  EXPECT_EQ(Attributo(PA, 1), std::make_pair(112.25, 199.0));
  EXPECT_EQ(Attributo(S1, 0), std::make_pair(99.5, 203.0));
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

TEST_F(Etichette, MissingAttributesAndOtherEntitiesChangeNothing) {
  // A point drawn with one attribute only.
  CBloccoPuntoConNome nomi(eng);
  const int id = nomi.CreaInserimentoBlocco(eng.GetLayer0(), eng.GetLineTypeByLayer(), 256, 110,
                                            200, 0, "P-A", 1.0);
  eng.AddEntToList(id);
  eng.SetUserTypeOfEnt(id, 2);
  // The cast stores the base pointer, the type through which IdDi compares user data.
  eng.SetUserDataOfEnt(id, static_cast<CEgn*>(PA));
  Sposta(id, 0, 1, 1);
  EXPECT_THAT(Offset(*PA), ElementsAre(0, 0, 1.0f, 1.0f, 0, 0));
  // A drawing entity of kind 0, and one whose element is gone.
  lib.SetModifiedFlag(false);
  eng.SetUserTypeOfEnt(id, 0);
  Sposta(id, 0, 1, 1, false);
  const int idD = IdDi(PD);
  lib.DelPunAt(1, 0, 0);
  Sposta(idD, 0, 1, 1, false);
  EXPECT_THAT(Offset(*PA), ElementsAre(0, 0, 1.0f, 1.0f, 0, 0));
  EXPECT_FALSE(lib.IsModified());
}

TEST_F(Etichette, DisplayOptionsRedrawTheBookOnlyWhenConfirmed) {
  const std::size_t voci = dis.GetRegistro().size();
  // The fixture left no answer, so the dialog counts as cancelled: it opens once and nothing is
  // redrawn or marked.
  EXPECT_FALSE(FModOpzEtpDispl(eng, lib, dis, 2));
  EXPECT_EQ(GetNoChiamateDlgOpzEgnDispl(), 1);
  EXPECT_EQ(dis.GetRegistro().size(), voci);
  EXPECT_FALSE(lib.IsModified());
  SetRispDlgOpzEgnDispl([](COpzListDisEgn& o) {
    // Option set 0 is the one GetOpzSta returns below.
    o.GetOpz(0)->VisNome = 0;
    return true;
  });
  EXPECT_TRUE(FModOpzEtpDispl(eng, lib, dis, 2));
  EXPECT_EQ(lib.OpzListDisEtp.GetOpzSta().VisNome, 0);
  // Counting from voci isolates the entries of this call, which must be exactly these two.
  EXPECT_THAT(
      std::vector<std::string>(dis.GetRegistro().begin() + long(voci), dis.GetRegistro().end()),
      ElementsAre("CDisLibCmp::AnnullaTutto", "CDisLibCmp::CreaTutto(0, 0)"));
  EXPECT_EQ(eng.GetScreenLog().back(), "RedrawAllView");
  EXPECT_TRUE(lib.IsModified());
  EXPECT_NE(IdDi(PA), 0);
  EXPECT_THAT(libro.ricevute, IsEmpty());
}

TEST_F(Etichette, ResetPutsEveryLabelBackAndRedraws) {
  // The three drags take one element of each kind and a different offset pair each time: the
  // second for P-D, the first for the station, the third for O1.
  Sposta(IdDi(PD), 0, 4, 4);
  Sposta(IdDi(S2), 1, 4, 4);
  Sposta(IdDi(O1), 2, 4, 4);
  lib.SetModifiedFlag(false);
  FRipristScriEtp(eng, lib, dis, 0);
  for (const CEgn* e : {static_cast<CEgn*>(PD), static_cast<CEgn*>(S2), static_cast<CEgn*>(O1)}) {
    EXPECT_THAT(Offset(*e), ElementsAre(0, 0, 0, 0, 0, 0));
    // With a zero offset, attribute 0 lies on the element's own coordinates.
    EXPECT_EQ(Attributo(e, 0), std::make_pair(e->GetCoordX(), e->GetCoordY()));
  }
  EXPECT_FALSE(lib.OpzLibCmp.ShiftMod);
  EXPECT_TRUE(lib.IsModified());
  const auto& reg = dis.GetRegistro();
  EXPECT_THAT(std::vector<std::string>(reg.end() - 2, reg.end()),
              ElementsAre("CDisLibCmp::DelAllEtp", "CDisLibCmp::AddAllEtp(0, 0)"));
  EXPECT_EQ(eng.GetScreenLog().back(), "RedrawAllView");
}

TEST(FRipristScriEtp, OnAnEmptyBookStillClearsMarksAndRedraws) {
  CVlaxEng eng;
  CLibCmp lib;
  CDisLibCmp dis(lib, eng);
  // The mark is set by hand, as there is no element to drag; clearing it must not depend on
  // finding one.
  lib.OpzLibCmp.ShiftMod = true;
  FRipristScriEtp(eng, lib, dis, 7);
  EXPECT_FALSE(lib.OpzLibCmp.ShiftMod);
  EXPECT_TRUE(lib.IsModified());
  EXPECT_EQ(eng.GetScreenLog().back(), "RedrawAllView");
}

}  // namespace
