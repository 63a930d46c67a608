#include <qvr2cden/CVlaxEng.h>

int CVlaxEng::SetOrAddLayer(const char* name, int lineType, int16_t colour, bool, bool, bool) {
  const std::string nome = name ? name : "";
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].nome == nome) return static_cast<int>(i);
  layers_.push_back({nome, lineType, colour});
  return static_cast<int>(layers_.size()) - 1;
}

int CVlaxEng::CreateLine(int layer, int lineType, int16_t colour, double x1, double y1, double z1,
                         double x2, double y2, double z2) {
  linee_.push_back({layer, lineType, colour, x1, y1, z1, x2, y2, z2, false});
  return static_cast<int>(linee_.size()) - 1;
}

void CVlaxEng::AddAndDrawEntToList(int id) {
  if (id >= 0 && id < static_cast<int>(linee_.size())) linee_[id].disegnata = true;
}

void* CVlaxEng::GetUserDataOfEnt(int id) const {
  const auto it = userData_.find(id);
  return it == userData_.end() ? nullptr : it->second;
}
