// Field-data file opening, the text line reader and field extraction.

#include <platform/Path.h>
#include <qvr5uflc/LettoreRighe.h>

#include <algorithm>

void ChiudiFileConv::operator()(std::FILE* f) const {
  if (f) std::fclose(f);
}

FileConv ApriFileConv(const std::string& path) {
  if (path.empty()) return nullptr;
  // Binary mode keeps the bytes as they are: the SCR blocks need it, and CLettoreRighe::Apri
  // handles line ends and 0x1A itself.
  return FileConv(std::fopen(platform::nativePath(path).c_str(), "rb"));
}

bool CLettoreRighe::Apri(const std::string& path) {
  // The reader is emptied before the file is opened, so after a failure LeggeRiga finds no lines.
  Testo.clear();
  Pos = 0;
  FileConv file = ApriFileConv(path);
  if (!file) return false;
  std::string grezzo;
  char blocco[4096];
  std::size_t letti;
  while ((letti = std::fread(blocco, 1, sizeof blocco, file.get())) > 0)
    grezzo.append(blocco, letti);
  // The character 0x1A marks the end of a text; what follows it is dropped.
  const std::size_t fine = grezzo.find('\x1A');
  if (fine != std::string::npos) grezzo.resize(fine);
  Testo.reserve(grezzo.size());
  // Only a '\r' right before '\n' is removed; one standing alone stays in the line.
  for (std::size_t i = 0; i < grezzo.size(); ++i)
    if (grezzo[i] != '\r' || i + 1 >= grezzo.size() || grezzo[i + 1] != '\n') Testo += grezzo[i];
  return true;
}

bool CLettoreRighe::LeggeRiga(std::string& riga) {
  while (Pos < Testo.size()) {
    std::size_t fine = Testo.find('\n', Pos);
    if (fine == std::string::npos) fine = Testo.size();
    const std::size_t inizio = Pos;
    // Pos moves on before the length test, so empty lines are skipped and riga always gets at
    // least one character. A last line without '\n' is returned too.
    Pos = fine + 1;
    if (fine > inizio) {
      riga.assign(Testo, inizio, fine - inizio);
      return true;
    }
  }
  return false;
}

std::string EstraiCampo(const std::string& riga, long inizio, long lunghezza) {
  const long dimensione = static_cast<long>(riga.size());
  if (lunghezza <= 0) return std::string();
  const long da = std::clamp(inizio, 0L, dimensione);
  // The end is compared by subtraction, so a large length cannot overflow the sum. A negative
  // start shortens the field: start -2 and length 4 give the first two characters.
  const long a = inizio > dimensione - lunghezza ? dimensione : std::max(inizio + lunghezza, 0L);
  if (a <= da) return std::string();
  return riga.substr(static_cast<std::size_t>(da), static_cast<std::size_t>(a - da));
}

std::string UltimiCaratteri(const std::string& riga, long n) {
  // If n exceeds the length, the start is negative and the whole line comes back: "abc" with n = 5
  // gives "abc".
  return EstraiCampo(riga, static_cast<long>(riga.size()) - n, n);
}

std::string TestoPrimaDi(const std::string& riga, char c) {
  const std::size_t pos = riga.find(c);
  return EstraiCampo(
      riga, 0, pos == std::string::npos ? static_cast<long>(riga.size()) : static_cast<long>(pos));
}
