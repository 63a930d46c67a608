#pragma once
// The cadastral record of a survey: the booklet's heading and its rows, each
// row with the vertices of its line or area.

#include <qvr3dtct/qvr3dtct_export.h>

#include <string>
#include <utility>
#include <vector>

class ofpstream;
class ifpstream;

// A vertex of a row: its name and the line-type and colour letters, written
// directly by who fills the row.
class QVR3DTCT_EXPORT CCtsVrt {
 public:
  std::string Nome;
  char TpLinea = 'C';
  char Colore = 'N';
};

// One row of the cadastral record, of a type given by a letter or digit; it
// owns its vertices.
class QVR3DTCT_EXPORT CRig {
 public:
  void SetTipoRiga(char tipo) { TipoRiga = tipo; }
  void SetDatoInt1(short v) { DatoInt1 = v; }
  void SetDatoInt2(short v) { DatoInt2 = v; }
  void SetDatoRea1(double v) { DatoRea1 = v; }
  void SetDatoRea2(double v) { DatoRea2 = v; }
  void SetLblNome1(std::string t) { LblNome1 = std::move(t); }
  void SetLblNome2(std::string t) { LblNome2 = std::move(t); }
  void SetLblMater(std::string t) { LblMater = std::move(t); }

  char GetTipoRiga() const { return TipoRiga; }
  short GetDatoInt1() const { return DatoInt1; }
  short GetDatoInt2() const { return DatoInt2; }
  double GetDatoRea1() const { return DatoRea1; }
  double GetDatoRea2() const { return DatoRea2; }
  const std::string& GetLblNome1() const { return LblNome1; }
  const std::string& GetLblNome2() const { return LblNome2; }
  const std::string& GetLblMater() const { return LblMater; }

  // Room for n vertices (nothing for n below 1).
  void VrtArReserve(int n);
  // Appends a copy of the vertex.
  void AddVrt(const CCtsVrt& vrt) { Vrt.push_back(vrt); }
  int GetVrtArSize() const { return static_cast<int>(Vrt.size()); }
  // The vertex, or null for an index out of range.
  CCtsVrt* GetVrtAt(int i);
  const CCtsVrt* GetVrtAt(int i) const;

 private:
  char TipoRiga = ' ';
  short DatoInt1 = 0;
  short DatoInt2 = 0;
  double DatoRea1 = 0.0;
  double DatoRea2 = 0.0;
  std::string LblNome1;
  std::string LblNome2;
  std::string LblMater;
  std::vector<CCtsVrt> Vrt;
};

// The cadastral record: heading texts and the rows, which it owns.
class QVR3DTCT_EXPORT CCts {
 public:
  void SetGior(std::string t) { Gior = std::move(t); }
  void SetMese(std::string t) { Mese = std::move(t); }
  void SetAnno(std::string t) { Anno = std::move(t); }
  void SetProt(std::string t) { Prot = std::move(t); }
  void SetCdCm(std::string t) { CdCm = std::move(t); }
  void SetFogl(std::string t) { Fogl = std::move(t); }
  void SetMapp(std::string t) { Mapp = std::move(t); }
  void SetTcnC(std::string t) { TcnC = std::move(t); }
  void SetTcnN(std::string t) { TcnN = std::move(t); }
  void SetQual(std::string t) { Qual = std::move(t); }
  void SetProv(std::string t) { Prov = std::move(t); }

  const std::string& GetGior() const { return Gior; }
  const std::string& GetMese() const { return Mese; }
  const std::string& GetAnno() const { return Anno; }
  const std::string& GetProt() const { return Prot; }
  const std::string& GetCdCm() const { return CdCm; }
  const std::string& GetFogl() const { return Fogl; }
  const std::string& GetMapp() const { return Mapp; }
  const std::string& GetTcnC() const { return TcnC; }
  const std::string& GetTcnN() const { return TcnN; }
  const std::string& GetQual() const { return Qual; }
  const std::string& GetProv() const { return Prov; }

  // The two-letter abbreviation of a province given by its name (case and
  // surrounding blanks do not matter); the empty text for an unknown name.
  std::string GetNomeProvSigla(const std::string& nome) const;

  // Appends a copy of the row.
  void AddRig(const CRig& rig) { Rig.push_back(rig); }
  int GetRigArSize() const { return static_cast<int>(Rig.size()); }
  // The row, or null for an index out of range.
  CRig* GetRigAt(int i);

  // Project-file block: the heading texts, then the rows with their vertices.
  // Reading with `replace` replaces the record; without it the block is
  // skipped. A damaged block fails the stream and changes nothing.
  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool replace, short version);

 private:
  std::string Gior, Mese, Anno, Prot, CdCm, Fogl, Mapp, TcnC, TcnN, Qual, Prov;
  std::vector<CRig> Rig;
};
