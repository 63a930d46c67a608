// Editing drawn points.
#include <fpstream/Quota.h>
#include <gmock/gmock.h>
#include <qvr6uglc/CObjBuildModPunTopog.h>

#include "Libretto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Modifica : public Libretto {
 protected:
  // The dialog answers these values.
  void Risposta(double prisma, double dist, double zenit, double oriz) {
    SetRispDlgModPunTopog([=](TDatiModPunTopog& d) {
      d.Nome = "P-A2";
      d.Code = "GR2";
      d.AltPri = prisma;
      d.Dato0 = dist;
      d.Dato1 = zenit;
      d.Dato2 = oriz;
      return true;
    });
  }
  void ModificaPA() {
    (new CObjBuildModPunTopog(eng, lib, dis))->Esegui();
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20180>");
    utente.pick(IdDi(PA));
  }
};

TEST_F(Modifica, RecomputesThePointFromItsStationByTheBookMode) {
  // S1 at (100, 200, 10), instrument 1.5, orientation 0; an observation of
  // 10 m due east (100 gon).
  const struct {
    bool is3D;
    int16_t elab;
    double altStr;  // S1's instrument height
    double prisma, zenit;
    // Stored prism height and zenith; the coordinates (z: 0 undefined).
    double prismaSalvato, zenitSalvato, x, y, z;
  } casi[] = {
      // 2D: prism 0 and zenith 100 whatever was entered.
      {false, 1, 1.5, 1.5, 95, 0, 100, 110, 200, 0},
      // 3D, elaboration 3: the height from the height difference.
      {true, 3, 1.5, 1.5, 100, 1.5, 100, 110, 200, 10},
      // Elaboration 1 without a height difference still places the point.
      {true, 1, 1.7e200, 1.5, 100, 1.5, 100, 110, 200, 0},
      // Elaboration 0 without a height difference leaves it cleared.
      {true, 0, 1.7e200, 1.5, 100, 1.5, 100, 0, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.elab) + (c.is3D ? " 3D" : " 2D"));
    DglcAzzera();
    libro.ricevute.clear();
    lib.SetModifiedFlag(false);
    lib.OpzLibCmp.File2Do3D = c.is3D;
    lib.OpzLibCmp.CdElab = c.elab;
    S1->SetAltStr(c.altStr);
    Risposta(c.prisma, 10, c.zenit, 100);
    PA->SetCodeEgn(16);
    const int prima = IdDi(PA);
    ModificaPA();
    const auto dlg = Chiamate("FDlgModPunTopog");
    ASSERT_EQ(dlg.size(), 1u);
    EXPECT_EQ(dlg[0].Valori.back(), c.is3D ? 1.0 : 0.0);
    EXPECT_EQ(PA->GetNome(), "P-A2");
    EXPECT_EQ(PA->GetCode(), "GR2");
    // The code bits come again from the code's text.
    EXPECT_EQ(PA->GetCodeEgn(), 0u);
    EXPECT_EQ(PA->GetAltPri(), c.prismaSalvato);
    EXPECT_EQ(PA->GetDato1(), c.zenitSalvato);
    if (c.x == 0) {
      EXPECT_FALSE(QuotaDefinita(PA->GetCoordX()));
      EXPECT_FALSE(PA->EstValidoXY());
    } else {
      EXPECT_NEAR(PA->GetCoordX(), c.x, 1e-6);
      EXPECT_NEAR(PA->GetCoordY(), c.y, 1e-6);
      EXPECT_TRUE(PA->EstValidoXY());
    }
    if (c.z == 0)
      EXPECT_FALSE(QuotaDefinita(PA->GetCoordZ()));
    else
      EXPECT_NEAR(PA->GetCoordZ(), c.z, 1e-6);
    // Drawn anew where the point now is; the old entity is gone.
    EXPECT_EQ(eng.GetUserTypeOfEnt(prima), 0);
    if (c.x != 0) {
      int blocco;
      double x, y, z;
      ASSERT_TRUE(eng.GetValInsert(IdDi(PA), blocco, x, y, z));
      EXPECT_NEAR(x, c.x, 1e-6);
    }
    ASSERT_EQ(libro.ricevute.size(), 1u);
    EXPECT_EQ(libro.ricevute[0].codice, 1);
    EXPECT_TRUE(lib.IsModified());
    EXPECT_EQ(eng.GetScreenLog().back(), "help <20181>");
    utente.escape();
    if (c.x == 0) {
      // Not drawn without coordinates: put it back for the next case.
      PA->SetCoordX(110);
      PA->SetCoordY(200);
      dis.AddDisSngPunTop(PA);
    }
  }
}

TEST_F(Modifica, AStationWithoutOrientationGivesNoCoordinates) {
  S1->SetAnCoAz(1.7e200);
  Risposta(1.5, 10, 100, 100);
  ModificaPA();
  EXPECT_FALSE(QuotaDefinita(PA->GetCoordX()));
  EXPECT_FALSE(QuotaDefinita(PA->GetCoordY()));
  EXPECT_EQ(libro.ricevute.size(), 1u);
  utente.escape();
}

TEST_F(Modifica, CancellingStopsAndClearsTheSelection) {
  ModificaPA();
  EXPECT_EQ(Chiamate("FDlgModPunTopog").size(), 1u);
  EXPECT_EQ(PA->GetNome(), "P-A");
  EXPECT_EQ(PA->GetCoordX(), 110);
  EXPECT_NE(IdDi(PA), 0);
  EXPECT_THAT(Selezionate(), IsEmpty());
  EXPECT_THAT(libro.ricevute, IsEmpty());
  EXPECT_FALSE(lib.IsModified());
  // The operation goes on with the next pick.
  EXPECT_TRUE(eng.IsOperationRunning());
  utente.pick(IdDi(PB));
  EXPECT_EQ(Chiamate("FDlgModPunTopog").size(), 2u);
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
}

}  // namespace
