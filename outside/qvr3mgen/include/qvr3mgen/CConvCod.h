#pragma once
// Code conversion: the point code and station identifier to store for the
// texts read from a field-data file.

#include <qvr3mgen/qvr3mgen_export.h>

#include <map>
#include <string>

// Translates codes and identifiers through two process-wide tables that the
// host sets; a text not in its table is kept as it is (both tables are empty
// at load, so the translation is the identity).
class QVR3MGEN_EXPORT CConvCod {
 public:
  CConvCod() = default;

  // The point code to store for `code`.
  std::string CodeConvertito(const std::string& code) const;
  // The station identifier to store for `iden`.
  std::string IdenConvertito(const std::string& iden) const;

  // Replace the tables (an empty table restores the identity).
  static void SetTabellaCodici(std::map<std::string, std::string> tabella);
  static void SetTabellaIden(std::map<std::string, std::string> tabella);
};
