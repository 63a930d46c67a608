// Deleting drawn points, and the refusals it shares with editing.
#include <gmock/gmock.h>
#include <qvr6uglc/CObjBuildCancPunTopog.h>
#include <qvr6uglc/CObjBuildModPunTopog.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "Libretto.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Avvia starts a deletion on the book and drawing of Libretto; picks then fill the selection, the
// right button asks before deleting it, and escape ends without asking. Results are read back from
// the book's arrays, the entities still drawn, and the recorded dialogs and notifications. Editing
// refuses points by the same conditions in the same order, so one table serves both operations.
class Cancella : public Libretto {
 protected:
  void Avvia() { (new CObjBuildCancPunTopog(eng, lib, dis))->Esegui(); }
};

// The cases set two conditions at once to fix their precedence: bit 4 wins over bit 1, then 1 over
// 2, 2 over 8, 8 over 32, and 32 over the duplicate mark. So code 5 with the mark set expects text
// 0 alone. Bit 16 refuses nothing.
TEST_F(Cancella, RefusesPointsByTheFirstMatchingCode) {
  struct Operazione {
    const char* nome;
    std::function<void()> avvia;
    int testi[6];
    int caption;
    std::function<bool()> accettato;
  };
  const Operazione operazioni[] = {
      {"deletion",
       [&] { (new CObjBuildCancPunTopog(eng, lib, dis))->Esegui(); },
       {20195, 20196, 20197, 20198, 20199, 20200},
       20201,
       [&] { return Selezionate().size() == 1; }},
      {"editing",
       [&] { (new CObjBuildModPunTopog(eng, lib, dis))->Esegui(); },
       {20188, 20189, 20190, 20191, 20192, 20193},
       20194,
       // An accepted pick opens the editing dialog at once.
       [&] { return Chiamate("FDlgModPunTopog").size() == 1; }},
  };
  // Element code and duplicate mark; the index of the expected text, -1 accepted.
  const struct {
    uint32_t codice;
    bool doppio;
    int testo;
  } casi[] = {
      {4 | 1, true, 0}, {1 | 2, false, 1}, {2 | 8, false, 2}, {8 | 32, false, 3},
      {32, true, 4},    {0, true, 5},      {16, false, -1},   {0, false, -1},
  };
  for (const auto& op : operazioni) {
    for (const auto& c : casi) {
      SCOPED_TRACE(std::string(op.nome) + " code " + std::to_string(c.codice));
      DglcAzzera();
      PA->SetCodeEgn(c.codice);
      PA->SetHasPtDup(c.doppio);
      op.avvia();
      // PA is still drawn on later passes because an accepted deletion is ended by escape, and the
      // editing dialog has no answer set, which counts as cancelled.
      ASSERT_TRUE(utente.pick(IdDi(PA)));
      if (c.testo < 0) {
        EXPECT_THAT(Chiamate("DglcMessageBoxOkExclam"), IsEmpty());
        EXPECT_TRUE(op.accettato());
      } else {
        const auto avvisi = Chiamate("DglcMessageBoxOkExclam");
        ASSERT_EQ(avvisi.size(), 1u);
        EXPECT_THAT(avvisi[0].Valori, ElementsAre(op.testi[c.testo], op.caption));
        EXPECT_FALSE(op.accettato());
      }
      utente.escape();
      ASSERT_FALSE(eng.IsOperationRunning());
    }
  }
  EXPECT_EQ(lib.GetPunArSize(0, 0), 2);
}

TEST_F(Cancella, PicksOfStationsOrientationPointsAndDrawingEntitiesAddNothing) {
  // A yes is prepared so that a wrongly accepted pick could not hide behind a refused question;
  // with an empty selection the right button ends without asking.
  SetRispMessageTrasfEnt(true);
  Avvia();
  for (int id : {IdDi(S1), IdDi(O1), PuntoGrafico(1, 2, 3)}) utente.pick(id);
  EXPECT_THAT(Selezionate(), IsEmpty());
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_THAT(Chiamate("DglcMessageTrasfEnt"), IsEmpty());
  EXPECT_THAT(libro.ricevute, IsEmpty());
  EXPECT_FALSE(lib.IsModified());
}

TEST_F(Cancella, AnsweringNoOrEndingOtherwiseDeletesNothing) {
  Avvia();
  utente.pick(IdDi(PA));
  utente.pick(IdDi(PC));
  utente.rightButton();
  // With no answer prepared the question counts as a no. Its values are the text, the caption and
  // the number of selected points, here 2.
  const auto domande = Chiamate("DglcMessageTrasfEnt");
  ASSERT_EQ(domande.size(), 1u);
  EXPECT_THAT(domande[0].Valori, ElementsAre(20208, 20209, 2));
  // Escape instead of the right button, and a yes ready.
  SetRispMessageTrasfEnt(true);
  Avvia();
  utente.pick(IdDi(PA));
  utente.escape();
  EXPECT_EQ(Chiamate("DglcMessageTrasfEnt").size(), 1u);
  EXPECT_EQ(lib.GetPunArSize(0, 0), 2);
  EXPECT_EQ(lib.GetPunArSize(0, 1), 1);
  EXPECT_NE(IdDi(PA), 0);
  EXPECT_THAT(libro.ricevute, IsEmpty());
  EXPECT_THAT(Selezionate(), IsEmpty());
  EXPECT_EQ(eng.GetScreenLog().back(), "help-no-oper");
}

std::string TestoDXF(const CVlaxEng& eng) {
  const std::string nome = ::testing::TempDir() + "cancella" + std::to_string(::getpid()) + ".dxf";
  {
    // The inner block ends the writer's life before the file is read back, so that nothing it
    // still holds is missing from the text.
    CFileStdLib out(String(nome.c_str()), IFile::kWrite);
    SaveDXF(eng.GetData(), out, 0);
  }
  std::ifstream in(nome);
  std::stringstream s;
  s << in.rdbuf();
  std::remove(nome.c_str());
  return s.str();
}

int Conta(const std::string& testo, const std::string& parola) {
  int n = 0;
  // Resuming one character after a hit lets matches share a newline: in "\nS1\nS1\n" the word
  // "\nS1\n" counts twice.
  for (std::size_t p = testo.find(parola); p != std::string::npos; p = testo.find(parola, p + 1))
    ++n;
  return n;
}

TEST_F(Cancella, YesDeletesPointsOfTwoStationsAndTheSavedDrawingShowsIt) {
  const std::string prima = TestoDXF(eng);
  // Nine inserts are 3 stations, 4 points and 2 orientation points; two deleted points leave 7.
  ASSERT_EQ(Conta(prima, "\nINSERT\n"), 9);
  CPun* restano[] = {PB, PC};
  SetRispMessageTrasfEnt(true);
  Avvia();
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20182>");
  utente.pick(IdDi(PA));
  EXPECT_EQ(eng.GetScreenLog().back(), "help <20183>");
  utente.pick(IdDi(PD));
  utente.rightButton();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_EQ(lib.GetPunArSize(0, 0), 1);
  EXPECT_EQ(lib.GetPunAt(0, 0, 0), restano[0]);
  EXPECT_EQ(lib.GetPunArSize(0, 1), 1);
  EXPECT_EQ(lib.GetPunArSize(1, 0), 0);
  // One notification covers both deleted points, though they lie in different jobs.
  ASSERT_EQ(libro.ricevute.size(), 1u);
  EXPECT_EQ(libro.ricevute[0].codice, 1);
  EXPECT_EQ(libro.ricevute[0].param, 1);
  EXPECT_FALSE(libro.ricevute[0].conDati);
  EXPECT_TRUE(lib.IsModified());
  const auto& reg = dis.GetRegistro();
  // Just the tail is compared, since the registry also holds the fixture's first drawing.
  EXPECT_THAT(std::vector<std::string>(reg.end() - 2, reg.end()),
              ElementsAre("CDisLibCmp::AnnullaLineCodIL(1)", "CDisLibCmp::CreaLineCodIL(0, 1)"));

  const std::string dopo = TestoDXF(eng);
  EXPECT_EQ(Conta(dopo, "\nINSERT\n"), 7);
  // The newlines around the name make it match a whole line of the file, not part of a longer
  // text.
  EXPECT_EQ(Conta(dopo, "\nP-A\n"), 0);
  EXPECT_EQ(Conta(dopo, "\nP-D\n"), 0);
  for (const char* nome : {"P-B", "P-C", "S1", "S2", "S3", "O1", "O2"})
    EXPECT_EQ(Conta(dopo, std::string("\n") + nome + "\n"), 1) << nome;
}

TEST_F(Cancella, AnEntityWhosePointIsGoneIsRefusedOrSkipped) {
  SetRispMessageTrasfEnt(true);
  // The ids are taken while the points exist, because the entities outlive them and are picked and
  // checked by id afterwards.
  const int idA = IdDi(PA), idB = IdDi(PB);
  Avvia();
  utente.pick(idA);
  utente.pick(idB);
  // The host deletes both points from the book while their entities stay.
  lib.DelPunAt(0, 0, 0);
  lib.DelPunAt(0, 0, 0);
  utente.pick(IdDi(PC));
  utente.rightButton();
  // The question counts selected entities, so the two without a point are included: 3, though P-C
  // alone is left to delete.
  EXPECT_EQ(Chiamate("DglcMessageTrasfEnt")[0].Valori[2], 3);
  EXPECT_EQ(lib.GetPunArSize(0, 1), 0);
  EXPECT_NE(eng.GetUserTypeOfEnt(idA), 0);
  EXPECT_NE(eng.GetUserTypeOfEnt(idB), 0);
  EXPECT_EQ(libro.ricevute.size(), 1u);
  // A new pick of such an entity is refused without a warning.
  DglcAzzera();
  Avvia();
  utente.pick(idA);
  EXPECT_THAT(Selezionate(), IsEmpty());
  EXPECT_THAT(DglcRegistro(), IsEmpty());
  utente.escape();
}

// The original is deleted before the copy runs, so anything the copy still shared with it would be
// gone by the first pick.
TEST_F(Cancella, ACopyRunsWithAStrategyOfItsOwn) {
  auto* originale = new CObjBuildCancPunTopog(eng, lib, dis);
  auto* copia = new CObjBuildCancPunTopog(*originale);
  delete originale;
  SetRispMessageTrasfEnt(true);
  copia->Esegui();
  utente.pick(IdDi(PB));
  utente.rightButton();
  EXPECT_EQ(lib.GetPunArSize(0, 0), 1);
}

// Starts a deletion from inside another operation's hook.
class Ospite : public CObjectBuilder {
 public:
  Ospite(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis)
      : CObjectBuilder(eng), lib_(lib), dis_(dis) {}
  void operationProgress(CVlaxOpState*, short) override {
    (new CObjBuildCancPunTopog(GetEng(), lib_, dis_))->Esegui();
  }
  void operationEnd(CVlaxOpState*) override {
    // The engine is released before the delete, since GetEng needs the living object.
    GetEng().RestoreDefaultOB();
    delete this;
  }

 private:
  CLibCmp& lib_;
  CDisLibCmp& dis_;
};

TEST_F(Cancella, AnOperationThatCannotStartFreesItself) {
  // Ospite is the running operation; the pick calls its hook, where the deletion tries to start
  // while the engine is taken. The test holds no pointer to that builder and so could not free it.
  eng.SetNewOB(new Ospite(eng, lib, dis));
  eng.SelectAnEnt(nullptr);
  utente.pick(IdDi(PA));
  // The running operation ended after its hook; the deletion never ran.
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_EQ(eng.GetCurrentOB(), nullptr);
  EXPECT_FALSE(utente.pick(IdDi(PA)));
}

TEST(CObjBuildCreaPunOR, StartsNothing) {
  CVlaxEng eng;
  CLibCmp lib;
  CDisLibCmp dis(lib, eng);
  // Esegui leaves these builders with the caller, so the test deletes both itself. The name or_
  // needs its underscore because or is an operator keyword in C++.
  auto* or_ = new CObjBuildCreaPunOR(eng, lib, dis);
  auto* po = new CObjBuildCreaPunPO(eng, lib, dis);
  or_->Esegui();
  po->Esegui();
  EXPECT_FALSE(eng.IsOperationRunning());
  EXPECT_EQ(eng.GetCurrentOB(), nullptr);
  delete or_;
  delete po;
}

}  // namespace
