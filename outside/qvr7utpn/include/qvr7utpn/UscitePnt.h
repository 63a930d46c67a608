#pragma once
// Printing the known-points book (recorded) and writing it to a text file.

#include <platform/Types.h>
#include <qvr3dtpn/CLibPnt.h>
#include <qvr7utpn/qvr7utpn_export.h>

#include <functional>
#include <string>
#include <vector>

class QVR7UTPN_EXPORT CPrtLbPn {
 public:
  CPrtLbPn(CLibPnt& book, const std::string& path) : book_(book), path_(path) {}
  void StampaTutto(platform::HWND window);
  void StampaSelez(platform::HWND window);

  struct Call {
    bool all;
    std::string path;
    platform::HWND window;
    int groups;
  };
  static std::vector<Call> calls();
  static void clearCalls();

 private:
  CLibPnt& book_;
  std::string path_;
};

class QVR7UTPN_EXPORT CCreaFileAsciLbPn {
 public:
  explicit CCreaFileAsciLbPn(CLibPnt& book) : book_(book) {}
  // Writes the book beside the project: its path with the extension ".txt"
  // (".txt" added when the project already has it). One line per group,
  // "G name", then one per point, "name code x y z". False for an empty
  // path or a file that cannot be written.
  bool CreaFile(const std::string& projectPath);
  // The file CreaFile writes for a project path.
  static std::string TextPath(const std::string& projectPath);

 private:
  CLibPnt& book_;
};

// Imports points from a text file that the user picks into the book: into
// group `grp`, or anywhere for -1. True when something was imported. The
// user and the file are played by a responder, which may change the book.
QVR7UTPN_EXPORT bool FImportFileAsciLbPn(CLibPnt& book, int grp);
using ImportResponder = std::function<bool(CLibPnt&, int)>;
// None: the user cancels.
QVR7UTPN_EXPORT void setImportResponder(ImportResponder responder);
