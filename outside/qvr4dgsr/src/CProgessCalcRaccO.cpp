// The headless progress window of the curve insertion and its log.

#include <qvr4dgsr/CProgessCalcRaccO.h>

#include <mutex>

namespace {

// Keeps one log of the progress window's calls for the whole process, so entries do not tell which
// window object made them. Writing, reading and clearing take the same lock, and reading returns a
// copy that later calls do not change.
struct Registro {
  std::mutex lock;
  std::vector<CProgessCalcRaccO::TChiamata> chiamate;
};

Registro& registro() {
  static Registro r;
  return r;
}

void registra(CProgessCalcRaccO::TChiamata::TTipo tipo, int valore) {
  std::lock_guard<std::mutex> guard(registro().lock);
  auto& c = registro().chiamate;
  // Writing 1, 2 and 3 in a row on the second line leaves one entry with value 3 and count 3;
  // another kind of call in between starts a new entry.
  if (tipo == CProgessCalcRaccO::TChiamata::ScriviRiga2 && !c.empty() && c.back().tipo == tipo) {
    c.back().valore = valore;
    ++c.back().volte;
    return;
  }
  c.push_back({tipo, valore, 1});
}

}  // namespace

void CProgessCalcRaccO::Create() { registra(TChiamata::Create, 0); }
void CProgessCalcRaccO::ScriviRiga1(int value) { registra(TChiamata::ScriviRiga1, value); }
void CProgessCalcRaccO::ScriviRiga2(int value) { registra(TChiamata::ScriviRiga2, value); }
void CProgessCalcRaccO::Destroy() { registra(TChiamata::Destroy, 0); }

std::vector<CProgessCalcRaccO::TChiamata> CProgessCalcRaccO::GetRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  return registro().chiamate;
}

void CProgessCalcRaccO::AzzeraRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().chiamate.clear();
}
