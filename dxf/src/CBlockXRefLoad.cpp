// Loading a reference's file through the DXF reader.

#include <algorithm>
#include <vector>

#include "vlaxcore/CBlockXRef.h"
#include "vlaxcore/CData.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/CFileDXFIXRefSemantor.h"
#include "vlaxcore/IFile.h"

namespace {

// Nested references beyond this depth are refused.
constexpr std::size_t kMaxDepth = 32;

// The references whose load is under way on this thread, outermost first.
thread_local std::vector<const CBlockXRef*> loading;

// Keeps the reference on the list of loads under way while it lives.
class LoadUnderWay {
 public:
  explicit LoadUnderWay(const CBlockXRef* xref) { loading.push_back(xref); }
  ~LoadUnderWay() { loading.pop_back(); }
  LoadUnderWay(const LoadUnderWay&) = delete;
  LoadUnderWay& operator=(const LoadUnderWay&) = delete;
};

bool underWay(const CBlockXRef* xref) {
  return std::find(loading.begin(), loading.end(), xref) != loading.end();
}

// Flags 16 and 32 on every dependent item exactly when the reference is
// loaded.
void markDependents(CBlockXRef& xref) {
  const CLayerTable& layers = xref.getLayerTable();
  for (long i = 0; i < layers.size(); ++i) {
    CLayer* layer = layers[static_cast<int>(i)];
    layer->setFlags(layer->getFlags());
  }
  const CLtypeTable& ltypes = xref.getLtypeTable();
  for (long i = 0; i < ltypes.size(); ++i) {
    CLtype* ltype = ltypes[static_cast<int>(i)];
    ltype->setFlags(ltype->getFlags());
  }
}

}  // namespace

void CBlockXRef::load(CData& data) {
  // A reference reached again through its own file, directly or through
  // nested references, counts as loaded.
  if (underWay(this)) return;
  if (loading.size() >= kMaxDepth)
    throw CFileDXFIParser::FileDXFException(
        path_, CFileDXFIParser::FileDXFException::kSemantorFailure, 0, 0, 0);
  LoadUnderWay guard(this);

  // Whatever an earlier load, good or failed, left goes first; the status
  // of a reference that was not loaded stays until the reading ends.
  const long status = status_;
  unload();
  if (status != 2) setStatus(status);
  depend_.zero();

  CFileStdLib file(path_, 1);
  CFileDXFIXRefSemantor semantor(data, *this);
  CFileDXFIParser parser(file, semantor, data.getEntFactory());
  try {
    parser.load();
  } catch (CFileDXFIParser::FileDXFException& e) {
    if (e.getCode() == CFileDXFIParser::FileDXFException::kFileNotFound) setStatus(3);
    markDependents(*this);
    throw;
  }
  setStatus(2);
  markDependents(*this);
}

void CBlockXRef::setPath(CData& data, const String& path) {
  const bool wasLoaded = loaded();
  if (wasLoaded) unload();
  path_ = path;
  if (wasLoaded) load(data);
}
