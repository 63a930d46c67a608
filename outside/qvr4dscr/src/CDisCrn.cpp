// The recorded drawing of the sheet frames.

#include <qvr4dscr/CDisCrn.h>

void CDisCrn::registra(const char* nome) {
  registro_.emplace_back(nome);
  if (comune_) comune_->emplace_back(nome);
}
