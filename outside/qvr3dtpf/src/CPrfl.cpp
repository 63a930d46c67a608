// The profile set: adding, finding, deleting and ordering its profiles.

#include <qvr3dtpf/CPrfl.h>

#include <algorithm>

// Owns a list of profiles in which roads and their cross sections sit side by side, tied by plain
// pointers. Each profile is a separate heap object, so pointers survive when the list grows or is
// reordered, but indices do not. Deleting therefore cuts the links before it frees anything.
CPrfl::CPrfl() = default;
CPrfl::~CPrfl() = default;

CSngPrfl* CPrfl::GetSngPrflAt(int i) const {
  return i >= 0 && i < GetNuSngPrfl() ? prfl_[static_cast<std::size_t>(i)].get() : nullptr;
}

int CPrfl::AggiungeSngPrfl(int tipo) {
  auto prfl = std::make_unique<CSngPrfl>();
  prfl->SetTipo(tipo);
  prfl->GetOpzSngPrfl().ScalaOriz = opz_.ScalaOriz;
  prfl->GetOpzSngPrfl().ScalaVert = opz_.ScalaVert;
  prfl_.push_back(std::move(prfl));
  return GetNuSngPrfl() - 1;
}

int CPrfl::GetIndiceDi(const CSngPrfl* prfl) const {
  for (std::size_t i = 0; i < prfl_.size(); ++i)
    if (prfl_[i].get() == prfl) return static_cast<int>(i);
  return -1;
}

void CPrfl::CancellaSngPrflAt(int i) {
  CSngPrfl* prfl = GetSngPrflAt(i);
  if (!prfl) return;
  // The road drops its pointer first, or it would keep one to a freed section.
  if (CSngPrfl* strada = prfl->GetPrtStrada()) strada->TogliSezione(prfl);
  if (prfl->GetNuSezioni() > 0) {
    CancellaSezDiStrada(i);
    // Erasing sections may shift the road: sections at 0 and 1 with their road at 2 leave it at 0.
    i = GetIndiceDi(prfl);
  }
  prfl_.erase(prfl_.begin() + i);
}

void CPrfl::CancellaSezDiStrada(int i) {
  CSngPrfl* strada = GetSngPrflAt(i);
  if (!strada) return;
  strada->TogliTutteLeSezioni();
  std::erase_if(
      prfl_, [strada](const std::unique_ptr<CSngPrfl>& p) { return p->GetPrtStrada() == strada; });
}

// With road A listing S2 then S1, the list S1, A, B, S2 becomes A, B, S2, S1.
void CPrfl::Riordina() {
  std::vector<std::unique_ptr<CSngPrfl>> ordine;
  ordine.reserve(prfl_.size());
  std::vector<CSngPrfl*> strade;
  for (auto& p : prfl_) {
    if (!p->IsSezione()) {
      strade.push_back(p.get());
      ordine.push_back(std::move(p));
    }
  }
  for (CSngPrfl* strada : strade) {
    for (int s = 0; s < strada->GetNuSezioni(); ++s) {
      CSngPrfl* sez = strada->GetSezioneAt(s);
      auto it = std::find_if(prfl_.begin(), prfl_.end(),
                             [sez](const std::unique_ptr<CSngPrfl>& p) { return p.get() == sez; });
      if (it != prfl_.end()) ordine.push_back(std::move(*it));
    }
  }
  // Sections their road does not list keep their place after the others.
  for (auto& p : prfl_)
    if (p) ordine.push_back(std::move(p));
  prfl_ = std::move(ordine);
}

void CPrfl::AnnullaTutto() { prfl_.clear(); }
