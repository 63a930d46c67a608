// The drawing of a terrain model: triangles, breaklines, contours, lines.

#include <qvr3dtcl/Spline.h>
#include <qvr4dscl/CDisDtm.h>

namespace {

// Steps per interval of a contour line's spline.
constexpr int kPassi = 8;

// Emptying the map together with the drawing keeps a later call from removing the same ids again.
void cancellaLinee(std::map<const TSngCvLv*, std::vector<int>>& linee, CVlaxEng& eng) {
  for (auto& [linea, ids] : linee)
    for (int id : ids) eng.RemoveAndDelFromList(id);
  linee.clear();
}

}  // namespace

void CDisDtm::registra(const char* nome, const TSngCvLv* linea) {
  registro_.push_back({nome, linea});
}

// Fills, closes and tags the polyline before listing and drawing it. It uses the engine without a
// check, so callers must have tested for one.
int CDisDtm::polilinea(const char* layer, int userType, const std::vector<TCoVrt>& punti,
                       bool chiusa, const TSngCvLv* linea) {
  // The user's changes to a layer of the model stay.
  int l = eng_->GetLayer(layer);
  if (l == 0) l = eng_->AddLayer(layer, eng_->GetLineTypeContinuous(), 7, true, false, false);
  const int id =
      eng_->CreatePolyline(l, eng_->GetLineTypeByLayer(), eng_->GetColorByLayer(), 0, 0.0, 0);
  if (id == 0) return 0;
  for (const TCoVrt& p : punti) eng_->AddVertex(id, p.x, p.y, p.z);
  if (chiusa) eng_->ClosePolyline(id);
  eng_->SetUserTypeOfEnt(id, userType);
  // The entity carries the line's address, null for triangles, breaklines and contours; the cast
  // only drops the const.
  eng_->SetUserDataOfEnt(id, const_cast<TSngCvLv*>(linea));
  eng_->AddAndDrawEntToList(id);
  return id;
}

void CDisDtm::cancella(TIds& ids) {
  for (int id : ids) eng_->RemoveAndDelFromList(id);
  ids.clear();
}

// Adds to what is already drawn: without the Del calls first, a second call draws everything
// twice. The flag has no effect here.
void CDisDtm::AddAllDtm(bool) {
  registra("AddAllDtm", nullptr);
  if (!eng_) return;
  // Drawn as the single calls draw, recorded once.
  const std::size_t n = registro_.size();
  AddAllTri();
  AddAllVnc();
  AddAllCnt();
  AddAllSpez();
  AddAllCvLv();
  // Cuts off the entries of the five calls above: if AddAllDtm was entry 1, they bring the record
  // to 6 and this takes it back to 1.
  registro_.resize(n);
}

void CDisDtm::DelAllTri() {
  registra("DelAllTri", nullptr);
  if (eng_) cancella(triangoli_);
}

void CDisDtm::AddAllTri() {
  registra("AddAllTri", nullptr);
  if (!eng_) return;
  const CTri& tri = dtm_.GetTri();
  for (int t = 0; t < tri.GetNuTri(); ++t) {
    const TVrtTri v = tri.GetVrtTriAt(t);
    triangoli_.push_back(
        polilinea(kLayerTriangoli, kTriangolo, {v.pt[0], v.pt[1], v.pt[2]}, true, nullptr));
  }
}

void CDisDtm::DelAllVnc() {
  registra("DelAllVnc", nullptr);
  if (eng_) cancella(vincoli_);
}

void CDisDtm::AddAllVnc() {
  registra("AddAllVnc", nullptr);
  if (!eng_) return;
  const CVnc& vnc = dtm_.GetVnc();
  for (int i = 0; i < vnc.GetNuVnc(); ++i) {
    const TVrtVnc* v = vnc.GetVrtVncAt(i);
    vincoli_.push_back(polilinea(kLayerVincoli, kVincolo, {v->pt[0], v->pt[1]}, false, nullptr));
  }
}

void CDisDtm::DelAllCnt() {
  registra("DelAllCnt", nullptr);
  if (eng_) cancella(contorni_);
}

void CDisDtm::AddAllCnt() {
  registra("AddAllCnt", nullptr);
  if (!eng_) return;
  // Boundaries and holes share one layer and one id list, so DelAllCnt removes both.
  for (const CCnt* cnt : {&dtm_.GetCntBordi(), &dtm_.GetCntBuchi()}) {
    for (int k = 0; k < cnt->GetNuSngCnt(); ++k) {
      std::vector<TCoVrt> punti;
      for (int i = 0; i < cnt->GetNuVrtDiCnt(k); ++i) punti.push_back(*cnt->GetDaCntIlVrt(k, i));
      contorni_.push_back(polilinea(kLayerContorni, kContorno, punti, true, nullptr));
    }
  }
}

void CDisDtm::DelAllSpez() {
  registra("DelAllSpez", nullptr);
  if (eng_) cancellaLinee(spezzate_, *eng_);
}

void CDisDtm::AddAllSpez() {
  registra("AddAllSpez", nullptr);
  if (!eng_) return;
  CCvLv& cvLv = dtm_.GetCvLv();
  for (int i = 0; i < cvLv.GetNuCvLv(); ++i) disegnaSpezzata(cvLv.GetSngCvLvAt(i));
}

void CDisDtm::DelAllCvLv() {
  registra("DelAllCvLv", nullptr);
  if (eng_) cancellaLinee(curve_, *eng_);
}

void CDisDtm::AddAllCvLv() {
  registra("AddAllCvLv", nullptr);
  if (!eng_) return;
  CCvLv& cvLv = dtm_.GetCvLv();
  for (int i = 0; i < cvLv.GetNuCvLv(); ++i) disegnaCurva(cvLv.GetSngCvLvAt(i));
}

// Removes only the spline curve; the line's straight polyline stays until DelAllSpez. The pointer
// serves as a key and is not read.
void CDisDtm::DelDisSngCvLv(const TSngCvLv* line) {
  registra("DelDisSngCvLv", line);
  if (!eng_) return;
  const auto it = curve_.find(line);
  if (it == curve_.end()) return;
  cancella(it->second);
  curve_.erase(it);
}

// A null line is recorded but not drawn. Drawing a line again adds a second id under the same key,
// and one delete then removes both.
void CDisDtm::AddDisSngCvLv(const TSngCvLv* line) {
  registra("AddDisSngCvLv", line);
  if (eng_ && line) disegnaCurva(line);
}

void CDisDtm::disegnaSpezzata(const TSngCvLv* line) {
  std::vector<TCoVrt> punti;
  // The vertices give only X and Y; the height is the line's level for all of them.
  for (const auto& p : line->vrt) punti.push_back({p->x, p->y, line->z});
  spezzate_[line].push_back(polilinea(kLayerSpezzate, kSpezzata, punti, false, line));
}

// The curve through the spline of each interval, at the line's level.
void CDisDtm::disegnaCurva(const TSngCvLv* line) {
  std::vector<TCoVrt> punti;
  // Each pass adds vertex j and the points inside the interval after it. The end of the interval
  // is left to the next pass, so no vertex is added twice.
  for (std::size_t j = 0; j < line->vrt.size(); ++j) {
    const TVrtPol& a = *line->vrt[j];
    punti.push_back({a.x, a.y, line->z});
    // The last vertex has no interval after it, and one without a positive length gets no inner
    // points.
    if (j + 1 == line->vrt.size() || a.lungSeg <= 0.0) continue;
    const TVrtPol& b = *line->vrt[j + 1];
    // With 8 steps, an interval of length 16 is sampled at 2, 4 and so on up to 14: seven points,
    // the ends being the vertices themselves.
    for (int k = 1; k < kPassi; ++k) {
      double x, y;
      TrovaSngValSpline(a.lungSeg, a.lungSeg * k / kPassi, line->sigmaP, a.x, a.y, a.XP, a.YP, b.x,
                        b.y, b.XP, b.YP, x, y);
      // A point with a coordinate of 8.5e199 or more, or a NaN, is left out, and the curve runs
      // straight on to the next point.
      if (x < 8.5e199 && y < 8.5e199) punti.push_back({x, y, line->z});
    }
  }
  curve_[line].push_back(polilinea(kLayerCurve, kCurva, punti, false, line));
}
