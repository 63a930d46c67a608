#pragma once
// SCR binary field files: a header block and a stream of 128-byte blocks
// holding character groups, each a lead character that selects a record kind
// and slot, its text and a closing "_".

#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/LettoreRighe.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <cstdint>
#include <string>
#include <vector>

// Record kinds of the lead characters: 1 job, 2 station, 3 point, 4 read and
// dropped; 0 for none (any byte above 128 included).
QVR5UFLC_EXPORT int TipoRigaSCR(unsigned char lead);
// The slot of a lead character within its record.
QVR5UFLC_EXPORT short SlotSCR(unsigned char lead);
// The measurement mode of a measurement group's first character (1, 2, 3,
// 11 to 14, 21, 22), 0 for none.
QVR5UFLC_EXPORT short ModoSCR(unsigned char primo);

// Sexagesimal text (sign, degrees, two digits of minutes, one of seconds as
// the instrument writes them) to gon.
QVR5UFLC_EXPORT double ConversAng(const std::string& testo);

// The values of one measurement group, undefined when it does not give them.
struct TMisuraSCR {
  double DistInc = VALORE_INDEFINITO;
  double Zenit = VALORE_INDEFINITO;
  double Direz = VALORE_INDEFINITO;
};
// Reads a measurement group: a mode character, then distances and angles
// with their unit letters ("m", "f", "g", "d").
QVR5UFLC_EXPORT TMisuraSCR ConvertiDatiPun(const std::string& testo);

// The block stream of an SCR file and its header.
class QVR5UFLC_EXPORT CLettoreSCR {
 public:
  static constexpr std::size_t LUNG_BLOCCO = 128;
  // The working text: a group longer than this is dropped.
  static constexpr std::size_t LUNG_LAVORO = 255;

  // Opens the file and reads its header; false when the file cannot be
  // opened or is too short for the header.
  bool Apri(const std::string& path);
  // The next group: its lead character and its text (trimmed); false at the
  // end of the stream.
  bool SelezionaUnGruppoCaratteri(unsigned char& lead, std::string& testo);

  // Appends the next block to the working text, or ends the stream.
  void LeggeUnaRigaSCR();

  int16_t GetNumBlocchi() const { return NumBlocchi; }
  uint16_t GetParolaUnita() const { return ParolaUnita; }
  bool GetVariante() const { return Variante; }

 private:
  FileConv File;
  int16_t NumBlocchi = 0;
  uint16_t ParolaUnita = 0;
  bool Variante = true;
  int ProssimoBlocco = 1;
  bool Finito = false;
  bool ScartaGruppo = false;
  std::string Lavoro;
};

// Gathers the groups into jobs, stations and points.
class QVR5UFLC_EXPORT CDecodSCR {
 public:
  CDecodSCR(const CConvCod& conv, uint16_t parolaUnita, bool variante)
      : Conv(conv), ParolaUnita(parolaUnita), Variante(variante) {}
  // The records that the group completes (groups of no kind give none).
  std::vector<TDatoConv> RicevutaGruppo(unsigned char lead, const std::string& testo);
  // The same for a group of kind `tipo` (1 to 4) and slot `slot`.
  std::vector<TDatoConv> RicevutaRiga(int tipo, short slot, const std::string& testo);
  // The record pending at the end of the file.
  std::vector<TDatoConv> Fine();

  // Gives the pending record out and empties the slots and pending values
  // (the pending kind stays).
  void ConvertiRiga(std::vector<TDatoConv>& out);
  // The pending job, station and point.
  TDatoConv ConversioneRigaL() const;
  TDatoConv ConversioneRigaS() const;
  TDatoConv ConversioneRigaP() const;

 private:
  double AltezzaInMetri(const std::string& campo) const;

  const CConvCod& Conv;
  uint16_t ParolaUnita;
  bool Variante;
  std::string S[7];
  int TipoInSospeso = 0;
  bool PunInSospeso = false;
  TMisuraSCR Sospesa;
};
