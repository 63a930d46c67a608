#pragma once
// The profile set of a project: it owns its profiles (longitudinal profiles,
// roads and their cross sections), its options and its modified mark, and
// notifies its target of changes.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtpf/CSngPrfl.h>
#include <qvr3dtpf/qvr3dtpf_export.h>

#include <cstdint>
#include <memory>
#include <vector>

class ofpstream;
class ifpstream;

// Options of the profile set.
struct COpzPrfl {
  double ScalaOriz = 1000.0;   // default horizontal scale denominator of new profiles
  double ScalaVert = 100.0;    // default vertical scale denominator
  double IntervQuote = 1.0;    // height interval of the drawing grid (m)
  int16_t ColoreTerreno = 7;   // colour of the terrain lines
  int16_t ColoreProgetto = 1;  // colour of the projects
  bool ConSezioni = true;      // draw the sections with their road
  bool Interruttore = false;   // switch and colour kept from projects of the
  int16_t Colore = 7;          // older program family

  // Project-file block of the options; a read with `replace` false skips it,
  // a damaged one fails the stream and changes nothing. A block written
  // before the older switch and colour were kept leaves them as they are.
  QVR3DTPF_EXPORT void SalvaInFile(ofpstream& os) const;
  QVR3DTPF_EXPORT void LeggeDaFile(ifpstream& is, bool replace);
};

class QVR3DTPF_EXPORT CPrfl : public QVRNotifySource {
 public:
  CPrfl();
  CPrfl(const CPrfl&) = delete;
  CPrfl& operator=(const CPrfl&) = delete;
  ~CPrfl() override;

  int GetNuSngPrfl() const { return static_cast<int>(prfl_.size()); }
  CSngPrfl* GetSngPrflAt(int i) const;
  // Appends a new empty profile of that kind, with the set's scales; returns
  // its index.
  int AggiungeSngPrfl(int tipo);
  // The index of a profile of the set, -1 when it is not one.
  int GetIndiceDi(const CSngPrfl* prfl) const;
  // Deletes profile i: a deleted section leaves its road, and the sections
  // of a deleted road are deleted with it.
  void CancellaSngPrflAt(int i);
  // Deletes the sections of road i.
  void CancellaSezDiStrada(int i);
  // Puts the profiles that are not sections first, in their order, then the
  // sections, road by road in the roads' order and each road's own order.
  void Riordina();
  void AnnullaTutto();

  // Project-file block of the profiles, with their roads and sections linked
  // by index (the options have a block of their own). Reading with
  // `replace` replaces every profile; without it the block is skipped. A
  // damaged block fails the stream and changes nothing.
  void SalvaInFile(ofpstream& os, short version) const;
  void LeggeDaFile(ifpstream& is, bool replace, short version);

  COpzPrfl& GetOpzPrfl() { return opz_; }
  const COpzPrfl& GetOpzPrfl() const { return opz_; }

  void SetModifiedFlag(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }

 private:
  std::vector<std::unique_ptr<CSngPrfl>> prfl_;
  COpzPrfl opz_;
  bool modified_ = false;
};
