// The known-points book: groups and points, and its project-file block.

#include <fpblocco/Blocco.h>
#include <fpstream/FpStream.h>
#include <qvr3dtpn/CLibPnt.h>

#include <cstdint>
#include <utility>

// Keeps the book as a vector of groups, each holding a vector of points, both through unique_ptr,
// so a pointer handed out stays good while other elements are added, inserted or deleted. Every
// index goes through a range check first, GetGrpAt serving most methods, and a bad one gives null,
// 0 or false. SalvaInFile and LeggeDaFile write and read the same sequence of fields and must
// change together.
void CGrpPnt::SetLabels(const std::string& nome, const std::string& descr, const std::string& comm,
                        const std::string& data) {
  labels_[0] = nome;
  labels_[1] = descr;
  labels_[2] = comm;
  labels_[3] = data;
}

void CGrpPnt::GetLabels(std::string& nome, std::string& descr, std::string& comm,
                        std::string& data) const {
  nome = labels_[0];
  descr = labels_[1];
  comm = labels_[2];
  data = labels_[3];
}

CGrpPnt* CLibPnt::GetGrpAt(int g) const {
  return g >= 0 && g < GetGrpArSize() ? grp_[static_cast<std::size_t>(g)].get() : nullptr;
}

CGrpPnt* CLibPnt::AddGrp() {
  grp_.push_back(std::make_unique<CGrpPnt>());
  return grp_.back().get();
}

int CLibPnt::GetPtnArSize(int g) const {
  const CGrpPnt* grp = GetGrpAt(g);
  // A bad group counts as empty, so a loop up to this size does nothing for it.
  return grp ? static_cast<int>(grp->ptn_.size()) : 0;
}

CPunPnt* CLibPnt::GetPtnAt(int g, int p) const {
  const CGrpPnt* grp = GetGrpAt(g);
  if (!grp || p < 0 || p >= GetPtnArSize(g)) return nullptr;
  return grp->ptn_[static_cast<std::size_t>(p)].get();
}

CPunPnt* CLibPnt::AddPtn(int g) {
  CGrpPnt* grp = GetGrpAt(g);
  if (!grp) return nullptr;
  grp->ptn_.push_back(std::make_unique<CPunPnt>());
  return grp->ptn_.back().get();
}

CGrpPnt* CLibPnt::InsGrpAt(int g) {
  // The count itself is accepted and appends: with 3 groups, 3 adds one at the end and 4 gives
  // null.
  if (g < 0 || g > GetGrpArSize()) return nullptr;
  return grp_.insert(grp_.begin() + g, std::make_unique<CGrpPnt>())->get();
}

CPunPnt* CLibPnt::InsPtnAt(int g, int p) {
  CGrpPnt* grp = GetGrpAt(g);
  if (!grp || p < 0 || p > GetPtnArSize(g)) return nullptr;
  return grp->ptn_.insert(grp->ptn_.begin() + p, std::make_unique<CPunPnt>())->get();
}

bool CLibPnt::DelGrpAt(int g) {
  if (!GetGrpAt(g)) return false;
  // Destroys the group together with its points, and the groups behind it move down by one index.
  grp_.erase(grp_.begin() + g);
  return true;
}

bool CLibPnt::DelPtnAt(int g, int p) {
  CGrpPnt* grp = GetGrpAt(g);
  // GetPtnAt refuses p equal to the count, which InsPtnAt accepts.
  if (!grp || !GetPtnAt(g, p)) return false;
  grp->ptn_.erase(grp->ptn_.begin() + p);
  return true;
}

void CLibPnt::SalvaInFile(ofpstream& os, short /*version*/) const {
  fpblocco::Salva(os, [&](ofpstream& s) {
    // Each count goes before its elements, since the reader needs it to know how many follow.
    s << static_cast<int32_t>(grp_.size());
    for (const auto& g : grp_) {
      for (const std::string& l : g->labels_) s << l;
      s << static_cast<int32_t>(g->ptn_.size());
      for (const auto& p : g->ptn_)
        s << p->GetNome() << p->GetCode() << p->GetCoordX() << p->GetCoordY() << p->GetCoordZ();
    }
  });
}

void CLibPnt::LeggeDaFile(ifpstream& is, bool /*replace*/, bool data, short /*version*/) {
  // Bytes reckoned per group: 4 for each of four labels and 4 for the point count, 20 in all; a
  // point takes 32, two texts and three doubles.
  constexpr int32_t kByteGrp = 4 * 4 + 4;
  constexpr int32_t kBytePtn = 2 * 4 + 3 * 8;
  // Reading fills a separate book, so a block that fails halfway leaves the held groups untouched.
  CLibPnt letti;
  const bool letto = fpblocco::Legge(is, data, [&](ifpstream& s, int32_t n) {
    int32_t gruppi = -1;
    s >> gruppi;
    if (!fpblocco::ContoValido(gruppi, n, kByteGrp)) return s.setstate(std::ios_base::failbit);
    // Testing the stream on each round ends the loop at the first failed read instead of running
    // to the stated count.
    for (int32_t k = 0; k < gruppi && s.good(); ++k) {
      CGrpPnt* g = letti.AddGrp();
      for (std::string& l : g->labels_) s >> l;
      int32_t punti = -1;
      s >> punti;
      if (!fpblocco::ContoValido(punti, n, kBytePtn)) return s.setstate(std::ios_base::failbit);
      for (int32_t i = 0; i < punti && s.good(); ++i) {
        std::string nome, code;
        double x = 0.0, y = 0.0, z = 0.0;
        s >> nome >> code >> x >> y >> z;
        // Never null: letti started empty, so k is the index of the group just added.
        CPunPnt* p = letti.AddPtn(k);
        p->SetNome(nome);
        p->SetCode(code);
        p->SetCoordX(x);
        p->SetCoordY(y);
        p->SetCoordZ(z);
      }
    }
  });
  if (!letto) return;
  // Only the pointers move; groups already held keep their indices.
  for (auto& g : letti.grp_) grp_.push_back(std::move(g));
}
