// Values of the older project files: Real48 and float numbers, text fields,
// colour and linetype codes, and the version of a main file.
#include <qvr6file/CFileOR1.h>
#include <qvr6file/DecodOR.h>

#include <cmath>
#include <limits>

#include "FileOR.h"

using namespace qvr6file;

namespace {

TEST(DecodificaOR, Real48) {
  struct Caso {
    unsigned char b[6];
    double atteso;
  };
  // Byte 0 is the exponent with a bias of 129, the top bit of byte 5 is the sign, and the other 39
  // bits are the fraction after an implied 1. For 0x84 with 0x20 in byte 5 that is 2^3 * (1 +
  // 32/128) = 10. An exponent byte of 0 means zero.
  const Caso casi[] = {
      {{0, 0, 0, 0, 0, 0}, 0.0},
      {{0x81, 0, 0, 0, 0, 0}, 1.0},
      {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x81, 0, 0, 0, 0, 0x80}, -1.0},
      {{0x84, 0, 0, 0, 0, 0x20}, 10.0},
      {{0x82, 0, 0, 0, 0, 0xA0}, -2.5},
      {{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}, 2.0 * (1.0 + double(0x490FDAA221LL) / 549755813888.0)},
      {{0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0, -128)},    // smallest exponent: no zero
      {{0xE4, 0, 0, 0, 0, 0}, 1.7e200},                  // 2^99, above 5e29
      {{0xE4, 0, 0, 0, 0, 0x80}, -std::ldexp(1.0, 99)},  // large but not above 5e29
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.atteso);
    EXPECT_EQ(DoubleDaReal48(c.b), c.atteso);
    // The two decoders part only where the first gives 1.7e200; there the second gives 0.
    EXPECT_EQ(DoubleDaReal48O0(c.b), c.atteso == 1.7e200 ? 0.0 : c.atteso);
  }
  EXPECT_NEAR(DoubleDaReal48(casi[6].b), 3.14159265359, 1e-11);
  EXPECT_EQ(DoubleDaReal48(Real48Di(1e30).data()), 1.7e200);
  // This number needs few fraction bits, so the 13 bits that Real48Di drops are zero and the
  // comparison can be exact.
  EXPECT_EQ(DoubleDaReal48(Real48Di(1234.5625).data()), 1234.5625);
}

TEST(DecodificaOR, Float) {
  EXPECT_EQ(DoubleDaFloat(1.5f), 1.5);
  // The limit holds on the positive side only: a large negative number is kept.
  EXPECT_EQ(DoubleDaFloat(-3e30f), double(-3e30f));
  EXPECT_EQ(DoubleDaFloat(1e30f), 1.7e200);
  EXPECT_EQ(DoubleDaFloat(std::numeric_limits<float>::infinity()), 1.7e200);
  const float inf = std::numeric_limits<float>::infinity();
  // 1.7e200 does not fit a float and becomes infinity, which DoubleDaFloat turns back into
  // 1.7e200, so the value survives both ways.
  EXPECT_EQ(FloatDaDouble(1.7e200), inf);
  EXPECT_EQ(FloatDaDouble(-1.7e200), -inf);
  EXPECT_EQ(FloatDaDouble(0.25), 0.25f);
}

TEST(DecodificaOR, TextFields) {
  struct Caso {
    std::string bytes;
    std::string or1, zero;
  };
  // TestoOR drops zero, control and high bytes and reads on, whereas TestoFinoAZero stops at the
  // first zero and keeps the others. Both trim the ends: " AB ", a zero and "CD" give "AB CD" and
  // "AB".
  const Caso casi[] = {
      {std::string("  ABC\0\0\0", 8), "ABC", "ABC"},
      {"A\x01"
       "B\xE8"
       "C\x7F",
       "AB"
       "C\x7F",
       "A\x01"
       "B\xE8"
       "C\x7F"},
      {std::string(" AB \0CD", 7), "AB CD", "AB"},
      {"      ", "", ""},
      {"", "", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.or1);
    const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(TestoOR(p, int(c.bytes.size())), c.or1);
    EXPECT_EQ(TestoFinoAZero(p, int(c.bytes.size())), c.zero);
  }
  CRecordOR r(8);
  std::memcpy(r.Data(), "ab  cdef", 8);
  EXPECT_EQ(r.Testo(4, 100), "cdef");  // clamped to the record
  EXPECT_EQ(r.Testo(2, -3), "");
  EXPECT_EQ(r.Testo(9, 2), "");
  // Byte 7 is 'f', 0x66, and the missing high byte counts as 0.
  EXPECT_EQ(r.U16(7), 0x66);  // past the end reads zero bytes
}

TEST(DecodificaOR, ColourAndLinetypeCodes) {
  // The position in the list is the code, from 0 to 16.
  const int16_t colori[] = {7, 174, 94, 134, 14, 214, 54, 8, 9, 5, 3, 4, 1, 6, 2, 7, 7};
  for (int code = 0; code <= 16; ++code) {
    EXPECT_EQ(ColoreOR1(int8_t(code)), colori[code]) << code;
    EXPECT_EQ(ColoreOR(uint8_t(code)), colori[code]) << code;
  }
  // The signed decoder has a meaning of its own for -1, while the unsigned one takes the same bits
  // as 255 and falls back to 7.
  EXPECT_EQ(ColoreOR1(-1), 256);
  EXPECT_EQ(ColoreOR1(-2), 7);
  EXPECT_EQ(ColoreOR(255), 7);

  struct Tipo {
    int16_t code;
    std::string nome;
    int riga;
  };
  const Tipo tipi[] = {{1, "Continuous", 0}, {2, "DOT2", 31},    {3, "DOT", 30},
                       {4, "DASHDOT2", 22},  {5, "DASHED2", 25}, {6, "DASHED", 24},
                       {0, "BYLAYER", 0},    {7, "BYLAYER", 0},  {-1, "BYLAYER", 0}};
  for (const Tipo& t : tipi) {
    EXPECT_EQ(TipoLineaOR(t.code).nome, t.nome) << t.code;
    EXPECT_EQ(TipoLineaOR(t.code).riga, t.riga) << t.code;
  }
}

class VersioneOR1 : public ProgettoTest {};

TEST_F(VersioneOR1, FromTheFirstElevenBytes) {
  struct Caso {
    Byte bytes;
    int versione;
  };
  // A zero byte, then four 16-bit values of 400 (0x0190), low byte first. The version follows in
  // bytes 9 and 10.
  const Byte v4 = {0, 0x90, 1, 0x90, 1, 0x90, 1, 0x90, 1};
  auto con = [&](Byte b, int v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
    return b;
  };
  Byte altro = con(v4, 495);
  altro[0] = 1;  // byte 0 not 0
  Byte diverso = con(v4, 495);
  diverso[5] = 0x91;  // one of the four is not 400
  // A start that does not match, or is too short, counts as version 300; 0 is kept for a file that
  // cannot be read.
  const Caso casi[] = {{con(v4, 495), 495}, {con(v4, 493), 493}, {con(v4, 400), 400},
                       {altro, 300},        {diverso, 300},      {Byte{0, 1}, 300}};
  for (const Caso& c : casi) {
    scrivi(file("v.or1"), c.bytes);
    EXPECT_EQ(CFileOR1::VersioneDi(file("v.or1")), c.versione);
  }
  EXPECT_EQ(CFileOR1::VersioneDi(file("assente.or1")), 0);
}

}  // namespace
