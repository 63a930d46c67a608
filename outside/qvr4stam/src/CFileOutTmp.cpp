// The temporary text report: fields, lines, and its shows and prints.

#include <number/Number.h>
#include <platform/Path.h>
#include <qvr4stam/CFileOutTmp.h>

#include <filesystem>
#include <mutex>
#include <sstream>

namespace {

struct Registro {
  std::mutex lock;
  std::vector<CFileOutTmp::TStampa> stampe;
  bool fallisce = false;
};

// One instance serves all reports of the process, so prints from different objects end up in the
// same list.
Registro& registro() {
  static Registro r;
  return r;
}

// Pads on the left only: "12.50" in width 8 gets three spaces. Text as long as the field or longer
// is kept whole, not cut, and width 0 or less adds nothing.
std::string allineato(const std::string& text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
  return text;
}

}  // namespace

bool CFileOutTmp::IsFileAperto(const char* name, bool append, int) {
  {
    // The lock is held just for the flag and released before the disk work.
    std::lock_guard<std::mutex> guard(registro().lock);
    if (registro().fallisce) return false;
  }
  // The path is kept in the object because StampaReport reads the file back from it.
  path_ = platform::nativePath(name ? name : "");
  const std::filesystem::path p(path_);
  std::error_code ec;
  // With the error code a failure here does not throw; it shows as a false result when the open
  // below fails.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // With append the earlier text stays and writing goes on after it; otherwise the file starts
  // empty. The third argument has no effect.
  file_.open(path_, append ? std::ios::app : std::ios::trunc);
  return file_.is_open();
}

// The section number goes only into the recorded print; nothing is written to the file.
void CFileOutTmp::CambiaSezione(int n) { sezioni_.push_back(n); }

void CFileOutTmp::SaltaRiga(int n) {
  for (int i = 0; i < n; ++i) file_ << '\n';
}

void CFileOutTmp::ScriviStringa(const std::string& text, int width) {
  file_ << allineato(text, width);
}

void CFileOutTmp::ScriviStringaLn(const std::string& text, int width) {
  file_ << allineato(text, width) << '\n';
}

void CFileOutTmp::ScriviNumero(double value, int width, int decimals) {
  // The number is turned into text first, so the width covers sign, point and decimals.
  file_ << allineato(num::formatFixed(value, decimals), width);
}

void CFileOutTmp::ScriviNumeroLn(double value, int width, int decimals) {
  ScriviNumero(value, width, decimals);
  file_ << '\n';
}

void CFileOutTmp::ScriviSpazi(int n) {
  if (n > 0) file_ << std::string(static_cast<std::size_t>(n), ' ');
}

void CFileOutTmp::ChiudeFile() {
  // Closing flushes the buffered text to disk, which the read in StampaReport depends on.
  if (file_.is_open()) file_.close();
}

void CFileOutTmp::StampaReport(void* owner, const char* kind, const std::string& title) {
  // The text is read back from disk through a second stream, so ChiudeFile has to come first. A
  // file that cannot be read is recorded with empty text.
  std::ifstream in(path_);
  std::ostringstream testo;
  testo << in.rdbuf();
  // The lock is taken after the read, so a long report does not hold up other users of the log.
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().stampe.push_back({owner, kind ? kind : "", title, testo.str(), sezioni_});
}

std::vector<CFileOutTmp::TStampa> CFileOutTmp::GetStampe() {
  std::lock_guard<std::mutex> guard(registro().lock);
  return registro().stampe;
}

void CFileOutTmp::AzzeraStampe() {
  std::lock_guard<std::mutex> guard(registro().lock);
  // Only the prints are dropped; a forced open failure stays set until
  // SetAperturaImpossibile(false).
  registro().stampe.clear();
}

void CFileOutTmp::SetAperturaImpossibile(bool fail) {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().fallisce = fail;
}
