#pragma once
// Temporary text report: fields written into a text file; showing and printing
// the closed file is recorded in one log of the process that tests read.

#include <qvr4stam/qvr4stam_export.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class QVR4STAM_EXPORT CFileOutTmp {
 public:
  // One recorded print: the file's text and the sections in the order they
  // were begun.
  struct TStampa {
    void* owner;
    std::string tipo;
    std::string titolo;
    std::string testo;
    std::vector<int32_t> sezioni;
  };

  CFileOutTmp() = default;
  CFileOutTmp(const CFileOutTmp&) = delete;
  CFileOutTmp& operator=(const CFileOutTmp&) = delete;

  // Opens (truncates) the file, a data-model path such as "rpt\Text.jxt";
  // false when it cannot be written.
  bool IsFileAperto(const char* name, bool append, int mode);
  void CambiaSezione(int n);
  void SaltaRiga(int n);
  // The text right-aligned in a field of the width (0: as it is).
  void ScriviStringa(const std::string& text, int width);
  void ScriviStringaLn(const std::string& text, int width);
  // The number with the decimals, right-aligned in a field of the width.
  void ScriviNumero(double value, int width, int decimals);
  void ScriviNumeroLn(double value, int width, int decimals);
  void ScriviSpazi(int n);
  void ChiudeFile();
  // Records the closed report with its text.
  void StampaReport(void* owner, const char* kind, const std::string& title);

  static std::vector<TStampa> GetStampe();
  static void AzzeraStampe();
  // When set, IsFileAperto fails (a report that cannot be opened).
  static void SetAperturaImpossibile(bool fail);

 private:
  std::string path_;
  std::ofstream file_;
  std::vector<int32_t> sezioni_;
};
