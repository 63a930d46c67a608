// Code conversion through the code and identifier tables the host sets.

#include <qvr3mgen/CConvCod.h>

#include <utility>

namespace {

// Looks a text up in one of two separate tables and returns it unchanged when there is no entry.
// The tables are static, so all CConvCod objects share them and a setter affects every later
// conversion.
std::map<std::string, std::string>& tabellaCodici() {
  static std::map<std::string, std::string> tabella;
  return tabella;
}

std::map<std::string, std::string>& tabellaIden() {
  static std::map<std::string, std::string> tabella;
  return tabella;
}

std::string traduci(const std::map<std::string, std::string>& tabella, const std::string& testo) {
  // The match is on the whole text, case included.
  const auto it = tabella.find(testo);
  return it == tabella.end() ? testo : it->second;
}

}  // namespace

std::string CConvCod::CodeConvertito(const std::string& code) const {
  return traduci(tabellaCodici(), code);
}

std::string CConvCod::IdenConvertito(const std::string& iden) const {
  return traduci(tabellaIden(), iden);
}

void CConvCod::SetTabellaCodici(std::map<std::string, std::string> tabella) {
  // Replaces the whole table; earlier entries are not merged.
  tabellaCodici() = std::move(tabella);
}

void CConvCod::SetTabellaIden(std::map<std::string, std::string> tabella) {
  tabellaIden() = std::move(tabella);
}
