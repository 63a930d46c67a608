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
  // The heading: a new job, whose first station links it to the record.
  void ConversioneRiga0(CRigaPregeo& riga);
  // A station of the current job.
  void ConversioneRiga1(CRigaPregeo& riga);
  // An observed point: direction and horizontal distance.
  void ConversioneRiga2(CRigaPregeo& riga);
  // A known point, north coordinate first.
  void ConversioneRiga8(CRigaPregeo& riga);

  CLibCmp& LibCmp;
  CCts& Cts;
  CLettorePregeo Lettore;
  CDecodPregeo Decod;
  int JobCorr;
  int StaCorr = -1;
  bool PrimaStaDelJob = false;
};
