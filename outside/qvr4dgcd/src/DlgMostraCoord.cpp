// Headless dialogs showing entity coordinates, recorded and answered.

#include <qvr0util/CPoint3dVector.h>
#include <qvr4dgcd/DlgMostraCoord.h>

#include <utility>

namespace {

// Each dialog function packs its arguments into one TMostraCoord and hands it to mostra, which
// appends it to the record and asks the responder for the answer. Record and responder live in a
// single static state shared by the whole process, so they carry over from one caller to the next
// until reset.
struct TStato {
  std::vector<TMostraCoord> registro;
  std::function<bool(const TMostraCoord&)> risposta;
};

TStato& stato() {
  static TStato s;
  return s;
}

bool mostra(std::string dialogo, std::vector<double> valori, std::string testo,
            const std::string& layer) {
  // The call is stored before it is answered, so a responder that reads the record finds the
  // current call as its last entry. The reference it receives points into the vector and holds
  // only until another call is recorded or the record is emptied.
  auto& r = stato().registro;
  r.push_back({std::move(dialogo), std::move(valori), std::move(testo), layer});
  return stato().risposta ? stato().risposta(r.back()) : true;
}

}  // namespace

const std::vector<TMostraCoord>& MostraCoordRegistro() { return stato().registro; }
// Drops the responder as well as the record, whereas SetRispMostraCoord leaves the record in
// place.
void MostraCoordAzzera() { stato() = TStato(); }
void SetRispMostraCoord(std::function<bool(const TMostraCoord&)> r) {
  stato().risposta = std::move(r);
}

bool FMostraCoordPuntiGrafici(double x, double y, double z, const std::string& text,
                              const std::string& layer) {
  return mostra("FMostraCoordPuntiGrafici", {x, y, z}, text, layer);
}

bool FMostraCoordLineeGrafiche(double x1, double y1, double z1, double x2, double y2, double z2,
                               const std::string& layer, double distance, double azimuth, double dz,
                               double slope) {
  // The measures follow the six coordinates, so distance is at index 6 and slope at 9, although
  // layer comes before them in the arguments.
  return mostra("FMostraCoordLineeGrafiche", {x1, y1, z1, x2, y2, z2, distance, azimuth, dz, slope},
                "", layer);
}

bool FMostraCoordArchiGrafici(double x, double y, double z, double radius, double start, double end,
                              const std::string& layer) {
  return mostra("FMostraCoordArchiGrafici", {x, y, z, radius, start, end}, "", layer);
}

bool FMostraCoordCerchiGrafici(double x, double y, double z, double radius,
                               const std::string& layer) {
  return mostra("FMostraCoordCerchiGrafici", {x, y, z, radius}, "", layer);
}

bool FMostraCoordTestiGrafici(double x, double y, double z, const std::string& text, double height,
                              double rotation, const std::string& layer) {
  // Height is at index 3 and rotation at 4; the text goes to Testo.
  return mostra("FMostraCoordTestiGrafici", {x, y, z, height, rotation}, text, layer);
}

bool FMostraCoordPolilineGrafiche(CPoint3dVector* vertices, const std::string& layer) {
  std::vector<double> v;
  // Null vertices give an empty list and the call is still recorded; two vertices give six
  // numbers.
  for (int i = 0; vertices && i < vertices->GetNoPoits(); ++i) {
    v.push_back(vertices->GetXcoordAt(i));
    v.push_back(vertices->GetYcoordAt(i));
    v.push_back(vertices->GetZcoordAt(i));
  }
  return mostra("FMostraCoordPolilineGrafiche", std::move(v), "", layer);
}
