#pragma once
// The older drawing block of project files below version 671: the layers,
// the drawing settings, (from version 650) block definitions, the plain
// drawing entities and the drawing window.

#include <vlaxcore/Point.h>

#include <cstdint>
#include <string>
#include <vector>

class CVlaxEng;
class ifpstream;
class ofpstream;

namespace qvr6file {

// Built on the stack over one drawing for one write or one read. Reading
// stops at the first short or damaged record with the stream failed; the
// entities read before it stay in the drawing.
class CFileDisVecchio {
 public:
  explicit CFileDisVecchio(CVlaxEng& eng) : eng_(eng) {}

  void Salva(ofpstream& os, short version);
  // `importa` and `conDisegno` do not change what is read.
  void Legge(ifpstream& is, short version, bool importa, bool conDisegno);

 private:
  // Writing.
  void salvaLayer(ofpstream& os);
  int16_t tipoDi(int entita) const;
  void salvaEntita(ofpstream& os, int entita, int16_t tipo);
  void salvaFinestra(ofpstream& os) const;
  int16_t indiceLayer(int layer) const;

  // Reading.
  void leggeLayer(ifpstream& is);
  void leggeImpostazioni(ifpstream& is);
  void leggeBlocchi(ifpstream& is);
  // One entity record; with `crea` false it is parsed only.
  void leggeEntita(ifpstream& is, bool crea);
  int leggePolilinea(ifpstream& is, bool crea, int layer, int ltype, short colour);
  int leggeTratteggio(ifpstream& is, bool crea, int layer, int ltype, short colour);
  int layerLetto(int16_t indice);
  int lineTypeDelCodice(int16_t codice);

  CVlaxEng& eng_;
  std::vector<int> layerLetti_;    // index in the file -> layer id
  std::vector<int> layerScritti_;  // layer ids in the order written
  int stileStandard_ = 0;
  double altezzaTesto_ = 0.0;
  std::vector<PNT_3D> bordo_;
};

}  // namespace qvr6file
