// The project-file block of the cadastral record.
#include <fpblocco/Blocco.h>
#include <fpstream/FpStream.h>
#include <qvr3dtct/CCts.h>

#include <utility>

// Writes the cadastral record as one block and reads it back in the same order: eleven heading
// texts, the row count, then each row followed by its own vertex count and vertices. The two
// methods mirror each other field by field, so a change in one needs the same change in the other.
// Reading fills a separate record that replaces this one only on success.
const CCtsVrt* CRig::GetVrtAt(int i) const {
  return i >= 0 && i < GetVrtArSize() ? &Vrt[static_cast<std::size_t>(i)] : nullptr;
}

void CCts::SalvaInFile(ofpstream& os, short /*version*/) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    s << Gior << Mese << Anno << Prot << CdCm << Fogl << Mapp << TcnC << TcnN << Qual << Prov;
    s << static_cast<int32_t>(Rig.size());
    for (const CRig& r : Rig) {
      // The shorts are cast to int16_t to match the types the reader extracts.
      s << r.GetTipoRiga() << int16_t(r.GetDatoInt1()) << int16_t(r.GetDatoInt2())
        << r.GetDatoRea1() << r.GetDatoRea2() << r.GetLblNome1() << r.GetLblNome2()
        << r.GetLblMater();
      s << static_cast<int32_t>(r.GetVrtArSize());
      for (int i = 0; i < r.GetVrtArSize(); ++i) {
        const CCtsVrt* v = r.GetVrtAt(i);
        s << v->Nome << v->TpLinea << v->Colore;
      }
    }
  });
}

void CCts::LeggeDaFile(ifpstream& is, bool replace, short /*version*/) {
  // Smallest row: type, two shorts, two doubles, three empty texts, count.
  constexpr int32_t kByteRiga = 1 + 2 * 2 + 2 * 8 + 3 * 4 + 4;
  // An empty name takes 4 bytes and the two letters 2, so this is the least a vertex can take.
  constexpr int32_t kByteVrt = 4 + 2;
  CCts copia;
  const bool letto = fpblocco::Legge(is, replace, [&](ifpstream& s, int32_t n) {
    s >> copia.Gior >> copia.Mese >> copia.Anno >> copia.Prot >> copia.CdCm >> copia.Fogl >>
        copia.Mapp >> copia.TcnC >> copia.TcnN >> copia.Qual >> copia.Prov;
    // Starts at -1, so that a count is never taken from an uninitialised variable.
    int32_t righe = -1;
    s >> righe;
    if (!fpblocco::ContoValido(righe, n, kByteRiga)) return s.setstate(std::ios_base::failbit);
    // Testing the stream on each pass stops the loop at the first failed read instead of adding
    // default rows up to the count.
    for (int32_t k = 0; k < righe && s.good(); ++k) {
      char tipo = ' ';
      int16_t i1 = 0, i2 = 0;
      double r1 = 0.0, r2 = 0.0;
      std::string n1, n2, mater;
      int32_t vrt = -1;
      s >> tipo >> i1 >> i2 >> r1 >> r2 >> n1 >> n2 >> mater >> vrt;
      // Checked before VrtArReserve uses the count as a size to allocate.
      if (!fpblocco::ContoValido(vrt, n, kByteVrt)) return s.setstate(std::ios_base::failbit);
      CRig rig;
      rig.SetTipoRiga(tipo);
      rig.SetDatoInt1(i1);
      rig.SetDatoInt2(i2);
      rig.SetDatoRea1(r1);
      rig.SetDatoRea2(r2);
      rig.SetLblNome1(std::move(n1));
      rig.SetLblNome2(std::move(n2));
      rig.SetLblMater(std::move(mater));
      rig.VrtArReserve(vrt);
      for (int32_t i = 0; i < vrt && s.good(); ++i) {
        CCtsVrt v;
        s >> v.Nome >> v.TpLinea >> v.Colore;
        rig.AddVrt(v);
      }
      copia.AddRig(rig);
    }
  });
  // The whole record is replaced, headings included; otherwise the partly filled copy is dropped.
  if (letto) *this = std::move(copia);
}
