#pragma once
// The DXF release-12 reader: walks a file's sections, builds the entities it
// understands through the drawing's entity factory and hands them, with every
// table entry and block, to a semantor. Where they go is the semantor's
// choice: the reader does not know it.

#include <vlaxcore/Angles.h>
#include <vlaxcore/CFileDXFILexer.h>
#include <vlaxcore/MyList.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDataVariables;
class CEnt;
class CEntAttrib;
class CEntFactory;
class CEntInsert;
class CVertex;
class PNT_3D;
class TEXT_3D;
struct HATCH_TYPE;
class CLayer;
class CLtype;
class IFile;
class IFileDXFISemantor;

// Built on the stack for one load(): the file (not yet open), the semantor
// and the entity factory of the target drawing are the caller's.
class VLAXCORE_EXPORT CFileDXFIParser {
 public:
  // The one failure that leaves a reading. The line is the last line read,
  // 0 for kFileNotFound.
  class VLAXCORE_EXPORT FileDXFException {
   public:
    // The failure codes.
    static constexpr long kOtherFailure = 1;
    static constexpr long kFileNotFound = 2;
    static constexpr long kIOError = 3;
    // End of file, or an empty group code line.
    static constexpr long kEndOfFile = 4;
    static constexpr long kEmptyNumber = 5;
    static constexpr long kBadFileFormat = 6;
    static constexpr long kUndefinedName = 7;
    static constexpr long kValueOutOfRange = 8;
    static constexpr long kHandleAlreadyUsed = 9;
    // A required group is missing: with the entity kind and the mask of the
    // groups found.
    static constexpr long kRequiredGroupMissing = 10;
    static constexpr long kSemantorFailure = 11;

    FileDXFException(const String& name, long code, long line, long kind, long mask);

    const String& getName() const { return name_; }
    long getCode() const { return code_; }
    long getLine() const { return line_; }
    long getKind() const { return kind_; }
    long getMask() const { return mask_; }

   private:
    String name_;
    long code_;
    long line_;
    long kind_;
    long mask_;
  };

  class VLAXCORE_EXPORT ParserError {};
  // A group code or keyword that does not belong where it stands.
  class VLAXCORE_EXPORT BadFileFormatParserError : public ParserError {};
  class VLAXCORE_EXPORT BadFileFormatHatchParserError : public BadFileFormatParserError {};
  // A name that refers to nothing, or an empty name.
  class VLAXCORE_EXPORT UndefinedVarParserError : public ParserError {};
  // A value outside its allowed range.
  class VLAXCORE_EXPORT BadValueParserError : public ParserError {};
  // An entity lacks a required group: its kind number and the mask found.
  class VLAXCORE_EXPORT ReqAttrNotSpecifiedParserError : public ParserError {
   public:
    ReqAttrNotSpecifiedParserError(long kind, long mask) : kind_(kind), mask_(mask) {}
    long getKind() const { return kind_; }
    long getMask() const { return mask_; }

   private:
    long kind_;
    long mask_;
  };

  // The common properties of the entity being read; colour 256 is by
  // layer, handle 0 asks for the next free one.
  struct VLAXCORE_EXPORT TEntBaseParam_tag {
    explicit TEntBaseParam_tag(CLtype* ltype);
    // Throws BadFileFormatParserError while no layer is set.
    void requireLayer() const;

    CLayer* layer;
    CLtype* ltype;
    int32_t handle;
    short color;
  };

  CFileDXFIParser(IFile& file, IFileDXFISemantor& semantor, CEntFactory& factory);
  CFileDXFIParser(const CFileDXFIParser&) = delete;
  CFileDXFIParser& operator=(const CFileDXFIParser&) = delete;
  ~CFileDXFIParser();

  // Opens, reads and closes the file, then calls the semantor's transition.
  // Any failure leaves as FileDXFException: a file that cannot be opened at
  // once with code 2; otherwise after the file was closed and the
  // semantor's unrecovableError ran. A FileDXFException of a nested reading
  // passes on unchanged.
  void load();

 protected:
  // DXF angles are degrees; the factor of DXF files turns them into radians.
  static constexpr double kDegToRad = angles::kDxfDegToRad;

  // A group that an entity reader stores: into a real or an integer, with
  // its bit of the mask of required groups (0 for none).
  struct TGroupSlot {
    long code;
    double* real;
    long* integer;
    long bit;
  };

  long read() { return lexer_.read(); }
  long getGroupValue() const { return lexer_.getGroupValue(); }
  const SmartString& getString() const { return lexer_.getString(); }
  double getDouble() const { return lexer_.getDouble(); }
  long getInt() const { return lexer_.getInt(); }
  long getHex() const { return lexer_.getHex(); }

  // The sections; each section reader starts after the section's name and
  // ends at 0/ENDSEC.
  void readGlobal();
  void readHeader();
  void readHeaderString(CDataVariables& vars, const String& name, const SmartString& value);
  void readHeaderDouble(CDataVariables& vars, const String& name, double* values, long count);
  void readHeaderLong(CDataVariables& vars, const String& name, long value);
  void readTables();
  // The table readers start after the table's name and end at 0/ENDTAB.
  void readPreambolo();
  void readTablesLtype();
  void readTablesLayer();
  void readTablesStyle();
  void readTablesOther();
  void readBlocks();
  void readEntities();
  void readOther();

  // Entity readers start at the entity's group 0 and end at the next one.
  // readAnEntity gives null, after skipping, for a kind it does not build.
  CEnt* readAnEntity();
  void readEntityOther();
  // Applies the current pair when it is a group 5, 6, 8 or 62.
  void readEntityBase(TEntBaseParam_tag& base);
  CEnt* readEntityPoint();
  CEnt* readEntityLine();
  CEnt* readEntityCircle();
  CEnt* readEntityArc();
  CEnt* readEntity3DFace();
  // The reading frame of an entity: its groups up to the next group 0,
  // then the layer and the required groups checked.
  void readEntityGroups(TEntBaseParam_tag& base, const TGroupSlot* slots, std::size_t count,
                        long kind, long fullMask);
  // The same frame with a handler for the kind's own groups: it applies the
  // current pair and returns its mask bit (0 for none). A handler that read
  // a further pair sets `pending`, and that pair is handled next.
  using TGroupHandler = std::function<long(long code, bool& pending)>;
  void readEntityGroups(TEntBaseParam_tag& base, const TGroupHandler& handler, long kind,
                        long fullMask);

  // A POLYLINE with its VERTEX entities and SEQEND, as one polyline.
  CEnt* readEntityPolyline();
  // One VERTEX: z is the elevation unless the flags mark a 3D vertex.
  CVertex* readEntityVertex(double elevation, long& flags);
  // The placement and format groups of TEXT, ATTDEF and ATTRIB.
  void readEntityBaseText(TEXT_3D& text, PNT_3D& align, long& mask);
  CEnt* readEntityText();
  CEnt* readEntityAttdef();
  // An ATTRIB after `insert`, turned into the insert's block coordinates.
  CEntAttrib* readEntityAttrib(const CEntInsert& insert);
  // An INSERT with its ATTRIB entities and SEQEND: an insert, an insert of
  // an external reference, or a hatch when it carries hatch data.
  CEnt* readEntityInsert();
  // The hatch data of an INSERT, entered at its "HATCH" pair; true once
  // pattern, scale and angle were read.
  bool readEntityHatch(long handle, std::vector<PNT_3D>& boundary, double& scale, double& angle,
                       const HATCH_TYPE** pattern);
  // The next pair of hatch data; BadFileFormatParserError for a group code
  // below 1000.
  long read_for_hatch();
  // Skips hatch data from the current pair to a group 1002 or a "}".
  void skipHatch();

  // Gives back entities that nobody took over: unbooked, then deleted.
  void disposeEntities(vlax::mylist<CEnt*>& entities);

  IFileDXFISemantor& semantor() { return semantor_; }
  CEntFactory& factory() { return factory_; }
  // Set when an insert made a block in haste; the BLOCKS section then
  // brings the boxes of inserts and blocks up to date.
  void setHurried() { hurried_ = true; }

 private:
  // Throws BadFileFormatParserError unless the current pair has that code.
  void expectGroup(long code) const;
  // The current pair is 0/`keyword`.
  bool at(const char* keyword) const;
  // Reads pairs up to 0/`keyword`.
  void skipTo(const char* keyword);

  IFile& file_;
  CFileDXFILexer lexer_;
  IFileDXFISemantor& semantor_;
  const SmartString& value_;
  String curLtype_;
  String curLayer_;
  String curStyle_;
  bool hurried_;
  CEntFactory& factory_;
  // The layer of the last entity read in this section and its name as
  // written: files repeat it entity after entity.
  std::string lastLayerName_;
  CLayer* lastLayer_ = nullptr;
};
