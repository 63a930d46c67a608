// The recorded drawing of the known-points book.

#include <qvr4dspn/CDisLibPnt.h>

void CDisLibPnt::registra(const char* nome, bool a, bool b) {
  std::string voce = std::string(nome) + "(" + (a ? "1" : "0") + ", " + (b ? "1" : "0") + ")";
  if (comune_) comune_->push_back(voce);
  registro_.push_back(std::move(voce));
}
