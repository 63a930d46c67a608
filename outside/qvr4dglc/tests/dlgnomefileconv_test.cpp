// Tests of the file-name dialogs' answers.

#include <gtest/gtest.h>
#include <qvr4dglc/DlgNomeFileConv.h>

namespace {

// Checks that the three file-name dialogs cancel until an answer is set, leaving name and kind
// untouched, and then give the stored path. The answer is shared by the process, so the test ends
// by putting the empty one back.
TEST(DlgNomeFileConv, AnswerAsTheHostSets) {
  std::string nome = "prima";
  int tipo = -1;
  EXPECT_FALSE(FInpNomeFileConvInTarvel(nome, 7));
  EXPECT_EQ(GetUltimaOpzDlgNomeFileConv(), 7);
  EXPECT_FALSE(FInpNomeFileConvNoTopcon(nome, tipo));
  EXPECT_FALSE(FInpNomeFileConvDaPregeo(nome));
  EXPECT_EQ(nome, "prima");
  EXPECT_EQ(tipo, -1);

  SetRispDlgNomeFileConv({true, "C:\\DATI\\rilievo.gsi", 3});
  EXPECT_TRUE(FInpNomeFileConvInTarvel(nome, 2));
  EXPECT_EQ(nome, "C:\\DATI\\rilievo.gsi");
  EXPECT_TRUE(FInpNomeFileConvNoTopcon(nome, tipo));
  EXPECT_EQ(tipo, 3);
  nome.clear();
  EXPECT_TRUE(FInpNomeFileConvDaPregeo(nome));
  EXPECT_EQ(nome, "C:\\DATI\\rilievo.gsi");
  SetRispDlgNomeFileConv({});
}

}  // namespace
