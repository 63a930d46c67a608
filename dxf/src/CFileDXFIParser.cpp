// The frame of the DXF reader: the load with its failure codes, the walk
// over the sections and the skipping of what is not read.

#include "vlaxcore/CFileDXFIParser.h"

#include "vlaxcore/CData.h"
#include "vlaxcore/CEnt.h"
#include "vlaxcore/CEntFactory.h"
#include "vlaxcore/IFile.h"
#include "vlaxcore/IFileDXFISemantor.h"
#include "vlaxcore/IHandleGestor.h"

CFileDXFIParser::FileDXFException::FileDXFException(const String& name, long code, long line,
                                                    long kind, long mask)
    : name_(name), code_(code), line_(line), kind_(kind), mask_(mask) {}

// These values hold when the entity lacks the matching group. The layer has no default, so it
// starts as null and requireLayer can tell that group 8 was missing.
CFileDXFIParser::TEntBaseParam_tag::TEntBaseParam_tag(CLtype* startLtype)
    : layer(nullptr), ltype(startLtype), handle(0), color(256) {}

void CFileDXFIParser::TEntBaseParam_tag::requireLayer() const {
  if (layer == nullptr) throw BadFileFormatParserError();
}

CFileDXFIParser::CFileDXFIParser(IFile& file, IFileDXFISemantor& semantor, CEntFactory& factory)
    : file_(file),
      lexer_(file),
      semantor_(semantor),
      value_(lexer_.getString()),
      hurried_(false),
      factory_(factory) {}

CFileDXFIParser::~CFileDXFIParser() = default;

namespace {

// Closes the file and lets the semantor undo; nothing of this may hide the
// failure being reported.
void giveUp(IFile& file, IFileDXFISemantor& semantor) {
  // Each step has its own try, so that a failing close does not keep the semantor from undoing.
  try {
    file.close();
  } catch (...) {
  }
  try {
    semantor.unrecovableError();
  } catch (...) {
  }
}

}  // namespace

void CFileDXFIParser::load() {
  try {
    file_.open();
  } catch (IFile::IFileNotFound&) {
    throw FileDXFException(file_.getName(), FileDXFException::kFileNotFound, 0, 0, 0);
  } catch (...) {
    throw FileDXFException(file_.getName(), FileDXFException::kOtherFailure, 0, 0, 0);
  }
  long code = FileDXFException::kOtherFailure;
  long kind = 0;
  long mask = 0;
  try {
    readGlobal();
    file_.close();
    // Inside the try on purpose: a failure while the semantor takes over the result is undone and
    // reported like a failure of the reading.
    semantor_.transition();
    return;
  } catch (FileDXFException&) {
    // This comes from a load nested in this one, such as that of an external reference. It already
    // names its own file and line, so it passes on unchanged once this load is undone too.
    giveUp(file_, semantor_);
    throw;
  } catch (IFile::IFileEOF&) {
    code = FileDXFException::kEndOfFile;
  } catch (IFile::IFileIOError&) {
    code = FileDXFException::kIOError;
  } catch (CFileDXFILexer::LexerErrorBadFormat&) {
    code = FileDXFException::kEmptyNumber;
  } catch (CFileDXFILexer::LexerError&) {
    // The lexer throws this when the line that should hold a group code is empty.
    code = FileDXFException::kEndOfFile;
  } catch (BadFileFormatParserError&) {
    code = FileDXFException::kBadFileFormat;
  } catch (UndefinedVarParserError&) {
    code = FileDXFException::kUndefinedName;
  } catch (BadValueParserError&) {
    code = FileDXFException::kValueOutOfRange;
  } catch (ReqAttrNotSpecifiedParserError& e) {
    code = FileDXFException::kRequiredGroupMissing;
    kind = e.getKind();
    mask = e.getMask();
  } catch (IHandleGestor::HandleAlreadyUsedException&) {
    code = FileDXFException::kHandleAlreadyUsed;
  } catch (IFileDXFISemantor::SemantorError&) {
    code = FileDXFException::kSemantorFailure;
  } catch (...) {
    code = FileDXFException::kOtherFailure;
  }
  giveUp(file_, semantor_);
  throw FileDXFException(file_.getName(), code, lexer_.getLine(), kind, mask);
}

void CFileDXFIParser::expectGroup(long code) const {
  if (getGroupValue() != code) throw BadFileFormatParserError();
}

// The group code is checked as well, because a text value may also spell ENDSEC and must not end
// the section.
bool CFileDXFIParser::at(const char* keyword) const {
  return getGroupValue() == 0 && value_ == keyword;
}

void CFileDXFIParser::readGlobal() {
  for (;;) {
    read();
    expectGroup(0);
    if (value_ == "EOF") break;
    if (value_ != "SECTION") throw BadFileFormatParserError();
    read();
    expectGroup(2);
    // The layer remembered by readEntityBase is dropped at each section, so that a pointer from an
    // earlier one is not used again.
    lastLayer_ = nullptr;
    if (value_ == "HEADER" && semantor_.shouldReadHeaders()) {
      readHeader();
    } else if (value_ == "TABLES") {
      readTables();
    } else if (value_ == "BLOCKS") {
      readBlocks();
    } else if (value_ == "ENTITIES") {
      readEntities();
    } else {
      readOther();
    }
  }
  // Without headers the variables of the drawing stay as they are; a HEADER section was then
  // skipped by readOther.
  if (!semantor_.shouldReadHeaders()) return;
  CDataVariables* vars = semantor_.getVars();
  if (vars == nullptr) return;
  // Looked up only now: the header may name items of later sections.
  if (CLayer* layer = semantor_.getLayer(curLayer_)) vars->setCurLayer(layer);
  if (CLtype* ltype = semantor_.getLtype(curLtype_)) vars->setCurLtype(ltype);
  if (CStyle* style = semantor_.getStyle(curStyle_)) vars->setCurStyle(style);
}

void CFileDXFIParser::readEntities() {
  read();
  expectGroup(0);
  while (!at("ENDSEC")) {
    // There is no read here: readAnEntity stops on the group 0 pair after the entity, which is
    // either the next entity or ENDSEC.
    if (CEnt* entity = readAnEntity()) semantor_.add(entity);
  }
}

void CFileDXFIParser::readEntityOther() {
  while (read() != 0) {
  }
}

void CFileDXFIParser::readOther() { skipTo("ENDSEC"); }

void CFileDXFIParser::skipTo(const char* keyword) {
  // Reads before it tests, so the pair current on entry is passed over even if it matches.
  do {
    read();
  } while (!at(keyword));
}

void CFileDXFIParser::disposeEntities(vlax::mylist<CEnt*>& entities) {
  IHandleGestor& handles = semantor_.getHandleGestor();
  while (!entities.empty()) {
    // The entity leaves the list before anything can fail, so it is not met twice. A handle that
    // cannot be released does not stop the deletion.
    CEnt* entity = entities.front();
    entities.pop_front();
    try {
      factory_.unbookHandle(handles, entity);
    } catch (...) {
    }
    delete entity;
  }
}
