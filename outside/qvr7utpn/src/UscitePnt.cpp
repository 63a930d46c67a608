// Printing the known-points book, its text file and the text-file import.

#include <number/Number.h>
#include <platform/Path.h>
#include <qvr7utpn/UscitePnt.h>

#include <fstream>

namespace {
// Records print requests instead of printing, writes the points book as text and hands the import
// to a replaceable function. The record and that function each live in a static variable made on
// first use, so they are shared by all callers and last until cleared or replaced.
std::vector<CPrtLbPn::Call>& log() {
  static std::vector<CPrtLbPn::Call> calls;
  return calls;
}
}  // namespace

void CPrtLbPn::StampaTutto(platform::HWND window) {
  log().push_back({true, path_, window, book_.GetGrpArSize()});
}

void CPrtLbPn::StampaSelez(platform::HWND window) {
  log().push_back({false, path_, window, book_.GetGrpArSize()});
}

std::vector<CPrtLbPn::Call> CPrtLbPn::calls() { return log(); }
void CPrtLbPn::clearCalls() { log().clear(); }

std::string CCreaFileAsciLbPn::TextPath(const std::string& projectPath) {
  size_t slash = projectPath.find_last_of("\\/");
  size_t dot = projectPath.rfind('.');
  // A dot before the last slash belongs to a folder: "a.b/job" becomes "a.b/job.txt", not "a.txt".
  std::string base = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                         ? projectPath
                         : projectPath.substr(0, dot);
  std::string out = base + ".txt";
  // Keeps the export from overwriting its own project: "job.txt" gives "job.txt.txt".
  return out == projectPath ? projectPath + ".txt" : out;
}

bool CCreaFileAsciLbPn::CreaFile(const std::string& projectPath) {
  if (projectPath.empty()) return false;
  // Binary mode keeps the written "\r\n" from gaining a second "\r" on Windows.
  std::ofstream out(platform::nativePath(TextPath(projectPath)), std::ios::binary);
  if (!out) return false;
  for (int g = 0; g < book_.GetGrpArSize(); ++g) {
    std::string nome, descr, comm, data;
    book_.GetGrpAt(g)->GetLabels(nome, descr, comm, data);
    out << "G " << nome << "\r\n";
    for (int p = 0; p < book_.GetPtnArSize(g); ++p) {
      const CPunPnt* pt = book_.GetPtnAt(g, p);
      out << pt->GetNome() << ' ' << pt->GetCode() << ' ' << num::formatFixed(pt->GetCoordX(), 3)
          << ' ' << num::formatFixed(pt->GetCoordY(), 3) << ' '
          << num::formatFixed(pt->GetCoordZ(), 3) << "\r\n";
    }
  }
  // Flushing first lets a failure in the last buffered output show in the result.
  return static_cast<bool>(out.flush());
}

namespace {
ImportResponder& importResponder() {
  static ImportResponder r;
  return r;
}
}  // namespace

bool FImportFileAsciLbPn(CLibPnt& book, int grp) {
  // Calling an empty std::function would throw, so it is tested first.
  return importResponder() && importResponder()(book, grp);
}

void setImportResponder(ImportResponder responder) { importResponder() = std::move(responder); }
