// The drawing of an .OR1 file: its window, layers, entities and settings.
#include <qvr2cden/CVlaxEng.h>
#include <qvr5dati/CTarvelDati.h>
#include <qvr6file/CFileOR1.h>

#include <string>

#include "CFileOR1Stato.h"

using qvr6file::ColoreOR1;
using qvr6file::CRecordOR;

namespace {

// Builds the drawing from the file's drawing records and sets the window and the current settings
// from the header records. A coordinate of 8.5e199 or more counts as undefined, and the window is
// changed when all four are defined. Linetypes are looked up by name and loaded when absent, so
// that layers and entities can refer to them by id. The shared state must already hold the
// position and size of the drawing group and the text height when these steps run.
bool definito(double v) { return v < 8.5e199; }

// The drawing's linetype of an old code, loaded when it has none of that name.
int tipoLinea(CVlaxEng& eng, int16_t code) {
  const qvr6file::TTipoLineaOR t = qvr6file::TipoLineaOR(code);
  const int id = eng.GetLineType(t.nome);
  return id != 0 ? id : eng.ActiveLineType(t.riga);
}

}  // namespace

void CFileOR1::ImpostaFinestra(const TStato& st) {
  const CRecordOR& r3 = st.r3();
  // Y comes before X in the records, here and in the entities below, so the offsets are crossed to
  // pass x first.
  const double x1 = r3.Real48(6), y1 = r3.Real48(0), x2 = r3.Real48(24), y2 = r3.Real48(18);
  if (definito(x1) && definito(y1) && definito(x2) && definito(y2))
    eng_.SetWindowCoord(x1, y1, x2, y2);
}

// Drawing records in sequence, vertices of a polyline counted among them.
// Layers 1 to 10 are named by their number; any other is layer "0", with
// the settings of layer 0.
void CFileOR1::LeggeDisegno(TStato& st) {
  CRecordOR r(kByteRecord), v(kByteRecord);
  const int stile = eng_.GetStyleStandard();
  const int perLayer = eng_.GetLineTypeByLayer();
  long letti = 0;
  while (letti < st.D && st.lr.Leggi(st.primoDis + letti, r)) {
    // Advanced before the switch, so that a polyline's vertices begin at the record after it.
    ++letti;
    const int L = r.I8(0);
    const int l = L >= 1 && L <= 10 ? L : 0;
    const std::string nomeLayer = std::to_string(l);
    // The settings come from the header records, so repeating this for a layer already made gives
    // it the same values again.
    const int layer =
        eng_.SetOrAddLayer(nomeLayer, tipoLinea(eng_, st.r3().I8(64 + l)),
                           ColoreOR1(st.r2().I8(12 + l)), st.r2().U8(1 + l) > 0, false, false);
    const int16_t colore = ColoreOR1(r.I8(1));
    int id = 0;
    switch (r.U8(2)) {
      case 1:
        id = CBloccoPuntoConNome(eng_).CreaInserimentoBlocco(layer, perLayer, colore, r.Real48(9),
                                                             r.Real48(3), r.Real48O0(15),
                                                             r.Testo(21, 20), st.altTesto);
        break;
      case 2:
        id = eng_.CreateLine(layer, tipoLinea(eng_, r.I8(39)), colore, r.Real48(9), r.Real48(3),
                             r.Real48O0(15), r.Real48(27), r.Real48(21), r.Real48O0(33));
        break;
      case 3:
        // Byte 39 tells an arc (1) from a circle (2); any other value creates nothing. The arc's
        // radius lies at 33, after its two angles at 21 and 27.
        if (r.U8(39) == 1)
          id = eng_.CreateArc(layer, tipoLinea(eng_, r.I8(40)), colore, r.Real48(9), r.Real48(3),
                              r.Real48O0(15), r.Real48(33), r.Real48(21), r.Real48(27));
        else if (r.U8(39) == 2)
          id = eng_.CreateCircle(layer, tipoLinea(eng_, r.I8(40)), colore, r.Real48(9), r.Real48(3),
                                 r.Real48O0(15), r.Real48(33));
        break;
      case 4:
        id = eng_.CreateText(layer, perLayer, colore, r.Real48(9), r.Real48(3), 0.0,
                             r.Testo(15, 20), stile, r.Float48(35), 0.0, 1.0, r.Float48(40), 0);
        break;
      case 10: {
        const long nVrt = r.U16(3);
        id = eng_.CreatePolyline(layer, tipoLinea(eng_, r.I8(6)), colore, 0, 0.0, 0);
        // Vertices are read even if the polyline could not be created, because the outer loop
        // would otherwise take them for entities. The limit st.D also stops a vertex count that is
        // too large.
        for (long k = 0; k < nVrt && letti < st.D && st.lr.Leggi(st.primoDis + letti, v); ++k) {
          ++letti;
          if (id != 0) eng_.AddVertex(id, v.Real48(5), v.Real48(11), 0.0);
        }
        if (id != 0 && r.I8(8) > 0) eng_.ClosePolyline(id);
        if (id != 0 && r.I8(5) > 0) eng_.SetPolySplFit(id);
        break;
      }
      default:
        break;
    }
    if (id != 0) eng_.AddEntToList(id);
  }
}

void CFileOR1::ImpostaDisegno(const TStato& st) {
  // The current linetype is loaded as a layer's would be.
  const int16_t tipo = st.r2().I8(72);
  // The returned id is not needed: the call makes sure the linetype is loaded before the next line
  // selects it by name.
  tipoLinea(eng_, tipo);
  eng_.SetCurrentLineType(qvr6file::TipoLineaOR(tipo).nome);
  eng_.SetCurrentColor(ColoreOR1(st.r3().I8(62)));
  eng_.SetCurrentBkColor(ColoreOR1(st.r2().I8(70)));
  eng_.SetLengthLinTypes(4.0 * st.r2().Float48(73));
  eng_.SetDimensText(st.altTesto);
}
