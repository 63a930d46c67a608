#pragma once
// The drawing of a terrain model in the engine's drawing: triangles,
// breaklines, boundary and hole contours, the traced polylines and the
// contour lines (polylines through their splines), each on a layer of its
// own. Each Del... call removes what its Add... call drew. Every call is
// recorded with the contour line it names (null for the calls on all of
// them); made without an engine, it only records.

#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtcl/CDtm.h>
#include <qvr4dscl/qvr4dscl_export.h>

#include <map>
#include <string>
#include <vector>

class QVR4DSCL_EXPORT CDisDtm {
 public:
  struct TChiamata {
    std::string nome;
    const TSngCvLv* linea;
  };
  // User types of the drawn entities (their low four bits are none of the
  // surveyed elements' kinds).
  enum TTipoUtente : int { kTriangolo = 4, kVincolo = 5, kContorno = 6, kSpezzata = 7, kCurva = 8 };
  // Layer names.
  static constexpr const char* kLayerTriangoli = "DTM-TRIANGOLI";
  static constexpr const char* kLayerVincoli = "DTM-VINCOLI";
  static constexpr const char* kLayerContorni = "DTM-CONTORNI";
  static constexpr const char* kLayerSpezzate = "DTM-SPEZZATE";
  static constexpr const char* kLayerCurve = "DTM-CURVE";

  explicit CDisDtm(CDtm& dtm) : dtm_(dtm), eng_(nullptr) {}
  CDisDtm(CDtm& dtm, CVlaxEng& eng) : dtm_(dtm), eng_(&eng) {}

  // Draws the whole model: triangles, breaklines, contours, contour lines.
  void AddAllDtm(bool redraw);
  void DelAllSpez();
  void AddAllSpez();
  void DelAllCvLv();
  void AddAllCvLv();
  void DelAllTri();
  void AddAllTri();
  void DelAllVnc();
  void AddAllVnc();
  void DelAllCnt();
  void AddAllCnt();
  void DelDisSngCvLv(const TSngCvLv* line);
  void AddDisSngCvLv(const TSngCvLv* line);

  CDtm& GetDtm() { return dtm_; }
  const std::vector<TChiamata>& GetRegistro() const { return registro_; }

 private:
  using TIds = std::vector<int>;

  void registra(const char* nome, const TSngCvLv* linea);
  // A listed polyline through the points, or 0.
  int polilinea(const char* layer, int userType, const std::vector<TCoVrt>& punti, bool chiusa,
                const TSngCvLv* linea);
  void cancella(TIds& ids);
  void disegnaCurva(const TSngCvLv* line);
  void disegnaSpezzata(const TSngCvLv* line);

  CDtm& dtm_;
  CVlaxEng* eng_;
  std::vector<TChiamata> registro_;
  TIds triangoli_, vincoli_, contorni_;
  std::map<const TSngCvLv*, TIds> spezzate_, curve_;
};
