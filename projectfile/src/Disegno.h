#pragma once
// The drawing block of the project file (row 3): the engine's own block from
// version 671 on, the older drawing block below it.

class CVlaxEng;
class ifpstream;
class ofpstream;

namespace qvr6file {

inline constexpr short kVerDisegnoMotore = 671;

void SalvaDisegno(ofpstream& os, CVlaxEng& eng, short version);
// Reads the block into `eng`; `importa` and `conDisegno` are those of the
// project file's reading.
void LeggeDisegno(ifpstream& is, CVlaxEng& eng, short version, bool importa, bool conDisegno);

}  // namespace qvr6file
