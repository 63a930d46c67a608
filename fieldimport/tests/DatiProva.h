/*
 * Compares one decoded record at a time with expected values, and runs a decoder over a list of
 * lines to collect its records for those checks. Each check looks at the record type and then at
 * the fields tested for that type, using EXPECT_EQ, so one wrong field does not hide the others.
 * Numbers are compared exactly, with no tolerance, so an expected value must match the decoder's
 * own rounding.
 */
#pragma once
// Test helpers for the decoders: checks of the records they give out.

#include <gtest/gtest.h>
#include <qvr5uflc/DatoConv.h>

#include <string>
#include <vector>

namespace prova {

inline constexpr double IND = VALORE_INDEFINITO;

inline void AttesoJob(const TDatoConv& d, const std::string& a, const std::string& b,
                      const std::string& c, const std::string& e) {
  EXPECT_EQ(d.Tipo, TTipoDatoConv::Job);
  EXPECT_EQ(d.Testo[0], a);
  EXPECT_EQ(d.Testo[1], b);
  EXPECT_EQ(d.Testo[2], c);
  EXPECT_EQ(d.Testo[3], e);
}

// A caller that leaves out temperature and pressure still checks that both are undefined.
inline void AttesaSta(const TDatoConv& d, const std::string& nome, const std::string& iden,
                      double hStr, double temper = IND, double pressi = IND) {
  EXPECT_EQ(d.Tipo, TTipoDatoConv::Sta);
  EXPECT_EQ(d.Testo[0], nome);
  EXPECT_EQ(d.Testo[1], iden);
  EXPECT_EQ(d.Alt, hStr);
  EXPECT_EQ(d.Temper, temper);
  EXPECT_EQ(d.Pressi, pressi);
}

inline void AttesoPun(const TDatoConv& d, const std::string& nome, const std::string& code,
                      double hPri, double dist, double zenit, double direz) {
  EXPECT_EQ(d.Tipo, TTipoDatoConv::Pun);
  EXPECT_EQ(d.Testo[0], nome);
  EXPECT_EQ(d.Testo[1], code);
  EXPECT_EQ(d.Alt, hPri);
  EXPECT_EQ(d.DistInc, dist);
  EXPECT_EQ(d.Zenit, zenit);
  EXPECT_EQ(d.Direz, direz);
}

// Feeds the lines to a decoder with ConvertiRiga and Fine, gathering what it
// gives out.
template <class Decod>
std::vector<TDatoConv> Decodifica(Decod& dec, const std::vector<std::string>& righe) {
  std::vector<TDatoConv> out;
  for (const std::string& riga : righe)
    for (TDatoConv& d : dec.ConvertiRiga(riga)) out.push_back(d);
  // A decoder may hold its last record until the input ends, so without this step that record
  // would be lost.
  for (TDatoConv& d : dec.Fine()) out.push_back(d);
  return out;
}

}  // namespace prova
