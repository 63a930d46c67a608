// Saving and opening whole projects (JX1) and common-points files (JXC).

#include <fpstream/FpStream.h>
#include <platform/MessageBox.h>
#include <platform/Path.h>
#include <platform/Window.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileOR1.h>
#include <qvr6file/CFileORSec.h>
#include <qvr6file/CFileTarvelDati.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Disegno.h"

namespace {

// Saves, opens and imports project files and point files, and loads an .OR1 file with its
// companions. A project file is a bare sequence of blocks without tags: mark and version, drawing,
// three books, a marker, options and contours, triangulation, contour lines, profiles and, in
// newer versions, known points. SalvaTuttiIDati, LeggeTuttiIDati and ImportaDatiTri must therefore
// walk it in the same order and choose blocks by the same version tests. Saving goes through
// salvaSicuro; opening fills the project data first and draws it afterwards.
constexpr short kVerCorrente = 690;     // written, and the highest read
// At 613 SalvaDisegno takes the older drawing block (below 671), the books and the rest follow
// (602 or more), and the known-points book is left out (not above 680).
constexpr short kVerZqn = 613;          // written for the older program family
constexpr short kVerBeta = 671;         // refused
// The test is strict on both sides: 680 has no book, 681 has one. Writer and reader must keep the
// same comparison.
constexpr short kVerLibPnt = 680;       // the known-points book is present above it
constexpr short kVerSoloDisegno = 602;  // below it the file holds the drawing only
constexpr int kModoScrittura = FP_OUT | FP_BINARY;
// With FP_NOCREATE a missing file makes the open fail instead of leaving an empty new one.
constexpr int kModoLettura = FP_IN | FP_NOCREATE | FP_BINARY;

const char* const kTitoloLettura = "ERRORE DI LETTURA";
const char* const kTestoNuova =
    "File JX1 creato con una versione del programma\nsuccessiva a quella attualmente utilizzata";
const char* const kTestoNuovaTri =
    "File JX1 creato con una versione del programma\nsuccessiva a quelle attualmente utilizzata";
const char* const kTestoBeta = "File JX1 creato con una versione Beta del programma";

void avvisa(const char* testo, const char* titolo) {
  platform::MessageBox(platform::GetActiveWindow(), testo, titolo, platform::MB_ICONWARNING);
}

// False, with its message, for a version that is not read.
bool versioneLeggibile(short version, const char* testoNuova) {
  // 690 passes and 691 is refused; below that only 671 is stopped, while 670 and 672 pass.
  if (version > kVerCorrente) {
    avvisa(testoNuova, kTitoloLettura);
    return false;
  }
  if (version == kVerBeta) {
    avvisa(kTestoBeta, kTitoloLettura);
    return false;
  }
  return true;
}

// A name beside `name` that no file has yet.
std::string nomeTemporaneo(const std::string& name) {
  // Shared by all calls and atomic, so two saves in the same clock tick still get different names.
  static std::atomic<unsigned> contatore{0};
  const auto tempo =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int tentativo = 0; tentativo < 16; ++tentativo) {
    const std::string t =
        name + ".~" + std::to_string((tempo + contatore++) % 1000000007ull) + ".tmp";
    std::error_code ec;
    // exists() runs first and sets ec; a name whose state cannot be found out counts as unusable.
    // After sixteen such names the empty string tells salvaSicuro to give up.
    if (!std::filesystem::exists(platform::nativePath(t), ec) && !ec) return t;
  }
  return {};
}

// Writes the file through `scrivi` into a temporary file in the same folder
// and renames it over `name` once it was written and closed whole; on
// failure the temporary file goes and `name` is untouched.
template <class F>
bool salvaSicuro(const char* name, F&& scrivi) {
  // Tested before nomeTemporaneo, whose std::string parameter cannot be built from a null pointer.
  if (name == nullptr) return false;
  const std::string tmp = nomeTemporaneo(name);
  if (tmp.empty()) return false;
  const std::string percorso = platform::nativePath(tmp);
  bool scritto = false;
  {
    // The inner block ends the stream's life before the rename or the removal, which some
    // platforms refuse on an open file.
    ofpstream os(tmp.c_str(), kModoScrittura);
    if (os.fail()) return false;
    scrivi(os);
    // Closing flushes the last buffered bytes, so fail() is asked only after it: a full disk may
    // show up just here.
    os.close();
    scritto = !os.fail();
  }
  std::error_code ec;
  if (scritto) std::filesystem::rename(percorso, platform::nativePath(name), ec);
  if (!scritto || ec) {
    std::filesystem::remove(percorso, ec);
    return false;
  }
  return true;
}

// Rows 4 to 6: field book, sheet frames, cadastral record.
void leggeLibri(ifpstream& is, CTarvelDati& dati, bool replace, bool conDati, short version) {
  dati.GetLibCmp().LeggeDaFile(is, replace, conDati, version);
  dati.GetCrn().LeggeLeCornici(is, replace);
  dati.GetCts().LeggeDaFile(is, replace, version);
}

// Rows 8 to 14: the options, the breaklines and the two contour sets.
void leggeOpzioniEContorni(ifpstream& is, CTarvelDati& dati, bool replace, short version) {
  CDtm& dtm = dati.GetDtm();
  dtm.GetTri().GetOpzTri().LeggeDaFile(is, replace, version);
  dtm.GetCvLv().GetOpzCvLv().LeggeDaFile(is, replace);
  dtm.GetOpzDtm().LeggeDaFile(is, replace);
  dati.GetPrfl().GetOpzPrfl().LeggeDaFile(is, replace);
  dtm.GetVnc().LeggeDaFile(is, replace);
  dtm.GetCntBuchi().LeggeDaFile(is, replace);
  dtm.GetCntBordi().LeggeDaFile(is, replace);
}

// Draws the field book, the frames, the terrain model, the profiles and the
// known points of a project just read.
void disegnaTutto(CTarvelDati& dati) {
  dati.GetDisLibCmp().CreaTutto(false, false);
  dati.GetDisCrn().AddAllEgrCrn();
  dati.GetDisDtm().AddAllDtm(false);
  dati.GetDisPrfl().AddAllPrfl(false);
  dati.GetDisLibPnt().AddAllPnt(false, false);
}

}  // namespace

bool CFileTarvelDati::SalvaFileJX1(const char* name) {
  if (!salvaSicuro(name, [&](ofpstream& os) { SalvaTuttiIDati(os, "ZQN", kVerCorrente); }))
    return false;
  // Reached only once the new file is in place. SalvaFileJX1ZQN leaves the flag alone: its file
  // holds no known-points book, so the project may still have data that was not saved.
  dati_->SetModifiedFlag(false);
  return true;
}

bool CFileTarvelDati::SalvaFileJX1ZQN(const char* name) {
  // The mark is the same as in SalvaFileJX1; the version alone selects the older layout.
  return salvaSicuro(name, [&](ofpstream& os) { SalvaTuttiIDati(os, "ZQN", kVerZqn); });
}

void CFileTarvelDati::SalvaTuttiIDati(ofpstream& os, std::string mark, short version) {
  CDtm& dtm = dati_->GetDtm();
  os << mark << int16_t(version);
  qvr6file::SalvaDisegno(os, dati_->GetVlaxEng(), version);
  dati_->GetLibCmp().SalvaInFile(os, version);
  dati_->GetCrn().SalvaLeCornici(os);
  dati_->GetCts().SalvaInFile(os, version);
  // Non-zero tells the reader that options, contours and terrain follow; on 0 LeggeTuttiIDati
  // stops here with success.
  os << int32_t(1);
  dtm.GetTri().GetOpzTri().SalvaInFile(os, version);
  dtm.GetCvLv().GetOpzCvLv().SalvaInFile(os);
  dtm.GetOpzDtm().SalvaInFile(os);
  dati_->GetPrfl().GetOpzPrfl().SalvaInFile(os);
  dtm.GetVnc().SalvaInFile(os);
  dtm.GetCntBuchi().SalvaInFile(os);
  dtm.GetCntBordi().SalvaInFile(os);
  dtm.GetTri().SalvaInFile(os);
  dtm.GetCvLv().SalvaInFile(os);
  dati_->GetPrfl().SalvaInFile(os, version);
  if (version > kVerLibPnt) dati_->GetLibPnt().SalvaInFile(os, version);
  // Closing zero after the last block; LeggeTuttiIDati returns without extracting it.
  os << int32_t(0);
}

bool CFileTarvelDati::LeggeTuttiIDati(ifpstream& is, bool importa, bool conDati, bool conDisegno) {
  std::string mark;
  int16_t version = 0;
  is >> mark >> version;
  // The stream is tested first: after a failed extraction the version means nothing, and no
  // message about it should appear.
  if (is.fail() || !versioneLeggibile(version, kTestoNuova)) return false;

  if (importa) {
    // An import reads the drawing into a separate engine, so the project's own changes only when
    // the drawing is wanted and the stream is still good. The block is read in either case, to
    // bring the stream to the books.
    CVlaxEng temporaneo;
    qvr6file::LeggeDisegno(is, temporaneo, version, importa, conDisegno);
    if (conDisegno && !is.fail()) dati_->GetVlaxEng().CopiaDa(&temporaneo, false);
  } else {
    qvr6file::LeggeDisegno(is, dati_->GetVlaxEng(), version, importa, conDisegno);
  }
  // Two outcomes share this exit: a failed stream gives false, a good one of a version below 602
  // gives true, since such a file ends with the drawing.
  if (version < kVerSoloDisegno || is.fail()) return !is.fail();

  const bool replace = !importa;
  leggeLibri(is, *dati_, replace, conDati, version);
  int32_t marker = 0;
  is >> marker;
  if (is.fail()) return false;
  // A file that ends after the books is complete, so this is success, unlike in ImportaDatiTri.
  if (marker == 0) return true;

  leggeOpzioniEContorni(is, *dati_, replace, version);
  dati_->GetDtm().GetTri().LeggeDaFile(is, replace);
  dati_->GetDtm().GetCvLv().LeggeDaFile(is, replace);
  dati_->GetPrfl().LeggeDaFile(is, replace, version);
  if (version > kVerLibPnt) dati_->GetLibPnt().LeggeDaFile(is, replace, conDati, version);
  return !is.fail();
}

bool CFileTarvelDati::LeggeFileJX1(const char* name) {
  bool letto = false;
  {
    ifpstream is(name, kModoLettura);
    if (is.fail()) return false;
    letto = LeggeTuttiIDati(is, false, true, true);
  }
  if (!letto) return false;
  disegnaTutto(*dati_);
  dati_->GetDisLibPnt().CreaLineCodIL(false, false);
  return true;
}

bool CFileTarvelDati::ImportaFileJX1(std::string name, bool conDati, bool conDisegno) {
  bool letto = false;
  {
    ifpstream is(name.c_str(), kModoLettura);
    if (is.fail()) return false;
    letto = LeggeTuttiIDati(is, true, conDati, conDisegno);
  }
  if (!letto) return false;
  // The field book may already be drawn before the import, so AnnullaTutto has to come before the
  // whole book is drawn again.
  dati_->GetDisLibCmp().AnnullaTutto();
  dati_->GetDisLibCmp().CreaTutto(false, false);
  return true;
}

bool CFileTarvelDati::SalvaFileJXC(const char* name) {
  return salvaSicuro(name, [&](ofpstream& os) {
    os << std::string("JXC") << int16_t(kVerCorrente);
    dati_->GetLibCmp().SalvaOriInFile(os, kVerCorrente);
  });
}

bool CFileTarvelDati::LeggeFileJXC(const char* name) {
  ifpstream is(name, kModoLettura);
  if (is.fail()) return false;
  std::string mark;
  int16_t version = 0;
  is >> mark >> version;
  // A newer version is refused here without a message, unlike in the project readers.
  if (is.fail() || version > kVerCorrente) return false;
  dati_->GetLibCmp().LeggeOriDaFile(is, true, version);
  return !is.fail();
}

bool CFileTarvelDati::ImportaDatiTri(const char* name, CTri* tri) {
  ifpstream is(name, kModoLettura);
  if (is.fail()) {
    platform::MessageBeep(platform::MB_ICONEXCLAMATION);
    const std::string testo = std::string("Impossibile aprire il file:\n\n") + (name ? name : "");
    avvisa(testo.c_str(), "LETTURA FILE");
    return false;
  }
  std::string mark;
  int16_t version = 0;
  is >> mark >> version;
  if (is.fail() || !versioneLeggibile(version, kTestoNuovaTri)) return false;
  {
    // The drawing is not wanted, but its block must be read through to reach what follows; it goes
    // away with this engine.
    CVlaxEng temporaneo;
    qvr6file::LeggeDisegno(is, temporaneo, version, true, false);
  }
  // A drawing-only file is a failure here because it has no triangulation, whereas LeggeTuttiIDati
  // accepts it.
  if (version < kVerSoloDisegno || is.fail()) return false;

  leggeLibri(is, *dati_, false, false, version);
  int32_t marker = 0;
  is >> marker;
  if (is.fail() || marker == 0) return false;
  leggeOpzioniEContorni(is, *dati_, false, version);
  if (is.fail() || tri == nullptr) return false;
  // Goes into the caller's object with replace on, although the blocks before it were read with
  // replace off.
  tri->LeggeDaFile(is, true);
  return !is.fail();
}

void CFileTarvelDati::LeggeFileOR1(const char* name) {
  const std::string nome = name ? name : "";
  std::make_unique<CFileOR1>(dati_)->Legge(nome.c_str());
  // Below four characters size() - 4 would wrap round; then only the main file is read.
  if (nome.size() >= 4) {
    // ".OR1" gives ".OR2", ".or1" gives ".or2": each letter keeps its case.
    const std::string base = nome.substr(0, nome.size() - 4);
    // For "lot.Or1" the third character from the end is O and the second r, which gives "lot.Or2"
    // to "lot.Or6". The cast keeps islower defined for characters with a negative char value.
    const char o = std::islower(static_cast<unsigned char>(nome[nome.size() - 3])) ? 'o' : 'O';
    const char r = std::islower(static_cast<unsigned char>(nome[nome.size() - 2])) ? 'r' : 'R';
    const auto compagno = [&](char n) { return base + '.' + o + r + n; };
    CDtm& dtm = dati_->GetDtm();
    // A companion whose record 0 cannot be read changes nothing and does not stop the ones after
    // it.
    CFileOR2().Legge(compagno('2'), dati_);
    // CFileOR3 puts contours of kind 2 in the first set passed and kind 3 in the second, so the
    // order of these two arguments matters.
    CFileOR3().Legge(compagno('3'), dtm.GetVnc(), dtm.GetCntBuchi(), dtm.GetCntBordi());
    CFileOR4().Legge(compagno('4'), dtm.GetTri());
    CFileOR5().Legge(compagno('5'), dtm.GetCvLv(), dtm.GetOpzDtm());
    CFileOR6().Legge(compagno('6'), dati_->GetPrfl());
  }
  disegnaTutto(*dati_);
}
