// The set of road templates defined in the suite.

#include <qvr3dtpf/CSagomaStra.h>

#include <mutex>
#include <utility>

namespace {

// Keeps one process-wide list of templates behind a mutex and gives each CSagomeAr its own copy,
// taken under the lock at construction. Later calls to SetSagomeDefinite therefore reach only
// objects built afterwards, and lookups read the copy without locking.
struct Definite {
  std::mutex lock;
  std::vector<CSagomaStra> sagome;
};

Definite& definite() {
  static Definite d;
  return d;
}

}  // namespace

CSagomeAr::CSagomeAr() {
  std::lock_guard<std::mutex> guard(definite().lock);
  sagome_ = definite().sagome;
}

const CSagomaStra* CSagomeAr::GetSagAt(int i) const {
  return i >= 0 && i < GetNuSag() ? &sagome_[static_cast<std::size_t>(i)] : nullptr;
}

// With duplicate names the first match wins; indice becomes -1 when none matches.
const CSagomaStra* CSagomeAr::GetSag(std::string nome, int& indice) const {
  for (std::size_t i = 0; i < sagome_.size(); ++i) {
    if (sagome_[i].Nome == nome) {
      indice = static_cast<int>(i);
      return &sagome_[i];
    }
  }
  indice = -1;
  return nullptr;
}

void CSagomeAr::SetSagomeDefinite(std::vector<CSagomaStra> sagome) {
  std::lock_guard<std::mutex> guard(definite().lock);
  definite().sagome = std::move(sagome);
}
