// Copies of a profile vertex, each with its own curve.

#include <qvr3dtpf/TVrtPrfl.h>

// Copies a vertex with a clone of its curve, so that the two never share one CRaccOriz. Assignment
// completes the copy before moving it in, leaving the target intact if copying throws.
TVrtPrfl::TVrtPrfl(const TVrtPrfl& other)
    : Nome(other.Nome),
      Tipo(other.Tipo),
      X(other.X),
      Y(other.Y),
      DistProgr(other.DistProgr),
      Quota(other.Quota),
      DistParz(other.DistParz),
      ExtD(other.ExtD),
      Racc(other.Racc ? std::make_unique<CRaccOriz>(*other.Racc) : nullptr) {}

TVrtPrfl& TVrtPrfl::operator=(const TVrtPrfl& other) {
  if (this != &other) {
    TVrtPrfl copia(other);
    *this = std::move(copia);
  }
  return *this;
}

TVrtPrfl::~TVrtPrfl() = default;
