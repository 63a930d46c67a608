// The entry points loadDXF and importDXF: a reader over the file with the
// load or the import semantor of the drawing.

#include "vlaxcore/CData.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/IFileDXFIDataSemantor.h"

namespace {

template <class Semantor>
void readInto(CData& data, IFile& file) {
  Semantor semantor(data);
  CFileDXFIParser parser(file, semantor, data.getEntFactory());
  parser.load();
}

}  // namespace

void loadDXF(CData& data, IFile& file) { readInto<CFileDXFILoadDataSemantor>(data, file); }

void importDXF(CData& data, IFile& file) { readInto<CFileDXFIImportDataSemantor>(data, file); }
