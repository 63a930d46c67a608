#pragma once
// The rules by which every reading finds, makes and defines the drawing's
// external references.

#include <vlaxcore/String.h>

class CBlockXRef;
class CData;
class PNT_3D;

namespace dxfxref {

// The drawing's reference named by the first part of "reference|item",
// with the item; null when the name does not split or names none.
CBlockXRef* owner(CData& data, const String& name, String& item);

// A new, uninitialised reference of that name, added to the drawing's table
// of references.
CBlockXRef* make(CData& data, const String& name);

// The definition of a reference read from a BLOCK entry, on the drawing's
// table of references: a new reference is made, an uninitialised one takes
// path, base point and flags, an initialised one with another path throws
// IFileDXFISemantor::BlockSecondDefinitionSemantorError; marked resolved
// (flag 32) and not loaded, it is loaded at once.
void define(CData& data, const String& name, const String& path, const PNT_3D& base, long flags);

}  // namespace dxfxref
