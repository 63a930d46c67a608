// The headless dialog of the display options of drawn elements.

#include <qvr4dggn/DlgOpzEgnDispl.h>

#include <utility>

namespace {

struct TStato {
  std::function<bool(COpzListDisEgn&)> risposta;
  int chiamate = 0;
};

TStato& stato() {
  static TStato s;
  return s;
}

}  // namespace

void SetRispDlgOpzEgnDispl(std::function<bool(COpzListDisEgn&)> r) {
  stato() = TStato{std::move(r), 0};
}

int GetNoChiamateDlgOpzEgnDispl() { return stato().chiamate; }

bool FDlgOpzEgnDispl(COpzListDisEgn& options, CVlaxEng*, int*, bool) {
  ++stato().chiamate;
  return stato().risposta && stato().risposta(options);
}
