#pragma once
// A job of the field book: a group of stations with its labels and
// elaboration code.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>
#include <string>
#include <vector>

class CSta;

// A job. It owns its stations; the book creates and deletes them (CLibCmp).
// Not copyable: its stations belong to it alone.
class QVR3DTLC_EXPORT CJob : public QVRNotifySource {
 public:
  // CdElab 0, Flag false, no stations, four empty labels.
  CJob();
  CJob(const CJob&) = delete;
  CJob& operator=(const CJob&) = delete;
  // Deletes its stations, from the first to the last.
  ~CJob() override;

  void SetLabels(const std::string& l1, const std::string& l2, const std::string& l3,
                 const std::string& l4);
  void GetLabels(std::string& l1, std::string& l2, std::string& l3, std::string& l4) const;

  bool IsCdElabValid() const { return (CdElab & 1) != 0; }
  // Equal first labels.
  bool operator==(const CJob& other) const { return Label1 == other.Label1; }

  // Elaboration code: bit 0 set when the job's results are valid (0, 1 2D, 3 3D).
  int16_t CdElab;

 private:
  friend class CLibCmp;

  bool Flag;  // kept and stored only
  std::vector<CSta*> ArSta;
  std::string Label1, Label2, Label3, Label4;
};
