// Decoding of the cadastral booklet's lines and record rows.

#include <qvr0util/Stringhe.h>
#include <qvr5uflc/CampiConv.h>
#include <qvr5uflc/DecodPregeo.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t npos = std::string::npos;

long lungo(std::size_t n) { return static_cast<long>(n); }

bool tra(char c, std::string_view lettere) { return lettere.find(c) != std::string_view::npos; }

// The match is exact, case included. An unknown title gives an empty string, on which
// ConversioneRiga0 leaves the Qual field as it was.
std::string qualifica(const std::string& titolo) {
  static const std::pair<std::string_view, std::string_view> titoli[] = {
      {"INGEGNERE", "I"},           {"ARCHITETTO", "A"},      {"GEOMETRA", "G"},
      {"DOTTORE IN AGRARIA", "DA"}, {"PERITO AGRARIO", "PA"}, {"PERITO EDILE", "PE"},
  };
  for (const auto& [nome, sigla] : titoli)
    if (titolo == nome) return std::string(sigla);
  return std::string();
}

}  // namespace

CRigaPregeo::CRigaPregeo(std::string contenuto, char cifra)
    : Testo(std::move(contenuto)), Pos(2), Cifra(cifra) {
  // The methods that read from the right count on one character after the closing '|', and this
  // newline supplies it. The minimum below keeps Pos inside a text shorter than two characters.
  Testo += '\n';
  Pos = std::min(Pos, Testo.size());
}

std::string CRigaPregeo::SeparaCampo() { return SeparaCampoDa(Testo, Pos, '|', false); }

void CRigaPregeo::SeparaColoreTpLinea(char& colore, char& tpLinea) {
  colore = 'N';
  tpLinea = 'C';
  // The difference is unsigned, so Pos must not lie beyond the end of the text.
  const std::size_t l = Testo.size() - Pos;
  if (l < 5) return;
  const std::size_t fine = Testo.size();
  // A row ending in "|RT|" and the newline has '|' at fine - 5, 'R' at fine - 4 and 'T' at fine -
  // 3. The cut at fine - 4 then removes the pair and keeps the '|' before it, so the pair is not
  // read as a vertex name.
  if (Testo[fine - 5] != '|') return;
  const char x = Testo[fine - 4];
  const char y = Testo[fine - 3];
  if ((tra(x, "NRVnrv") && tra(y, "CPTcpt")) || (tra(x, "Pp") && tra(y, "DVdv"))) {
    colore = x;
    tpLinea = y;
    Testo.resize(fine - 4);
  }
}

bool CRigaPregeo::SeparaCampiFinaliRiga7(int n, std::string finali[3]) {
  const long barre = std::count(Testo.begin() + lungo(Pos), Testo.end(), '|');
  // The three closing fields are there only if enough separators are left: with n = 3 at least 5,
  // and from n = 10 on at least 12.
  if (!(barre > std::min(n + 1, 11))) return false;
  const long pos = lungo(Pos);
  for (int i = 0; i < 3; ++i) {
    const long l = lungo(Testo.size());
    // The last character of the field is at l - 3, before its '|' and one more character. The
    // resize below keeps the '|' found and one character after it, so the next turn meets the same
    // layout. The fields come out from the right: finali[0] is the last of the row.
    const long ultimo = l - 3;
    long barra = pos - 1;
    if (ultimo >= pos) {
      const std::size_t trovata = Testo.rfind('|', static_cast<std::size_t>(ultimo));
      if (trovata != npos && lungo(trovata) >= pos) barra = lungo(trovata);
    }
    finali[i] = EstraiCampo(Testo, barra + 1, ultimo - barra);
    Testo.resize(static_cast<std::size_t>(std::clamp(barra + 2, pos, l)));
  }
  return true;
}

bool CLettorePregeo::LeggeUnaRigaPregeo(CRigaPregeo& riga) {
  std::string testo;
  while (Righe.LeggeRiga(testo)) {
    // A line that does not start with a digit keeps the digit of an earlier one. Lines ahead of
    // the first digit are skipped, and a line of one character can set the digit but is not
    // returned.
    if (testo[0] >= '0' && testo[0] <= '9') Cifra = testo[0];
    if (Cifra == 0 || testo.size() < 2) continue;
    riga = CRigaPregeo(std::move(testo), Cifra);
    return true;
  }
  return false;
}

CRig& CDecodPregeo::AggiungeRiga(char tipo) {
  Cts.AddRig(CRig());
  // The row is filled in after it has been added, so the reference must be to the element held by
  // Cts.
  CRig& rig = *Cts.GetRigAt(Cts.GetRigArSize() - 1);
  rig.SetTipoRiga(tipo);
  return rig;
}

void CDecodPregeo::ConversioneRiga0(CRigaPregeo& riga) {
  const std::string data = riga.SeparaCampo();
  // The date is six characters, day, month, year: "150398" gives "15", "03" and "98".
  Cts.SetGior(EstraiCampo(data, 0, 2));
  Cts.SetMese(EstraiCampo(data, 2, 2));
  Cts.SetAnno(EstraiCampo(data, 4, 2));
  Cts.SetProt(riga.SeparaCampo());
  Cts.SetCdCm(riga.SeparaCampo());
  Cts.SetFogl(riga.SeparaCampo());
  Cts.SetMapp(riga.SeparaCampo());
  const std::string tecnico = riga.SeparaCampo();
  const std::size_t blank = tecnico.find(' ');
  Cts.SetTcnC(tecnico.substr(0, blank));
  // Without a blank the whole field has gone to TcnC, as substr up to npos takes everything.
  Cts.SetTcnN(blank == npos ? std::string() : tecnico.substr(blank + 1));
  const std::string titolo = qualifica(riga.SeparaCampo());
  if (!titolo.empty()) Cts.SetQual(titolo);
  const std::string provincia = riga.SeparaCampo();
  Cts.SetProv(provincia.size() == 2 ? provincia : Cts.GetNomeProvSigla(provincia));
}

void CDecodPregeo::AggiungeRigaS(short numeroJob) { AggiungeRiga('S').SetDatoInt1(numeroJob); }

void CDecodPregeo::ConversioneRiga3o7(char tipo, CRigaPregeo& riga) {
  CRig& rig = AggiungeRiga(tipo);
  // A negative count is taken as 0 and gives a row without vertices.
  const int n = std::max<int>(IntDaString(riga.SeparaCampo()), 0);
  if (tipo == '7') {
    std::string finali[3];
    if (riga.SeparaCampiFinaliRiga7(n, finali)) {
      rig.SetLblNome1(finali[2]);
      rig.SetLblNome2(finali[1]);
      rig.SetLblMater(finali[0]);
      rig.SetDatoInt1(1);
    }
    // This must follow SeparaCampiFinaliRiga7, because the pair stands before the three closing
    // fields and is at the end of the text only once they are cut off.
    riga.SeparaColoreTpLinea(Colore, TpLinea);
  }
  rig.VrtArReserve(n);
  for (int i = 0; i < n; ++i) {
    std::string nome = riga.SeparaCampo();
    // An empty name means that the list goes on in the next line, which replaces riga. Its first
    // field is passed over and the second is the name. If the file ends here, the row keeps the
    // vertices read so far, fewer than n.
    if (nome.empty()) {
      if (!Lettore.LeggeUnaRigaPregeo(riga)) break;
      if (tipo == '7') riga.SeparaColoreTpLinea(Colore, TpLinea);
      riga.SeparaCampo();
      nome = riga.SeparaCampo();
    }
    rig.AddVrt(CCtsVrt());
    CCtsVrt& vrt = *rig.GetVrtAt(rig.GetVrtArSize() - 1);
    vrt.Nome = nome;
    // Nothing here sets the pair for type 3, so its vertices take what the members hold, such as
    // the pair of the last type 7 line.
    vrt.Colore = Colore;
    vrt.TpLinea = TpLinea;
  }
}

void CDecodPregeo::ConversioneRiga4(CRigaPregeo& riga) {
  CRig& rig = AggiungeRiga('4');
  rig.SetLblNome1(riga.SeparaCampo());
  rig.SetLblNome2(riga.SeparaCampo());
  rig.SetDatoRea2(DoubleDaString(riga.SeparaCampo()));
  rig.SetLblMater(riga.SeparaCampo());
}

void CDecodPregeo::ConversioneRiga5(CRigaPregeo& riga) {
  CRig& rig = AggiungeRiga('5');
  rig.SetLblNome1(riga.SeparaCampo());
  rig.SetDatoRea1(DoubleDaString(riga.SeparaCampo()));
  rig.SetDatoRea2(DoubleDaString(riga.SeparaCampo()));
  rig.SetLblMater(riga.SeparaCampo());
}

void CDecodPregeo::ConversioneRiga6(CRigaPregeo& riga) {
  AggiungeRiga('6').SetLblMater(riga.SeparaCampo());
}

void CDecodPregeo::AggiungeRiga8() {
  // The flag lets one row '8' through; further calls add nothing while it stays false.
  if (!NessunPuntoNoto) return;
  AggiungeRiga('8');
  NessunPuntoNoto = false;
}

void CDecodPregeo::ConversioneRiga9(CRigaPregeo& riga) {
  CRig& rig = AggiungeRiga('9');
  rig.SetDatoRea1(DoubleDaString(riga.SeparaCampo()));
  const std::string f2 = riga.SeparaCampo();
  if (!f2.empty()) rig.SetDatoInt1(IntDaString(f2));
  const std::string f3 = riga.SeparaCampo();
  if (!f3.empty()) rig.SetDatoInt2(IntDaString(f3));
  rig.SetLblNome1(riga.SeparaCampo());
  const double versione = DoubleDaString(EstraiCampo(riga.SeparaCampo(), 0, 4));
  rig.SetDatoRea2(versione);
  // From 7.52 on there is one more field ahead of the last. With 7.51 the field in that place goes
  // to LblMater instead of LblNome2.
  if (UgualeA(versione, 7.52) || versione > 7.52) {
    rig.SetLblNome2(riga.SeparaCampo());
    rig.SetLblMater(riga.SeparaCampo());
  } else {
    rig.SetLblMater(riga.SeparaCampo());
  }
}
