#pragma once
// The converter of the cadastral survey booklet (Pregeo): fills the field
// book with a job per heading, its stations, observed points and known
// points, and the cadastral record with the heading and its rows.

#include <qvr3dtct/CCts.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr5uflc/DecodPregeo.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

// Unlike the other converters it asks for its file itself and translates no
// codes. Both models are the caller's and outlive the run.
class QVR5UFLC_EXPORT CConvFilePregeo {
 public:
  CConvFilePregeo(CLibCmp& book, CCts& record);
  CConvFilePregeo(const CConvFilePregeo&) = delete;
  CConvFilePregeo& operator=(const CConvFilePregeo&) = delete;

  // False, changing nothing, when the dialog is cancelled or the file cannot
  // be opened.
  bool Esegui();

 private:
  bool RichiestaNomeDriveEtPath();
  // The next record line into Riga; false at the end of the file.
  bool LeggeUnaRigaPregeo() { return Lettore.LeggeUnaRigaPregeo(Riga); }
  std::string SeparaCampo() { return Riga.SeparaCampo(); }
  // The heading: a new job, whose first station links it to the record.
  void ConversioneRiga0();
  // A station of the current job.
  void ConversioneRiga1();
  // An observed point: direction and horizontal distance.
  void ConversioneRiga2();
  // The cadastral rows of records 3 and 7 (`type`), 4, 5, 6 and 9.
  void ConversioneRiga3o7(char type) { Decod.ConversioneRiga3o7(type, Riga); }
  void ConversioneRiga4() { Decod.ConversioneRiga4(Riga); }
  void ConversioneRiga5() { Decod.ConversioneRiga5(Riga); }
  void ConversioneRiga6() { Decod.ConversioneRiga6(Riga); }
  // A known point, north coordinate first.
  void ConversioneRiga8();
  void ConversioneRiga9() { Decod.ConversioneRiga9(Riga); }

  CLibCmp& LibCmp;
  [[maybe_unused]] CCts& Cts;
  CLettorePregeo Lettore;
  CDecodPregeo Decod;
  CRigaPregeo Riga;
  int JobCorr;
  int StaCorr = -1;
  bool PrimaStaDelJob = false;
};
