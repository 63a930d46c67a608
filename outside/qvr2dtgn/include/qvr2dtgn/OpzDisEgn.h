#pragma once
// Bases of the display options of survey elements: one option set per kind
// of element, and a list of sets with settings of its own. Each lives in its
// own ini section and travels in the project file (from version 681 on).

#include <fpstream/FpStream.h>
#include <qvr2dtgn/qvr2dtgn_export.h>

#include <cstdint>
#include <string>
#include <vector>

// Display options of one kind of element: whether the symbol and the three
// labels (name, second text, height) are shown, their colours, the symbol
// type and four text heights (symbol, name, second text, height).
//
// Base defaults: every Vis* 1, every Col* 7, TipoSimb 0, every Alt* 2.0.
// Ini keys (the set's own section): the thirteen field names below, each read
// with its current value as default.
// File block (every version): the nine 16-bit fields VisSimb, VisNome,
// VisDesc, VisQuot, ColSimb, ColNome, ColDesc, ColQuot, TipoSimb, then the
// four doubles AltSimb, AltNome, AltDesc, AltQuot: 50 bytes.
class QVR2DTGN_EXPORT COpzDisEgn {
 public:
  explicit COpzDisEgn(const char* section);
  COpzDisEgn(const COpzDisEgn& other);
  // Copies the options and the title; the set keeps its own ini section.
  COpzDisEgn& operator=(const COpzDisEgn& other);
  virtual ~COpzDisEgn();

  void RisettaOpz() { doRisettaOpz(); }
  void GetDaIni() { doGetDaIni(); }
  void SetInIni() { doSetInIni(); }

  void SalvaInFile(ofpstream& os, short version) const;
  // Reads the block; with apply false, or when the stream fails, the set
  // keeps its options.
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  const std::string& GetSezione() const { return Sezione; }

  std::string Titolo;
  int16_t VisSimb, VisNome, VisDesc, VisQuot;
  int16_t ColSimb, ColNome, ColDesc, ColQuot;
  int16_t TipoSimb;
  double AltSimb, AltNome, AltDesc, AltQuot;

 protected:
  virtual void doRisettaOpz();
  virtual void doGetDaIni();
  virtual void doSetInIni();

 private:
  std::string Sezione;
};

// A list of option sets (not owned) with a colour and a count of decimals
// of its own; its operations concern those two settings only.
//
// Defaults: ColList 7, NumDec 3; ini keys "ColList" and "NumDec" of the
// list's section. File block (every version): int16 ColList, int16 NumDec.
class QVR2DTGN_EXPORT COpzListDisEgn {
 public:
  explicit COpzListDisEgn(const char* section);
  COpzListDisEgn(const COpzListDisEgn& other);
  COpzListDisEgn& operator=(const COpzListDisEgn& other);
  virtual ~COpzListDisEgn();

  // Appends a set; returns its index, from 0.
  int AddOpz(COpzDisEgn* opz);
  // The set at `i`, or null when out of range.
  COpzDisEgn* GetOpz(int i) const;
  int GetOpzArSize() const { return int(ArOpz.size()); }

  virtual void RisettaOpz();
  virtual void GetDaIni();
  virtual void SetInIni();

  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool apply, short version);

  const std::string& GetSezione() const { return Sezione; }

  int16_t ColList;
  int16_t NumDec;

 private:
  std::string Sezione;
  std::vector<COpzDisEgn*> ArOpz;
};
