// The cadastral record: its rows and vertices, and province abbreviations.

#include <qvr3dtct/CCts.h>

#include <cstddef>
#include <string_view>

namespace {

// Looks up province abbreviations in a fixed table and gives index access to rows and their
// vertices. A name is trimmed and upper-cased before it is compared, so the table's names must
// stay in capitals without outer blanks.
struct Provincia {
  std::string_view nome;
  std::string_view sigla;
};

constexpr Provincia provincie[] = {
    {"AGRIGENTO", "AG"}, {"ANCONA", "AN"},  {"AOSTA", "AO"},   {"BARI", "BA"},
    {"BERGAMO", "BG"},   {"BOLOGNA", "BO"}, {"BRESCIA", "BS"}, {"CAGLIARI", "CA"},
    {"CATANIA", "CT"},   {"COMO", "CO"},    {"FIRENZE", "FI"}, {"GENOVA", "GE"},
    {"MILANO", "MI"},    {"NAPOLI", "NA"},  {"PADOVA", "PD"},  {"PALERMO", "PA"},
    {"PERUGIA", "PG"},   {"ROMA", "RM"},    {"TORINO", "TO"},  {"TRENTO", "TN"},
    {"TRIESTE", "TS"},   {"VENEZIA", "VE"}, {"VERONA", "VR"},
};

std::string normalizzato(const std::string& nome) {
  std::size_t inizio = nome.find_first_not_of(" \t");
  // Empty or all-blank text ends here, before the positions are used for the substring.
  if (inizio == std::string::npos) return std::string();
  const std::size_t fine = nome.find_last_not_of(" \t");
  // For " Roma " the first and last letters are at 1 and 4, so 4 characters are taken, giving
  // "ROMA" after the loop.
  std::string testo = nome.substr(inizio, fine - inizio + 1);
  for (char& c : testo)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return testo;
}

}  // namespace

void CRig::VrtArReserve(int n) {
  if (n > 0) Vrt.reserve(static_cast<std::size_t>(n));
}

CCtsVrt* CRig::GetVrtAt(int i) {
  if (i < 0 || i >= GetVrtArSize()) return nullptr;
  return &Vrt[static_cast<std::size_t>(i)];
}

std::string CCts::GetNomeProvSigla(const std::string& nome) const {
  const std::string chiave = normalizzato(nome);
  for (const Provincia& p : provincie)
    if (p.nome == chiave) return std::string(p.sigla);
  return std::string();
}

// The pointer refers into the vector, so a later AddRig may invalidate it.
CRig* CCts::GetRigAt(int i) {
  if (i < 0 || i >= GetRigArSize()) return nullptr;
  return &Rig[static_cast<std::size_t>(i)];
}
