// The project data root, each display tied to its data model and the engine.

#include <qvr5dati/CTarvelDati.h>

CTarvelDati::CTarvelDati()
    : disCrn_(crn_, eng_),
      disLibCmp_(libCmp_, eng_),
      disLibPnt_(libPnt_, eng_),
      disDtm_(dtm_, eng_),
      disPrfl_(prfl_, &eng_) {}

CTarvelDati::~CTarvelDati() = default;
