// The project-file blocks of the terrain model.
#include <fpblocco/Blocco.h>
#include <fpstream/FpStream.h>
#include <qvr3dtcl/CCnt.h>
#include <qvr3dtcl/CCvLv.h>
#include <qvr3dtcl/COpzDtm.h>
#include <qvr3dtcl/CTri.h>
#include <qvr3dtcl/CVnc.h>

#include <utility>

namespace {

// Saves and loads each part of the terrain model as one block through fpblocco. The fields carry
// no tags, so each reader must take them in the order and types its writer used. Readers fill a
// copy or local containers and hand them to the object only after Legge reports success, so a
// failed read leaves the model as it was. Counts are passed to ContoValido with the block length n
// and the bytes of one item before they size any memory. This constant is that size for a vertex,
// three doubles of 8 bytes.
constexpr int32_t kByteVrt = 24;

void scriviVrt(ofpstream& os, const TCoVrt& v) { os << v.x << v.y << v.z; }
void leggiVrt(ifpstream& is, TCoVrt& v) { is >> v.x >> v.y >> v.z; }

// Reads a block whose content is one value of type T: `leggi(is, n, copy)`
// fills the copy, which replaces `dato` only when the block was read whole.
template <class T, class F>
void leggiInCopia(ifpstream& is, bool replace, T& dato, F&& leggi) {
  // Starting from the present value means that fields the block does not hold keep what they had.
  T copia = dato;
  if (fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) { leggi(s, n, copia); }))
    dato = std::move(copia);
}

}  // namespace

// ---- options ---------------------------------------------------------------

void COpzTri::SalvaInFile(ofpstream& os, short /*version*/) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << conStazioni << conPunti << conOrientamenti << conPuntiConNome << usaLineeVincolo
      << filtraPuntiBordo << filtraPuntiBuchi << usaBordi << usaBuchi;
  });
}

void COpzTri::LeggeDaFile(ifpstream& is, bool replace, short /*version*/) {
  leggiInCopia(is, replace, *this, [](ifpstream& s, int32_t, COpzTri& o) {
    s >> o.conStazioni >> o.conPunti >> o.conOrientamenti >> o.conPuntiConNome >>
        o.usaLineeVincolo >> o.filtraPuntiBordo >> o.filtraPuntiBuchi >> o.usaBordi >> o.usaBuchi;
  });
}

void COpzCvLv::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) { s << equidistanza << passoNotevoli << tensione; });
}

void COpzCvLv::LeggeDaFile(ifpstream& is, bool replace) {
  leggiInCopia(is, replace, *this, [](ifpstream& s, int32_t, COpzCvLv& o) {
    s >> o.equidistanza >> o.passoNotevoli >> o.tensione;
  });
}

void COpzDtm::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << mostraCvLv1 << mostraCvLv2 << mostraCvLv3 << mostraCvLv4 << altezzaTesto << decimali
      << mostraTriangoli;
    for (bool b : interruttori) s << b;
    for (int16_t c : colori) s << c;
    s << valoreCvLv << datoCvLv;
  });
}

void COpzDtm::LeggeDaFile(ifpstream& is, bool replace) {
  // The sum is 32 bytes, the length of a block that ends after mostraTriangoli.
  constexpr int32_t kByteBase = 5 * 4 + 8 + 4;  // the block before the older switches
  leggiInCopia(is, replace, *this, [](ifpstream& s, int32_t n, COpzDtm& o) {
    s >> o.mostraCvLv1 >> o.mostraCvLv2 >> o.mostraCvLv3 >> o.mostraCvLv4 >> o.altezzaTesto >>
        o.decimali >> o.mostraTriangoli;
    // A short block ends here, and the remaining switches, colours and values stay as they were in
    // the object, since o began as its copy.
    if (n <= kByteBase) return;
    for (bool& b : o.interruttori) s >> b;
    for (int16_t& c : o.colori) s >> c;
    s >> o.valoreCvLv >> o.datoCvLv;
  });
}

// ---- breaklines and contours -----------------------------------------------

void CVnc::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << static_cast<int32_t>(vnc_.size());
    for (const TVrtVnc& v : vnc_) {
      scriviVrt(s, v.pt[0]);
      scriviVrt(s, v.pt[1]);
    }
  });
}

void CVnc::LeggeDaFile(ifpstream& is, bool replace) {
  leggiInCopia(is, replace, vnc_, [](ifpstream& s, int32_t n, std::vector<TVrtVnc>& vnc) {
    // Starting at -1 means that a read which stores nothing does not pass for an empty list.
    int32_t conto = -1;
    s >> conto;
    // A segment takes 2 * 24 = 48 bytes. Setting failbit marks the read as failed, so the copy is
    // dropped.
    if (!fpblocco::ContoValido(conto, n, 2 * kByteVrt)) return s.setstate(std::ios_base::failbit);
    // Needed because the copy still holds the present segments, which would otherwise remain
    // beside the ones read.
    vnc.assign(static_cast<std::size_t>(conto), TVrtVnc{});
    for (TVrtVnc& v : vnc) {
      leggiVrt(s, v.pt[0]);
      leggiVrt(s, v.pt[1]);
    }
  });
}

// A contour of m corners is stored as m + 2 vertices, the corners at 1 .. m.
void CCnt::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << static_cast<int32_t>(cnt_.size());
    for (const std::vector<TCoVrt>& c : cnt_) {
      // Only the true corners are written: 6 stored vertices give m = 4. The size test keeps an
      // empty contour at 0, where the unsigned subtraction would wrap round.
      const std::size_t m = c.size() >= 2 ? c.size() - 2 : 0;
      s << static_cast<int32_t>(m);
      for (std::size_t i = 1; i <= m; ++i) scriviVrt(s, c[i]);
    }
  });
}

void CCnt::LeggeDaFile(ifpstream& is, bool replace) {
  CCnt copia;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    int32_t conto = -1;
    s >> conto;
    // A contour takes at least the 4 bytes of its own count, even when it has no corners.
    if (!fpblocco::ContoValido(conto, n, 4)) return s.setstate(std::ios_base::failbit);
    // Testing the stream at each turn ends the loop at the first failed read and not after conto
    // rounds.
    for (int32_t k = 0; k < conto && s.good(); ++k) {
      int32_t m = -1;
      s >> m;
      if (!fpblocco::ContoValido(m, n, kByteVrt)) return s.setstate(std::ios_base::failbit);
      std::vector<TCoVrt> corners(static_cast<std::size_t>(m));
      for (TCoVrt& v : corners) leggiVrt(s, v);
      // AggiungeSngCnt puts back the two repeated vertices that the file leaves out.
      copia.AggiungeSngCnt(corners);
    }
  });
  if (letto) cnt_ = std::move(copia.cnt_);
}

// ---- triangulation and contour lines ---------------------------------------

void CTri::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    // The vertices go first because the reader needs their number to check the corners of the
    // triangles.
    s << static_cast<int32_t>(vrt_.size());
    for (const TCoVrt& v : vrt_) scriviVrt(s, v);
    s << static_cast<int32_t>(tri_.size());
    for (const auto& t : tri_) s << t[0] << t[1] << t[2];
  });
}

void CTri::LeggeDaFile(ifpstream& is, bool replace) {
  std::vector<TCoVrt> vrt;
  std::vector<std::array<int32_t, 3>> tri;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    int32_t conto = -1;
    s >> conto;
    if (!fpblocco::ContoValido(conto, n, kByteVrt)) return s.setstate(std::ios_base::failbit);
    vrt.resize(static_cast<std::size_t>(conto));
    for (TCoVrt& v : vrt) leggiVrt(s, v);
    // Reset so that the vertex count cannot be taken for the triangle count if the next read
    // stores nothing.
    conto = -1;
    s >> conto;
    if (!fpblocco::ContoValido(conto, n, 12)) return s.setstate(std::ios_base::failbit);
    tri.resize(static_cast<std::size_t>(conto));
    for (auto& t : tri) {
      s >> t[0] >> t[1] >> t[2];
      for (int32_t v : t)
        if (v < 0 || std::size_t(v) >= vrt.size()) return s.setstate(std::ios_base::failbit);
    }
  });
  if (letto) {
    // Both arrays are replaced together, as the indices in tri have meaning only for the vertices
    // read with them.
    vrt_ = std::move(vrt);
    tri_ = std::move(tri);
  }
}

void CCvLv::SalvaInFile(ofpstream& os) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << static_cast<int32_t>(cvLv_.size());
    for (const auto& l : cvLv_) {
      s << l->z << l->tension << l->sigmaP << static_cast<int32_t>(l->vrt.size());
      for (const auto& v : l->vrt)
        s << v->tipoVrt << v->posScritta << v->x << v->y << v->XP << v->YP << v->lungSeg << v->dxMax
          << v->dyMax;
    }
    // These values close the block without a count, so the reader recognises them by the bytes
    // that are left.
    for (double v : valori_) s << v;
  });
}

void CCvLv::LeggeDaFile(ifpstream& is, bool replace) {
  // A line header is three doubles and a count, 28 bytes; a point is two 2-byte, five 8-byte and
  // two 4-byte fields, 52 bytes.
  constexpr int32_t kByteLinea = 3 * 8 + 4;
  constexpr int32_t kBytePunto = 2 * 2 + 5 * 8 + 2 * 4;
  CCvLv copia;
  // The present values are the fallback for a block that ends after the lines.
  copia.valori_ = valori_;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    // Taken before the first read, so that the distance from here is the part of the n bytes
    // already used.
    const std::streampos inizio = s.tellg();
    int32_t conto = -1;
    s >> conto;
    if (!fpblocco::ContoValido(conto, n, kByteLinea)) return s.setstate(std::ios_base::failbit);
    for (int32_t k = 0; k < conto && s.good(); ++k) {
      double z = 0.0, tension = 0.0, sigmaP = 0.0;
      int32_t punti = -1;
      s >> z >> tension >> sigmaP >> punti;
      if (!fpblocco::ContoValido(punti, n, kBytePunto)) return s.setstate(std::ios_base::failbit);
      copia.NuovoCvLv(z, tension, sigmaP);
      for (int32_t i = 0; i < punti && s.good(); ++i) {
        TVrtPol v;
        s >> v.tipoVrt >> v.posScritta >> v.x >> v.y >> v.XP >> v.YP >> v.lungSeg >> v.dxMax >>
            v.dyMax;
        copia.AddVrtAdUlt(v);
      }
    }
    // Example: one line of 2 points uses 4 + 28 + 2 * 52 = 136 bytes. If n is 136 the block has no
    // closing values and the present ones stay.
    if (s.good() && s.tellg() - inizio < std::streamoff(n))
      for (double& v : copia.valori_) s >> v;
  });
  if (letto) {
    // Only the lines and valori_ are taken over; opz_ is not part of this block and keeps its
    // value.
    cvLv_ = std::move(copia.cvLv_);
    valori_ = copia.valori_;
  }
}
