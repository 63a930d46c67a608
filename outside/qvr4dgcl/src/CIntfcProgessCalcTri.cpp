// The headless progress window of the terrain computations and its log.

#include <qvr4dgcl/CIntfcProgessCalcTri.h>

#include <mutex>

namespace {

// Create, ScriviRiga and Destroy each append one entry to a log shared by all windows of the
// process, under a mutex, so entries keep the order in which the lock was taken.
struct Registro {
  std::mutex lock;
  std::vector<CIntfcProgessCalcTri::TChiamata> chiamate;
};

Registro& registro() {
  static Registro r;
  return r;
}

void registra(CIntfcProgessCalcTri::TChiamata chiamata) {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().chiamate.push_back(std::move(chiamata));
}

}  // namespace

// A null title becomes an empty one, as std::string cannot be built from null.
CIntfcProgessCalcTri::CIntfcProgessCalcTri(const char* title) : titolo_(title ? title : "") {}

void CIntfcProgessCalcTri::Create() { registra({TChiamata::Create, titolo_, 0}); }

void CIntfcProgessCalcTri::ScriviRiga(int value) { registra({TChiamata::ScriviRiga, {}, value}); }

void CIntfcProgessCalcTri::Destroy() { registra({TChiamata::Destroy, {}, 0}); }

std::vector<CIntfcProgessCalcTri::TChiamata> CIntfcProgessCalcTri::GetRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  // The copy is made while the lock is held, so the caller can read it as logging goes on.
  return registro().chiamate;
}

void CIntfcProgessCalcTri::AzzeraRegistro() {
  std::lock_guard<std::mutex> guard(registro().lock);
  registro().chiamate.clear();
}
