#include <qvr2cden/CVlaxEng.h>

void* CVlaxEng::GetUserDataOfEnt(int id) const {
  const auto it = userData_.find(id);
  return it == userData_.end() ? nullptr : it->second;
}
