// Tests of the engine's drawing block and of copies between drawings.

#include <fpstream/FpStream.h>
#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Puts the process id in the name, so test processes running at once don't share a file. Within
// one process the same `nome` gives the same path, so callers remove the file when done with it.
std::string Percorso(const char* nome) {
  return ::testing::TempDir() + nome + std::to_string(::getpid()) + ".jx1";
}

// The iterator hands out the current id and then steps on, with 0 as its end mark. The ids come
// back in drawing list order, and the tests rely on that when they index the result.
std::vector<int> Tutte(const CVlaxEng& eng) {
  std::vector<int> ids;
  CVlaxEntIterator it(eng, true);
  for (int id = *(it++); id != 0; id = *(it++)) ids.push_back(id);
  return ids;
}

// Binary mode keeps each byte as written. A file that can't be opened gives an empty string, not
// an error.
std::string Leggi(const std::string& nome) {
  std::ifstream f(nome, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, so the file is flushed and closed
// before the caller opens it.
void Scrivi(const std::string& nome, const std::string& byte) {
  std::ofstream(nome, std::ios::binary | std::ios::trunc) << byte;
}

// A drawing with a plain line and circle, a named point and a station
// entity (user type 1), and its settings.
void Riempi(CVlaxEng& eng) {
  const int dashed = eng.ActiveLineType(24);
  const int layer = eng.AddLayer("RILIEVO", dashed, 5, true, false, false);
  const int lt = eng.GetLineTypeByLayer();
  int dato = 0;
  const int stazione = eng.CreatePoint(layer, lt, 256, 9, 9, 9);
  eng.SetUserTypeOfEnt(stazione, 1);
  eng.SetUserDataOfEnt(stazione, &dato);
  // A braced list is evaluated left to right, so the drawing lists line, circle, station, insert,
  // hatch, although the station was created first. With the station left out, the insert is at
  // index 2 and the hatch at 3.
  for (int id : {eng.CreateLine(layer, lt, 256, 0, 0, 0, 1, 1, 1),
                 eng.CreateCircle(layer, dashed, 3, 5, 5, 0, 2), stazione,
                 CBloccoPuntoConNome(eng).CreaInserimentoBlocco(layer, lt, 256, 1, 2, 3, "A1", 1),
                 eng.CreateHatch(layer, lt, 256, 1, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 1, 0)})
    eng.AddEntToList(id);
  eng.SetCurrentBkColor(4);
  // Differs from the 2.0 that an untouched engine reports, so a test can tell whether the settings
  // were taken over.
  eng.SetDimensText(1.25);
  eng.SetWindowCoord(-10, -20, 30, 40);
}

// The block followed by an int32 sentinel.
std::string Blocco(const CVlaxEng& eng) {
  const std::string nome = Percorso("blocco");
  {
    // The inner scope closes the stream, so everything is on disk before the file is read back.
    ofpstream out(nome.c_str());
    // `Carica` passes the same number to `LeggeDaFile`; the two calls have to agree.
    eng.SalvaInFile(out, 680);
    out << int32_t{4711};
  }
  std::string byte = Leggi(nome);
  std::remove(nome.c_str());
  return byte;
}

// Reads the block from the bytes into the engine; the stream's state after.
bool Carica(CVlaxEng& eng, const std::string& byte, int32_t* sentinel = nullptr) {
  const std::string nome = Percorso("carica");
  Scrivi(nome, byte);
  ifpstream in(nome.c_str());
  const bool letto = eng.LeggeDaFile(in, 680);
  // Read before the state is taken, so a sentinel that is asked for but can't be read also counts
  // as failure.
  if (sentinel) in >> *sentinel;
  const bool ok = static_cast<bool>(in);
  std::remove(nome.c_str());
  // The return value and the stream state must tell the same story, on success and on failure
  // alike.
  EXPECT_EQ(letto, ok);
  return ok;
}

TEST(BloccoDisegno, RoundTripKeepsThePlainEntitiesAndTheSettings) {
  CVlaxEng eng;
  Riempi(eng);
  CVlaxEng letto;
  // Taken before the load, to check afterwards that these ids still name the same built-ins.
  const int l0 = letto.GetLayer0();
  const int continua = letto.GetLineTypeContinuous();
  int32_t sentinel = 0;
  ASSERT_TRUE(Carica(letto, Blocco(eng), &sentinel));
  EXPECT_EQ(letto.GetLayerName(l0), "0") << "ids of the built-ins stay good";
  EXPECT_EQ(letto.GetLineTypeName(continua), "Continuous");
  EXPECT_EQ(sentinel, 4711) << "exactly the block consumed";
  const std::vector<int> ids = Tutte(letto);
  ASSERT_EQ(ids.size(), 4u) << "the station entity stays out";
  EXPECT_TRUE(letto.IsHatch(ids[3]));
  EXPECT_TRUE(letto.IsLine(ids[0]));
  EXPECT_TRUE(letto.IsCircle(ids[1]));
  EXPECT_EQ(letto.GetLineTypeName(letto.GetLtypeOfEnt(ids[1])), "DASHED");
  EXPECT_EQ(letto.GetColorOfEnt(ids[1]), 3);
  EXPECT_EQ(letto.GetColorOfLayer(letto.GetLayer("RILIEVO")), 5);
  int blocco;
  double x, y, z;
  ASSERT_TRUE(letto.GetValInsert(ids[2], blocco, x, y, z));
  EXPECT_EQ(letto.GetBlockName(blocco), "PuntoConNome");
  std::string nome;
  ASSERT_TRUE(letto.GetValAttrib(letto.GetAttribNo(ids[2], 0), x, y, z, nome));
  EXPECT_EQ(nome, "A1");
  for (int id : ids) {
    EXPECT_EQ(letto.GetUserTypeOfEnt(id), 0);
    EXPECT_EQ(letto.GetUserDataOfEnt(id), nullptr);
  }
  EXPECT_EQ(letto.GetCurrentBkColor(), 4);
  EXPECT_EQ(letto.GetDimensText(), 1.25);
  double w[4];
  letto.GetWindowCoord(w[0], w[1], w[2], w[3]);
  // -10 - 20 + 30 + 40 = 40.
  EXPECT_EQ(w[0] + w[1] + w[2] + w[3], 40.0);
}

TEST(BloccoDisegno, ADrawingOfPlainEntitiesOnlyRoundTrips) {
  CVlaxEng eng;
  // Uses only layer 0 and a built-in linetype, so the block has no added layer, linetype or named
  // block to carry.
  eng.AddEntToList(
      eng.CreateLine(eng.GetLayer0(), eng.GetLineTypeContinuous(), 2, 0, 0, 0, 3, 4, 0));
  CVlaxEng letto;
  ASSERT_TRUE(Carica(letto, Blocco(eng)));
  const std::vector<int> ids = Tutte(letto);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(letto.IsLine(ids[0]));
  EXPECT_EQ(letto.GetColorOfEnt(ids[0]), 2);
}

TEST(BloccoDisegno, ReadingIntoADrawingMergesTheBlock) {
  CVlaxEng sorgente;
  Riempi(sorgente);
  CVlaxEng eng;
  // Same name as the layer in the block but another colour (1, not 5) and linetype, so the checks
  // below show which of the two definitions wins.
  const int proprio = eng.AddLayer("RILIEVO", eng.GetLineTypeContinuous(), 1, true, false, false);
  const int punto = eng.CreatePoint(proprio, eng.GetLineTypeContinuous(), 1, 0, 0, 0);
  eng.AddEntToList(punto);
  ASSERT_TRUE(Carica(eng, Blocco(sorgente)));
  const std::vector<int> ids = Tutte(eng);
  // One point of its own plus four from the block. The own point stays first and shifts the others
  // by one: the circle is at 2, the insert at 3, the hatch at 4.
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], punto);
  EXPECT_TRUE(eng.IsHatch(ids[4]));
  EXPECT_EQ(eng.GetColorOfLayer(proprio), 1) << "the layer present is kept";
  for (int id : ids) EXPECT_EQ(eng.GetLayerOfEnt(id), proprio);
  EXPECT_EQ(eng.GetLineTypeName(eng.GetLtypeOfEnt(ids[2])), "DASHED");
  std::string nome;
  double x, y, z;
  ASSERT_TRUE(eng.GetValAttrib(eng.GetAttribNo(ids[3], 0), x, y, z, nome));
  EXPECT_EQ(nome, "A1");
  EXPECT_EQ(eng.GetDimensText(), 1.25);
}

TEST(BloccoDisegno, FaultyBlocksFailTheStreamAndLeaveTheDrawingAlone) {
  CVlaxEng sorgente;
  Riempi(sorgente);
  const std::string buono = Blocco(sorgente);
  const std::string dxf = "SECTION";
  std::string danneggiato = buono;
  // Both words have seven letters, so the stored length still fits and only the DXF text itself is
  // wrong.
  danneggiato.replace(danneggiato.find(dxf), dxf.size(), "SEZIONE");
  std::string lungo = buono;
  // Bytes 0 to 4 are the signature and 5 to 8 the little-endian length, so byte 8 is the highest.
  // With 0x7f there the length is at least 2130706432.
  lungo[8] = '\x7f';  // the length's high byte: past the end
  std::string negativo = buono;
  // Sets the sign bit, so the int32 length reads as negative.
  negativo[8] = '\xff';
  const std::pair<const char*, std::string> casi[] = {
      {"truncated", buono.substr(0, buono.size() / 2)},
      {"only the length", buono.substr(0, 7)},
      {"length past the end", lungo},
      {"negative length", negativo},
      {"damaged DXF", danneggiato},
  };
  for (const auto& [nome, byte] : casi) {
    CVlaxEng eng;
    const int l0 = eng.GetLayer0();
    // Gives the drawing content of its own, so the checks can tell "left alone" from "emptied".
    // The layer count, the block lookup and the default text size show that nothing was merged
    // halfway.
    const int punto = eng.CreatePoint(l0, eng.GetLineTypeContinuous(), 1, 1, 1, 1);
    eng.AddEntToList(punto);
    EXPECT_FALSE(Carica(eng, byte)) << nome;
    EXPECT_EQ(Tutte(eng), std::vector<int>{punto}) << nome;
    EXPECT_EQ(eng.GetNoLayers(), 1) << nome;
    EXPECT_EQ(eng.GetBlock("PuntoConNome"), 0) << nome;
    EXPECT_EQ(eng.GetDimensText(), 2.0) << nome;
  }
}

// A block whose DXF text names an external reference marked resolved: the
// referenced file (here a damaged one) is never opened.
TEST(BloccoDisegno, ExternalReferencesInTheBlockAreNotOpened) {
  const std::string rotto = Percorso("rotto");
  Scrivi(rotto, "0\nSECTION\n2\nNIENTE\n");
  // Flag 36 is 4 (external reference) plus 32 (resolved). Group 1 carries the path of the damaged
  // file.
  const std::string dxf =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nRIF\n70\n36\n10\n0.0\n20\n"
      "0.0\n30\n0.0\n3\nRIF\n1\n" +
      rotto + "\n0\nENDBLK\n8\n0\n0\nENDSEC\n0\nEOF\n";
  // Builds the block by hand in the order the reader expects: five signature bytes, the int32
  // length of the text, the text, then the settings. The length must be that of the text alone.
  std::string byte(FP_FIRMA, FP_FIRMA + 5);
  const int32_t n = static_cast<int32_t>(dxf.size());
  byte.append(reinterpret_cast<const char*>(&n), 4);
  byte += dxf;
  byte.append(42, '\0');  // the settings
  CVlaxEng eng;
  EXPECT_TRUE(Carica(eng, byte));
  EXPECT_EQ(eng.GetBlock("RIF"), 0) << "references are not taken";
  std::remove(rotto.c_str());
}

TEST(CopiaDa, TablesByNameEntitiesWithNewIdsAndNoUserInfo) {
  CVlaxEng altro;
  Riempi(altro);
  CVlaxEng eng;
  const int proprio = eng.AddLayer("RILIEVO", eng.GetLineTypeContinuous(), 1, true, false, false);
  eng.CopiaDa(&altro, false);
  EXPECT_EQ(eng.GetColorOfLayer(proprio), 1) << "the layer present is kept";
  const std::vector<int> ids = Tutte(eng);
  // Unlike the saved block, a direct copy takes the station entity too, but as a plain point: its
  // user type and data are cleared, as the loop checks.
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_TRUE(eng.IsHatch(ids[4]));
  for (int id : ids) {
    EXPECT_EQ(eng.GetLayerOfEnt(id), proprio);
    EXPECT_EQ(eng.GetUserTypeOfEnt(id), 0);
    EXPECT_EQ(eng.GetUserDataOfEnt(id), nullptr);
  }
  EXPECT_EQ(eng.GetLineTypeName(eng.GetLtypeOfEnt(ids[1])), "DASHED");
  EXPECT_NE(eng.GetBlock("PuntoConNome"), 0);
  EXPECT_EQ(eng.GetDimensText(), 2.0) << "settings only when asked";
  Tutte(altro);
  EXPECT_EQ(Tutte(altro).size(), 5u) << "the other drawing unchanged";

  // Copying again adds another five entities, since nothing is matched against those already
  // there. This time the flag brings the settings along.
  eng.CopiaDa(&altro, true);
  EXPECT_EQ(Tutte(eng).size(), 10u);
  EXPECT_EQ(eng.GetDimensText(), 1.25);
  EXPECT_EQ(eng.GetCurrentBkColor(), 4);
}

}  // namespace
