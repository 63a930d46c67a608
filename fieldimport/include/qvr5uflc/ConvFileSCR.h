#pragma once
// The converter of SCR binary field files: a header block, then 128-byte
// blocks of character groups that give jobs, stations and points.

#include <qvr5uflc/ConvGen.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>

class QVR5UFLC_EXPORT CConvFileSCR : public CConvGen {
 public:
  CConvFileSCR(CLibCmp& book, std::string* path) : CConvGen(book, path) {}
  // False, adding nothing, when the file cannot be opened or is too short
  // for its header.
  bool Esegui();
};
