#pragma once
// Fixtures of the road tests on the drawing: a DXF round trip and the count
// of entities by layer.

#include <gtest/gtest.h>
#include <qvr2cden/CVlaxEng.h>
#include <unistd.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>

#include <cstdio>
#include <map>
#include <string>

namespace prova {

// Saves the engine's drawing as DXF and loads it into `letto`.
inline void viaDXF(CVlaxEng& eng, CVlaxEng& letto, const std::string& nome) {
  const std::string file = ::testing::TempDir() + nome + std::to_string(::getpid()) + ".dxf";
  {
    CFileStdLib out(String(file.c_str()), IFile::kWrite);
    SaveDXF(eng.GetData(), out, 0);
  }
  {
    CFileStdLib in(String(file.c_str()), IFile::kRead);
    loadDXF(letto.GetData(), in);
  }
  std::remove(file.c_str());
}

inline std::map<std::string, int> perLayer(CVlaxEng& eng) {
  std::map<std::string, int> m;
  CVlaxEntIterator it(eng, true);
  for (int id = *(it++); id != 0; id = *(it++)) ++m[eng.GetLayerNameOfEnt(id)];
  return m;
}

}  // namespace prova
