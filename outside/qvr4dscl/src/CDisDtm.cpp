#include <qvr4dscl/CDisDtm.h>

void CDisDtm::registra(const char* nome, const TSngCvLv* linea) {
  registro_.push_back({nome, linea});
}
