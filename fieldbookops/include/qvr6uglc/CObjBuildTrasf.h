#pragma once
// Transfer of points that exist only in the drawing into the field book:
// as orientation points, as detail points of a picked station, or as new
// stations.

#include <qvr0util/CPoint3dVector.h>
#include <qvr6uglc/CObjBuildLibCmp.h>

#include <vector>

// Collects the picked drawing points, inserts of the surveying point blocks
// ("PuntoConNome", "ST_TOPOG", "PT_TOPOG", "OR_TOPOG", "POR_TOPOG",
// "PPO_TOPOG", in any case) and named-point blocks; a transferred entity is
// deleted from the drawing unless it is a named-point block.
class QVR6UGLC_EXPORT CObjBuildTrasf : public CObjBuildLibCmp {
 public:
  CObjBuildTrasf(const CObjBuildTrasf& other) = default;
  ~CObjBuildTrasf() override;

 protected:
  CObjBuildTrasf(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, int strategy, int testo1,
                 int testo2);

  bool IsPointOrNamedPoint(int id) const;
  void RitrovaPunGrSel();
  // Deletes the entity of collected point i when it may go.
  void CancellaEnt(int index);

  // The observation from the station to the point at (x, y, z): the
  // horizontal angle, zenith and slope distance (a polar point of the
  // station); `avviso` is set when the height could not be used.
  struct TOsservazione {
    double Oriz, Zenit, Dist;
  };
  TOsservazione Osserva(double xDa, double yDa, double zDa, double hStr, double xA, double yA,
                        double zA, double anCoAz, bool& avviso) const;
  // Adds to station (j, k) a detail point observing collected point i.
  CPun* AggiungiPun(int j, int k, int i, const std::string& code, bool& avviso);
  // Adds to station (j, k) a point of that observation and place.
  CPun* NuovoPun(int j, int k, const std::string& nome, const std::string& code, double prisma,
                 const TOsservazione& o, double x, double y, double z);
  // The orientation point of collected point i.
  COri* AggiungiOri(int i);
  // The code of collected point i, or `predefinito` when it has none.
  std::string CodiceDi(int i, const char* predefinito) const;
  // Notifies the book, and warns (text, caption) when `avviso` is set.
  void Concludi(bool avviso, int testo, int caption);

  CPoint3dVector Punti;
  std::vector<int> IdPunti;
  std::vector<bool> Cancellabile;
};

// Orientation points.
class QVR6UGLC_EXPORT CObjBuildTrasfInOri : public CObjBuildTrasf {
 public:
  CObjBuildTrasfInOri(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildTrasfInOri(const CObjBuildTrasfInOri& other) = default;
  ~CObjBuildTrasfInOri() override;

 protected:
  bool entitySelect(CVlaxOpState* op, int id) override;
  void Lavora() override { Trasferisci(); }

 private:
  void Trasferisci();
};

// Detail points of a station picked first.
class QVR6UGLC_EXPORT CObjBuildTrasfInPun : public CObjBuildTrasf {
 public:
  CObjBuildTrasfInPun(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildTrasfInPun(const CObjBuildTrasfInPun& other) = default;
  ~CObjBuildTrasfInPun() override;

 protected:
  void operationInit(CVlaxOpState* op) override;
  void operationProgress(CVlaxOpState* op, short step) override;
  bool entitySelect(CVlaxOpState* op, int id) override;
  void Lavora() override { Trasferisci(); }

 private:
  void Trasferisci();

  // The station's entity: the station is looked up again at the end.
  int IdStazione = 0;
  bool StaSel = false;
  bool PuntoSel = false;
};

// New stations, in three modes: 0 stations only; 1 each also observing a
// station picked after the points (which observes each in turn); 2 each
// also an orientation point.
class QVR6UGLC_EXPORT CObjBuildTrasfInSta : public CObjBuildTrasf {
 public:
  CObjBuildTrasfInSta(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis);
  CObjBuildTrasfInSta(const CObjBuildTrasfInSta& other) = default;
  ~CObjBuildTrasfInSta() override;

 protected:
  void OnMouseRButtonDown(CVlaxOpState* op) override;
  void operationInit(CVlaxOpState* op) override;
  void operationProgress(CVlaxOpState* op, short step) override;
  void operationEnd(CVlaxOpState* op) override;
  bool entitySelect(CVlaxOpState* op, int id) override;

 private:
  void Trasferisci();

  int IdStazione = 0;
  bool StaSel = false;
  bool PuntiRaccolti = false;
  int Modo = -1;
};
