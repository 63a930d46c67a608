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

int CVlaxEng::GetLayer0() {
  return SetOrAddLayer("0", GetLineTypeContinuous(), 7, true, false, false);
}

bool CVlaxEng::IsLayerPrivate(int id) const {
  return id >= 0 && id < GetNoLayers() && layers_[id].privato;
}

std::string CVlaxEng::GetLayerName(int id) const {
  return id >= 0 && id < GetNoLayers() ? layers_[id].nome : std::string();
}

void CVlaxEng::SetLayerPrivate(int id, bool privato) {
  if (id >= 0 && id < GetNoLayers()) layers_[id].privato = privato;
}

void CVlaxEng::DeselectAllEnt() {
  registro_.push_back("DeselectAllEnt");
  for (TEntita& e : entita_) e.selezionata = false;
}

int CVlaxEng::AggiungeEntita(const TEntita& ent) {
  entita_.push_back(ent);
  return kPrimaEntita + static_cast<int>(entita_.size()) - 1;
}

const CVlaxEng::TEntita* CVlaxEng::Entita(int id) const {
  const long i = static_cast<long>(id) - kPrimaEntita;
  return i >= 0 && i < static_cast<long>(entita_.size()) ? &entita_[static_cast<size_t>(i)]
                                                         : nullptr;
}

bool CVlaxEng::tipoDi(int id, TTipoEnt tipo) const {
  const TEntita* e = Entita(id);
  return e && e->tipo == tipo;
}

int CVlaxEng::GetUserTypeOfEnt(int id) const {
  const TEntita* e = Entita(id);
  return e ? (e->userType & 0xF) : 0;
}

std::string CVlaxEng::GetLayerNameOfEnt(int id) const {
  const TEntita* e = Entita(id);
  return e ? e->layer : std::string();
}

bool CVlaxEng::GetValPoint(int id, double& x, double& y, double& z) const {
  if (!IsPoint(id)) return false;
  const TEntita* e = Entita(id);
  x = e->x;
  y = e->y;
  z = e->z;
  return true;
}

bool CVlaxEng::GetValInsert(int id, int& block, double& x, double& y, double& z) const {
  if (!IsInsert(id)) return false;
  const TEntita* e = Entita(id);
  block = e->block;
  x = e->x;
  y = e->y;
  z = e->z;
  return true;
}

CVlaxEntIterator CVlaxEntIterator::operator++(int) {
  id_ = 0;
  while (prossimo_ < eng_->NumeroEntita()) {
    const int id = CVlaxEng::kPrimaEntita + prossimo_++;
    if (all_ || eng_->Entita(id)->selezionata) {
      id_ = id;
      break;
    }
  }
  return *this;
}
