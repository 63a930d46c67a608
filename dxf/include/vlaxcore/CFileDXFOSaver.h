#pragma once
// Saving a drawing as a DXF release-12 ("AC1009") file.

#include <vlaxcore/CBlock.h>
#include <vlaxcore/CFileDXFOVisitor.h>
#include <vlaxcore/CFileDXFOWriter.h>
#include <vlaxcore/vlaxcore_export.h>

#include <set>

class CData;
class IFile;

// Flags of SaveDXF, combined by bitwise or.
enum : unsigned {
  // Every z written as 0.
  kSaveDXFFlat = 1,
  // In ENTITIES only the entities on thawed layers.
  kSaveDXFThawed = 2,
  // In ENTITIES only the selected entities.
  kSaveDXFSelected = 4,
  // No HEADER and no TABLES section.
  kSaveDXFNoTables = 8,
};

// Writes one block definition with its entities; remembers the blocks it
// wrote.
class VLAXCORE_EXPORT CFileDXFOBlockWriter : public IBlockOperation {
 public:
  CFileDXFOBlockWriter(CFileDXFOWriter& writer, CFileDXFOVisitor& visitor)
      : writer_(writer), visitor_(visitor) {}
  CFileDXFOBlockWriter(const CFileDXFOBlockWriter&) = default;

  void doOperation(CBlock& block) override;
  bool written(const CBlock* block) const { return written_.count(block) != 0; }

 private:
  CFileDXFOWriter& writer_;
  CFileDXFOVisitor& visitor_;
  std::set<const CBlock*> written_;
};

// Drives one save: the file (not yet open) is opened, written section by
// section and closed.
class VLAXCORE_EXPORT CFileDXFOSaver {
 public:
  CFileDXFOSaver(const CData& data, IFile& file, unsigned flags);
  CFileDXFOSaver(const CFileDXFOSaver&) = delete;
  CFileDXFOSaver& operator=(const CFileDXFOSaver&) = delete;

  // IFile::IFileNotFound when the file cannot be opened. On any other
  // failure the file is closed before the exception passes on; a failed
  // final close throws IFile::IFileDiskFull.
  void save();

 protected:
  void writeHeaders();
  void writeTables();
  void writeTableLtypes();
  void writeTableLayers();
  void writeTableStyles();
  void writeBlocks();
  void writeEntities();

  void write(long code, bool value) { writer_.write(code, value); }
  void write(long code, int value) { writer_.write(code, value); }
  void write(long code, long value) { writer_.write(code, value); }
  void write(long code, double value) { writer_.write(code, value); }
  void write(long code, const char* value) { writer_.write(code, value); }
  void writeHex(long code, long value) { writer_.writeHex(code, value); }

 private:
  const CData& data_;
  IFile& file_;
  CFileDXFOWriter writer_;
  CFileDXFOVisitor visitor_;
  unsigned flags_;
};

// Writes the drawing to the file, which must not be open yet; flags as
// above. Throws the file's exceptions (see CFileDXFOSaver::save).
VLAXCORE_EXPORT void SaveDXF(const CData& data, IFile& file, unsigned flags);
