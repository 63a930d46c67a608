// The BLOCKS section of the DXF reader.

#include "vlaxcore/CBlock.h"
#include "vlaxcore/CBlockGraph.h"
#include "vlaxcore/CBlockTable.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntInsert.h"
#include "vlaxcore/CFileDXFIParser.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/Point.h"

namespace {

// Recomputes the boxes of a block's inserts and grows the block's box by
// them; walked inserted blocks first.
class CBlockInsertBdryOperation : public IBlockOperation {
 public:
  void doOperation(CBlock& block) override {
    for (CBlock::CInsertIterator it(block); *it != nullptr; ++it) {
      (*it)->calcBdry();
      block.getBdry().updateRegion((*it)->getBdry());
    }
  }
};

// The layout blocks "*MODEL_SPACE" and "*PAPER_SPACE", in any case.
bool isLayoutName(const String& name) {
  if (name.size() < 1) return false;
  const String rest(name.c_str() + 1);
  return rest.equal("model_space") || rest.equal("paper_space");
}

}  // namespace

void CFileDXFIParser::readBlocks() {
  read();
  expectGroup(0);
  while (!at("ENDSEC")) {
    String name;
    String path;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    long flags = 0;
    while (read() != 0) {
      switch (getGroupValue()) {
        case 1:
          path = value_.c_str();
          break;
        case 2:
          name = value_.c_str();
          break;
        case 10:
          x = getDouble();
          break;
        case 20:
          y = getDouble();
          break;
        case 30:
          z = getDouble();
          break;
        case 70:
          flags = getInt();
          break;
        default:
          break;
      }
    }
    vlax::mylist<CEnt*> entities;
    try {
      while (!at("ENDBLK")) {
        if (CEnt* entity = readAnEntity()) entities.push_back(entity);
      }
      readEntityOther();
      const PNT_3D base(x, y, z);
      if (entities.empty() && isLayoutName(name)) {
        // The layouts of the file are not blocks of the drawing.
      } else if ((flags & 4) != 0) {
        semantor_.createBlockXRef(name, path, base, flags);
      } else {
        semantor_.createBlock(name, base, flags, entities);
      }
    } catch (...) {
      disposeEntities(entities);
      throw;
    }
    // What the semantor did not take over: the entities of an external
    // reference's definition, or of a definition it ignores.
    disposeEntities(entities);
    // An external reference loaded may have changed its layers.
    lastLayer_ = nullptr;
  }
  if (hurried_) {
    CBlockInsertBdryOperation operation;
    semantor_.getBlockTable().getBlockGraph().visitUndep(operation);
  }
}
