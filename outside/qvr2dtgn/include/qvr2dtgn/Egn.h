#pragma once
// The named survey element: the common base of stations, points and
// orientation points.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr2dtgn/qvr2dtgn_export.h>

#include <cstdint>
#include <string>

// Reference-counting base of the suite's elements; nothing of it is used.
class QVR2DTGN_EXPORT CPointerRef {};

// A named survey element: name, second text (a station's identifier, a
// point's code, an orientation point's comment), X, Y, Z (1.7e200 when
// undefined), six label offsets, a validity byte and a 32-bit code. Copies
// carry all of the element's data (not its notification target).
//
// Validity byte: bit 0 set when X and Y are defined, bit 1 when Z is
// (CalcolaValiditaXYZ; QuotaDefinita decides).
// Code: bit 0 for an "OR" point, bit 1 for "QU", bit 2 for "PO", taken from
// the first two bytes of the second text regardless of case (CalcolaCodeEgn).
class QVR2DTGN_EXPORT CEgn : public QVRNotifySource, public CPointerRef {
 public:
  enum : uint8_t { VLDT_XY = 0x01, VLDT_Z = 0x02 };
  enum : uint32_t { CODE_OR = 0x01, CODE_QU = 0x02, CODE_PO = 0x04 };

  CEgn();
  CEgn(const CEgn& other) = default;
  CEgn& operator=(const CEgn& other) = default;
  ~CEgn() override;

  std::string GetNome() const { return Nome; }
  void SetNome(const std::string& nome) { Nome = nome; }
  std::string GetSecScri() const { return SecScri; }
  void SetSecScri(const std::string& text) { SecScri = text; }

  double GetCoordX() const { return CoordX; }
  double GetCoordY() const { return CoordY; }
  double GetCoordZ() const { return CoordZ; }
  void SetCoordX(double v) { CoordX = v; }
  void SetCoordY(double v) { CoordY = v; }
  void SetCoordZ(double v) { CoordZ = v; }

  float GetShiftS1x() const { return ShiftS1x; }
  float GetShiftS1y() const { return ShiftS1y; }
  float GetShiftS2x() const { return ShiftS2x; }
  float GetShiftS2y() const { return ShiftS2y; }
  float GetShiftS3x() const { return ShiftS3x; }
  float GetShiftS3y() const { return ShiftS3y; }
  void SetShiftS1x(float v) { ShiftS1x = v; }
  void SetShiftS1y(float v) { ShiftS1y = v; }
  void SetShiftS2x(float v) { ShiftS2x = v; }
  void SetShiftS2y(float v) { ShiftS2y = v; }
  void SetShiftS3x(float v) { ShiftS3x = v; }
  void SetShiftS3y(float v) { ShiftS3y = v; }

  uint8_t GetVldtEgn() const { return VldtEgn; }
  void SetVldtEgn(uint8_t v) { VldtEgn = v; }
  uint32_t GetCodeEgn() const { return CodeEgn; }
  void SetCodeEgn(uint32_t v) { CodeEgn = v; }

  // Recompute the validity byte from X, Y, Z and the code from the second
  // text, by the rules above.
  void CalcolaValiditaXYZ();
  void CalcolaCodeEgn();

  // Plane coordinates valid (bit 0 of the validity byte); plane and height
  // valid (bits 0 and 1).
  bool EstValidoXY() const;
  bool EstValidoXYZ() const;
  // True when the code shares a bit with `code` (7: any of OR, QU, PO).
  bool EstCodeUgualeA(uint32_t code) const;

  // Labels back at their default places (every offset 0).
  void AnnullaShiftS();
  // X, Y, Z undefined.
  void AnnullaCoor();
  // Every datum reset: empty texts, undefined coordinates, offsets 0,
  // validity and code 0.
  void AnnullaTutteLeVar();

 private:
  std::string Nome;
  std::string SecScri;
  double CoordX, CoordY, CoordZ;
  float ShiftS1x, ShiftS1y, ShiftS2x, ShiftS2y, ShiftS3x, ShiftS3y;
  uint8_t VldtEgn;
  uint32_t CodeEgn;
};
