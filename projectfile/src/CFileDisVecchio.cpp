// Writing and reading the older drawing block of project files.

#include "CFileDisVecchio.h"

#include <fpstream/FpStream.h>
#include <qvr2cden/CVlaxEng.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ios>
#include <string_view>

namespace qvr6file {
namespace {

// Writes a drawing to a stream as a fixed sequence of layers, settings, an optional block count,
// entity records and a closing window, and reads the same sequence back into a drawing. Nothing in
// the stream marks where a part begins, so the write and read steps must keep the same order and
// field widths. Layers come first in both directions, because entity records refer to them by
// position in a table that the layer step fills. Counts are checked against the bytes left before
// they are used, and a failed stream stops the reading loops.
constexpr short kVerBlocchi = 650;
constexpr double kPi = 3.141592654;
constexpr int16_t kMaxVertici = 32767;

// Old linetype codes: the name, the code and the row of the predefined table.
struct TCodiceLinea {
  const char* nome;
  int16_t codice;
  int riga;
};
constexpr TCodiceLinea kCodici[] = {
    {"DASHDOT", 7, 21},  {"DASHDOT2", 8, 22}, {"DASHED", 10, 24},
    {"DASHED2", 11, 25}, {"DOT", 13, 30},     {"DOT2", 14, 31},
};

// Names are compared with their case, and one that is neither in the table nor "BYLAYER" becomes
// 0, which reads back as Continuous: "DASHED" gives 10, "Dashed" gives 0.
int16_t codiceDelNome(const std::string& nome) {
  for (const TCodiceLinea& c : kCodici)
    if (nome == c.nome) return c.codice;
  return nome == "BYLAYER" ? 256 : 0;
}

// The name and row that a read code stands for.
TCodiceLinea lineaDelCodice(int16_t codice) {
  if (codice == 0) return {"Continuous", 0, 0};
  for (const TCodiceLinea& c : kCodici)
    if (codice == c.codice) return c;
  // A code outside the table, 256 among them, falls back to the layer's linetype, so 9 and 256
  // both give "BYLAYER" with row 0.
  return {"BYLAYER", codice, 0};
}

// Bytes from the read position to the end of the stream.
std::streamoff byteRestanti(ifpstream& is) {
  if (!is.good()) return 0;
  const std::streampos qui = is.tellg();
  is.seekg(0, std::ios_base::end);
  const std::streampos fine = is.tellg();
  is.seekg(qui);
  return qui < 0 || fine < qui ? 0 : fine - qui;
}

// A count is believable when its records of at least `minByte` bytes fit
// in what is left; otherwise the stream fails.
bool contoCredibile(ifpstream& is, int64_t conto, int minByte) {
  // The 64-bit count keeps the product from overflowing. With 100 bytes left, 12 records of 8
  // bytes pass (96) and 13 do not (104); a count of zero passes even at the end of the stream.
  if (conto >= 0 && conto * minByte <= byteRestanti(is)) return true;
  is.setstate(std::ios_base::failbit);
  return false;
}

void salta(ifpstream& is, std::streamsize n) {
  char buf[64];
  // A long skip goes through the small buffer in pieces: 264 bytes take four reads of 64 and one
  // of 8. A short read fails the stream and ends the loop.
  while (n > 0 && is.good()) {
    const std::streamsize pezzo = n < std::streamsize(sizeof buf) ? n : std::streamsize(sizeof buf);
    is.read(buf, pezzo);
    n -= pezzo;
  }
}

bool ugualiSenzaCaso(const std::string& a, const char* b) {
  const std::string_view v(b);
  return a.size() == v.size() && std::equal(a.begin(), a.end(), v.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The second and third values change places, and two zeros fill the record up to six doubles;
// leggeImpostazioni undoes the exchange.
void scriviFinestra(ofpstream& os, double a, double b, double c, double d) {
  os << a << c << b << d << 0.0 << 0.0;
}

constexpr int kByteIntestazione = 8;

}  // namespace

// ---- writing ---------------------------------------------------------------

void CFileDisVecchio::Salva(ofpstream& os, short version) {
  // Must run before the entities are written, since it fills layerScritti_, where indiceLayer
  // looks up positions.
  salvaLayer(os);
  os << codiceDelNome(eng_.GetLineTypeName(eng_.GetCurrentLineType()))
     << int16_t(eng_.GetCurrentColor()) << int16_t(0) << eng_.GetLengthLinTypes()
     << eng_.GetDimensText();
  salvaFinestra(os);
  // No block definitions are written, yet the zero must be there because leggeBlocchi reads a
  // count from this version on.
  if (version >= kVerBlocchi) os << int32_t(0);

  // The count pass and the writing pass take the same entities.
  int32_t conto = 0;
  CVlaxEntIterator it(eng_, true);
  for (int id = *(it++); id != 0; id = *(it++))
    if (tipoDi(id) != 0) ++conto;
  os << conto;
  CVlaxEntIterator jt(eng_, true);
  for (int id = *(jt++); id != 0; id = *(jt++))
    if (const int16_t tipo = tipoDi(id)) salvaEntita(os, id, tipo);
  salvaFinestra(os);
}

void CFileDisVecchio::salvaLayer(ofpstream& os) {
  // Layer 0 takes position 0, which is also what indiceLayer returns for a layer not in the table,
  // such as a private one.
  layerScritti_.assign(1, eng_.GetLayer0());
  for (int i = 0; i < eng_.GetNoLayers(); ++i) {
    const int l = eng_.GetLayer(i);
    if (!eng_.IsLayerPrivate(l)) layerScritti_.push_back(l);
  }
  os << static_cast<int16_t>(layerScritti_.size()) << int16_t(0);
  for (int l : layerScritti_)
    os << eng_.GetLayerName(l) << eng_.IsLayerOn(l) << int16_t(eng_.GetColorOfLayer(l))
       << codiceDelNome(eng_.GetLineTypeName(eng_.GetLtypeOfLayer(l)));
}

void CFileDisVecchio::salvaFinestra(ofpstream& os) const {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  eng_.GetWindowCoord(a, b, c, d);
  scriviFinestra(os, a, b, c, d);
}

// The kind an entity is written as, 0 for one that is not written: only
// plain drawing entities (user type 0) of the six kinds the block holds.
int16_t CFileDisVecchio::tipoDi(int id) const {
  if (eng_.GetUserTypeOfEnt(id) != 0) return 0;
  if (eng_.IsPoint(id)) return 1;
  if (eng_.IsInsert(id)) {
    int block = 0;
    double x, y, z;
    eng_.GetValInsert(id, block, x, y, z);
    // Of the block inserts, those of this one block are kept, as kind 1. Plain points share that
    // kind, so a point is read back through the named-point block with an empty name.
    return ugualiSenzaCaso(eng_.GetBlockName(block), "PuntoConNome") ? 1 : 0;
  }
  if (eng_.IsLine(id)) return 2;
  if (eng_.IsCircle(id)) return 3;
  if (eng_.IsArc(id)) return 4;
  if (eng_.IsText(id)) return 7;
  // The record counts vertices in 16 bits.
  if (eng_.IsPolyline(id)) return eng_.GetNoVertex(id) <= kMaxVertici ? 13 : 0;
  return 0;
}

int16_t CFileDisVecchio::indiceLayer(int layer) const {
  for (std::size_t i = 0; i < layerScritti_.size(); ++i)
    if (layerScritti_[i] == layer) return static_cast<int16_t>(i);
  return 0;
}

void CFileDisVecchio::salvaEntita(ofpstream& os, int id, int16_t tipo) {
  os << tipo << int16_t(eng_.GetColorOfEnt(id)) << indiceLayer(eng_.GetLayerOfEnt(id))
     << codiceDelNome(eng_.GetLineTypeName(eng_.GetLtypeOfEnt(id)));
  double x = 0.0, y = 0.0, z = 0.0, x2 = 0.0, y2 = 0.0, z2 = 0.0, r = 0.0;
  switch (tipo) {
    case 1: {
      std::string nome;
      if (eng_.IsPoint(id)) {
        eng_.GetValPoint(id, x, y, z);
      } else {
        int block = 0;
        eng_.GetValInsert(id, block, x, y, z);
        double ax, ay, az;
        // The name is the text of the first attribute; the attribute's own position is not kept.
        // An insert without attributes is written with an empty name.
        if (eng_.GetNoAttrib(id) > 0) eng_.GetValAttrib(eng_.GetAttribNo(id, 0), ax, ay, az, nome);
      }
      os << x << y << z << nome;
      break;
    }
    case 2:
      eng_.GetValLine(id, x, y, z, x2, y2, z2);
      os << x << y << z << x2 << y2 << z2;
      break;
    case 3:
      eng_.GetValCircle(id, x, y, z, r);
      os << x << y << z << r;
      break;
    case 4: {
      double inizio = 0.0, fine = 0.0;
      eng_.GetValArc(id, x, y, z, r, inizio, fine);
      // Angles are stored in degrees and before the radius: a start of kPi / 2 is written as 90.
      // leggeEntita therefore takes them from v[3] and v[4], and the radius from v[5].
      os << x << y << z << inizio * 180 / kPi << fine * 180 / kPi << r;
      break;
    }
    case 7: {
      std::string testo;
      double altezza = 0.0, rotazione = 0.0;
      eng_.GetValText(id, x, y, z, testo);
      eng_.GetParamText(id, altezza, rotazione);
      os << x << y << z << testo << altezza << rotazione * 180 / kPi;
      break;
    }
    case 13: {
      const int n = eng_.GetNoVertex(id);
      // Bit 1 means closed. The curve bit 4 and the vertex flags are left at 0, so leggePolilinea
      // takes all the points as ordinary vertices. The cast of n loses nothing, because tipoDi
      // rejects longer polylines.
      os << int16_t(eng_.IsPolylineClosed(id) ? 1 : 0) << static_cast<int16_t>(n);
      for (int i = 0; i < n; ++i) {
        eng_.GetValVertex(id, i, x, y, z);
        os << x << y << z << int16_t(0);
      }
      break;
    }
  }
}

// ---- reading ---------------------------------------------------------------

void CFileDisVecchio::Legge(ifpstream& is, short version, bool /*importa*/, bool /*conDisegno*/) {
  stileStandard_ = eng_.GetStyleStandard();
  leggeLayer(is);
  leggeImpostazioni(is);
  if (version >= kVerBlocchi) leggeBlocchi(is);
  int32_t conto = 0;
  is >> conto;
  if (is.fail()) return;
  // A negative count has 65536 added: -5 becomes 65531. A value below -65536 stays negative and is
  // refused by the next check.
  if (conto < 0) conto += 65536;
  if (!contoCredibile(is, conto, kByteIntestazione)) return;
  for (int32_t i = 0; i < conto && is.good(); ++i) leggeEntita(is, true);
  for (int i = 0; i < 6; ++i) {
    double scarto = 0.0;
    is >> scarto;
  }
}

void CFileDisVecchio::leggeLayer(ifpstream& is) {
  layerLetti_.clear();
  int16_t n = 0, corrente = 0;
  is >> n >> corrente;
  // Smallest record: an empty name, the flag, two shorts.
  if (is.fail() || !contoCredibile(is, n, 4 + 4 + 2 + 2)) return;
  for (int16_t i = 0; i < n && is.good(); ++i) {
    std::string nome;
    bool acceso = false;
    int16_t colore = 0, codice = 0;
    is >> nome >> acceso >> colore >> codice;
    if (is.fail()) return;
    const int ltype = lineTypeDelCodice(codice);
    const int id = eng_.GetLayer(nome) != 0
                       ? eng_.SetLayer(nome, ltype, colore, acceso, false, false)
                       : eng_.AddLayer(nome, ltype, colore, acceso, false, false);
    // Stored even when the engine gave 0, so that positions in the table keep matching the indices
    // in the file.
    layerLetti_.push_back(id);
    if (i == corrente && id != 0) eng_.SetCurrentLayer(id);
  }
}

void CFileDisVecchio::leggeImpostazioni(ifpstream& is) {
  int16_t codice = 0, colore = 0, sfondo = 0;
  double scala = 0.0, finestra[6] = {};
  is >> codice >> colore >> sfondo >> scala >> altezzaTesto_;
  for (double& v : finestra) is >> v;
  if (is.fail()) return;
  // Called for its side effect: it loads the linetype when the drawing lacks it, before the next
  // line selects it by name.
  lineTypeDelCodice(codice);
  eng_.SetCurrentLineType(lineaDelCodice(codice).nome);
  eng_.SetCurrentColor(colore);
  eng_.SetCurrentBkColor(sfondo);
  eng_.SetLengthLinTypes(scala);
  eng_.SetDimensText(altezzaTesto_);
  eng_.SetWindowCoord(finestra[0], finestra[2], finestra[1], finestra[3]);
}

// Block definitions are parsed and dropped.
void CFileDisVecchio::leggeBlocchi(ifpstream& is) {
  int32_t blocchi = 0;
  is >> blocchi;
  if (is.fail() || !contoCredibile(is, blocchi, 264 + 4)) return;
  for (int32_t b = 0; b < blocchi && is.good(); ++b) {
    salta(is, 264);
    int32_t conto = 0;
    is >> conto;
    if (is.fail() || !contoCredibile(is, conto, kByteIntestazione)) return;
    // Entity records differ in length, so they have to be parsed to find where the next block
    // starts.
    for (int32_t i = 0; i < conto && is.good(); ++i) leggeEntita(is, false);
  }
}

// An index outside the table, or one whose layer could not be made, leads to layer 0. With three
// layers read, 3 and -1 both do.
int CFileDisVecchio::layerLetto(int16_t indice) {
  const int id = indice >= 0 && std::size_t(indice) < layerLetti_.size()
                     ? layerLetti_[std::size_t(indice)]
                     : 0;
  return id != 0 ? id : eng_.GetLayer0();
}

int CFileDisVecchio::lineTypeDelCodice(int16_t codice) {
  const TCodiceLinea l = lineaDelCodice(codice);
  const int id = eng_.GetLineType(l.nome);
  return id != 0 ? id : eng_.ActiveLineType(l.riga);
}

void CFileDisVecchio::leggeEntita(ifpstream& is, bool crea) {
  int16_t tipo = 0, colore = 0, indice = 0, codice = 0;
  is >> tipo >> colore >> indice >> codice;
  if (is.fail()) return;
  // Block contents create nothing, so no linetype is loaded for them either.
  const int layer = crea ? layerLetto(indice) : 0;
  const int ltype = crea ? lineTypeDelCodice(codice) : 0;
  double v[6] = {};
  std::string testo;
  int id = 0;
  switch (tipo) {
    case 1:
      is >> v[0] >> v[1] >> v[2] >> testo;
      // A record cut short creates nothing. The text height comes from the drawing settings read
      // earlier, since the record holds none.
      if (crea && !is.fail())
        id = CBloccoPuntoConNome(eng_).CreaInserimentoBlocco(layer, ltype, colore, v[0], v[1], v[2],
                                                             testo, altezzaTesto_);
      break;
    case 2:
      for (double& d : v) is >> d;
      if (crea && !is.fail())
        id = eng_.CreateLine(layer, ltype, colore, v[0], v[1], v[2], v[3], v[4], v[5]);
      break;
    case 3:
      for (int i = 0; i < 4; ++i) is >> v[i];
      if (crea && !is.fail()) id = eng_.CreateCircle(layer, ltype, colore, v[0], v[1], v[2], v[3]);
      break;
    case 4:
      for (double& d : v) is >> d;
      if (crea && !is.fail())
        id = eng_.CreateArc(layer, ltype, colore, v[0], v[1], v[2], v[5], v[3] * kPi / 180,
                            v[4] * kPi / 180);
      break;
    case 7:
      is >> v[0] >> v[1] >> v[2] >> testo >> v[3] >> v[4];
      if (crea && !is.fail())
        id = eng_.CreateText(layer, ltype, colore, v[0], v[1], v[2], testo, stileStandard_, v[3],
                             0.0, 1.0, v[4] * kPi / 180, 0);
      break;
    case 13:
      id = leggePolilinea(is, crea, layer, ltype, colore);
      break;
    case 23:
      id = leggeTratteggio(is, crea, layer, ltype, colore);
      break;
    default:
      break;
  }
  if (id != 0) eng_.AddEntToList(id);
}

int CFileDisVecchio::leggePolilinea(ifpstream& is, bool crea, int layer, int ltype, short colour) {
  int16_t flags = 0, n = 0;
  is >> flags >> n;
  if (is.fail() || !contoCredibile(is, n, 3 * 8 + 2)) return 0;
  const bool spline = (flags & 4) != 0;
  struct TPunto {
    double x, y, z;
  };
  std::vector<TPunto> vertici;
  std::vector<TPunto> tenuti;  // the curve's own vertices (flags 1 and 8)
  for (int16_t i = 0; i < n && is.good(); ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    int16_t vflag = 0;
    is >> x >> y >> z >> vflag;
    // In a curve the two flagged kinds are set aside for the comparison below; without the curve
    // bit they are dropped. The other vertices become those of the polyline.
    if (vflag == 1 || vflag == 8) {
      if (spline) tenuti.push_back({x, y, z});
    } else {
      vertici.push_back({x, y, z});
    }
  }
  // The vertices are parsed even when nothing is to be created, which leaves the stream at the
  // next record.
  if (is.fail() || !crea) return 0;
  const int id = eng_.CreatePolyline(layer, ltype, colour, 0, 0.0, 0);
  if (id == 0) return 0;
  // Fitted when a control vertex lies on an interior vertex of the curve.
  bool trovato = false;
  for (const TPunto& p : vertici) {
    eng_.AddVertex(id, p.x, p.y, p.z);
    // With five kept vertices k runs from 1 to 3; with fewer than three there is no interior one,
    // and the curve is set as approximated. Z plays no part in the match.
    for (std::size_t k = 1; spline && !trovato && k + 1 < tenuti.size(); ++k)
      trovato = std::fabs(tenuti[k].x - p.x) < 1e-7 && std::fabs(tenuti[k].y - p.y) < 1e-6;
  }
  if (flags & 1) eng_.ClosePolyline(id);
  if (spline) trovato ? eng_.SetPolySplFit(id) : eng_.SetPolySplAppr(id);
  return id;
}

int CFileDisVecchio::leggeTratteggio(ifpstream& is, bool crea, int layer, int ltype, short colour) {
  // int32; 32 bytes; seven doubles; two 4-byte values; two doubles; a
  // 4-byte value: not needed.
  salta(is, 4 + 32 + 7 * 8 + 2 * 4 + 2 * 8 + 4);
  int16_t bordi = 0;
  is >> bordi;
  if (is.fail() || bordi <= 0) return 0;
  int16_t codice = 0;
  double scala = 0.0, angolo = 0.0;
  is >> codice >> scala >> angolo;
  int16_t tipo = 0, scarto = 0;
  is >> tipo >> scarto >> scarto >> scarto;
  bordo_.clear();
  if (tipo == 13) {
    int16_t flags = 0, n = 0;
    is >> flags >> n;
    if (is.fail() || !contoCredibile(is, n, 3 * 8 + 2)) return 0;
    for (int16_t i = 0; i < n && is.good(); ++i) {
      double x = 0.0, y = 0.0, z = 0.0;
      int16_t vflag = 0;
      is >> x >> y >> z >> vflag;
      bordo_.emplace_back(x, y, z);
    }
  } else if (tipo == 3) {
    double cx = 0.0, cy = 0.0, cz = 0.0, r = 0.0;
    is >> cx >> cy >> cz >> r;
    // The circle becomes a polygon of 63 points, at t = 0, 0.1 and so on up to 6.2; the bound ends
    // it just before a full turn.
    for (double t = 0.0; t < 6.281; t += 0.1)
      bordo_.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), cz);
  }
  if (is.fail() || !crea || bordo_.empty()) return 0;
  int indice = 0;
  // The two upper ranges change places: 9000 to 9038 give 0 to 38, 9053 to 9066 give 39 to 52, and
  // 9039 to 9052 give 53 to 66. Any other code keeps index 0.
  if (codice >= 9000 && codice <= 9038)
    indice = codice - 9000;
  else if (codice >= 9039 && codice <= 9052)
    indice = codice - 8986;
  else if (codice >= 9053 && codice <= 9066)
    indice = codice - 9014;
  return eng_.CreateHatch(layer, ltype, colour, indice, bordo_, scala / 25.4, angolo);
}

}  // namespace qvr6file
