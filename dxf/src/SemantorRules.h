#pragma once
// What the semantors share when a reading makes, redefines or gives up
// blocks, entities and the STANDARD style.

#include <vlaxcore/MyList.h>

class CBlock;
class CBlockTable;
class CData;
class CEnt;
class CStyle;
class ICADFont;
class PNT_3D;

namespace dxfsemantor {

// Gives back the entity's handles, booked but never reserved, and deletes
// it.
void disposeEntity(CData& data, CEnt* entity);

// The same for each entity of the block, then deletes the block with them.
void disposeBlock(CData& data, CBlock* block);

// The file's definition of a block of `table`: takes over base point, flags
// and the listed entities, deleting the old ones. A cycle throws
// IFileDXFISemantor::SemantorError, the block unchanged.
void redefineBlock(CBlockTable& table, CBlock* block, const PNT_3D& base, long flags,
                   vlax::mylist<CEnt*>& entities);

// The file's STANDARD entry taken over by the table's own STANDARD.
void setStandard(CStyle& standard, const ICADFont* font, double fixedHeight, double widthFactor,
                 double oblique, double lastHeight, long flags);

}  // namespace dxfsemantor
