#pragma once
// The converter of GT7 keyword files: a job, stations and their targets with
// observations and offset corrections.

#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/DecodGT7.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

// The steps are those of the GT7 decoder, each adding to the book what it
// completes.
class QVR5UFLC_EXPORT CConvFileGT7 : public CConvGen {
 public:
  CConvFileGT7(CLibCmp& book, std::string* path) : CConvGen(book, path), Decod(*ConvCod) {}
  // False, adding nothing, when the file cannot be opened; a file whose first
  // keyword does not begin with "GT", "AP" or "QV" adds nothing and gives
  // true.
  bool Esegui();

 private:
  template <class T>
  friend bool SmistaCampoGT7(T& t, const std::string& chiave);

  bool OpenFile() { return Lettore.Apri(PathFile()); }
  // The next line into Riga, made the decoder's current line; false at the
  // end of the file.
  bool LeggeUnaRigaGTS7();
  std::string SeparaCampo() { return Decod.SeparaCampo(); }
  void AnnullaCampi() { Decod.AnnullaCampi(); }
  void SalvaRigaL() { Passo(&CDecodGT7::SalvaRigaL); }
  void SalvaRigaS() { Passo(&CDecodGT7::SalvaRigaS); }
  void SalvaRigaP() { Passo(&CDecodGT7::SalvaRigaP); }
  void CampoJOB() { Passo(&CDecodGT7::CampoJOB); }
  void CampoDATE() { Passo(&CDecodGT7::CampoDATE); }
  void CampoNAME() { Passo(&CDecodGT7::CampoNAME); }
  void CampoINST() { Passo(&CDecodGT7::CampoINST); }
  void CampoATMOS() { Passo(&CDecodGT7::CampoATMOS); }
  void CampoSTN() { Passo(&CDecodGT7::CampoSTN); }
  void CampoBKB() { Passo(&CDecodGT7::CampoBKB); }
  void CampoBS() { Passo(&CDecodGT7::CampoBS); }
  void CampoFS() { Passo(&CDecodGT7::CampoFS); }
  void CampoSS() { Passo(&CDecodGT7::CampoSS); }
  void CampoCTL() { Passo(&CDecodGT7::CampoCTL); }
  void CampoHV() { Passo(&CDecodGT7::CampoHV); }
  void CampoSD() { Passo(&CDecodGT7::CampoSD); }
  void CampoHD() { Passo(&CDecodGT7::CampoHD); }
  void CampoOFFSET() { Passo(&CDecodGT7::CampoOFFSET); }
  // Runs the decoder's step and adds what it completes.
  void Passo(void (CDecodGT7::*passo)()) {
    (Decod.*passo)();
    AggiungeDati(Decod.Uscite());
  }

  CLettoreRighe Lettore;
  CDecodGT7 Decod;
};
