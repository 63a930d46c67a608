#pragma once
// The base of the field-data converters: the field book they fill, the code
// translator and the current job and station that jobs, stations and points
// are added to.

#include <qvr3dtlc/LibCmp.h>
#include <qvr3mgen/CConvCod.h>
#include <qvr5uflc/DatoConv.h>
#include <qvr5uflc/qvr5uflc_export.h>

#include <string>
#include <vector>

// A converter lives for one run over one file: constructed, run once, then
// destroyed. The path belongs to the caller and lives for the whole run; the
// book creates and owns everything added. Adding sets no modified flag and
// sends no notification.
class QVR5UFLC_EXPORT CConvGen {
 public:
  // The current job is the book's last one (-1 for an empty book), with no
  // current station.
  CConvGen(CLibCmp& book, std::string* path);
  CConvGen(const CConvGen&) = delete;
  CConvGen& operator=(const CConvGen&) = delete;
  ~CConvGen();

 protected:
  // Adds a job with the four labels and makes it current, with no current
  // station; when the book adds no job nothing changes.
  void AggiungeJob(std::string a, std::string b, std::string c, std::string d);
  // Adds a station to the current job (to a new job when there is none) and
  // makes it current; when the book adds none there is no current station.
  void AggiungeSta(std::string name, std::string iden, double hStr, double temper, double pressi);
  // Adds a polar observation to the current station, first adding an unnamed
  // station (and a job) when there is none; skipped when that fails.
  void AggiungePun(std::string name, std::string code, double hPri, double slopeDistance,
                   double zenith, double direction);

  // Adds a decoded job, station or point, in order.
  void AggiungeDato(const TDatoConv& dato);
  void AggiungeDati(const std::vector<TDatoConv>& dati);
  // The job named after the file: the path's file name and three empty
  // labels.
  void AggiungeJobNomeFile();
  // The file's path; empty when none was given.
  std::string PathFile() const { return NomeFile ? *NomeFile : std::string(); }

  std::string* NomeFile;
  CConvCod* ConvCod;
  std::string Riga;
  int JobCorr;
  int StaCorr;
  CLibCmp& LibCmp;

 private:
  // A job with no labels when there is no current job; false when the book
  // adds none.
  bool AssicuraJob();
};
