#pragma once
// The common ground of the operations on the drawn field book: the drawing,
// the book and its display, the pick strategy and the selection protocol.

#include <qvr2cden/CObjectBuilder.h>
#include <qvr2cden/CVlaxEng.h>
#include <qvr3dtlc/LibCmp.h>
#include <qvr4dslc/CDisLibCmp.h>
#include <qvr6uglc/qvr6uglc_export.h>

// Kinds of drawn entities: the low four bits of the user type.
enum : int {
  TIPO_ENT_GRAFICA = 0,
  TIPO_ENT_STA = 1,
  TIPO_ENT_PUN = 2,
  TIPO_ENT_ORI = 3,
  TIPO_ENT_PUNTO_NOME = 10,
};

// An operation made by the host on the heap with `new`; Esegui starts it
// and it deletes itself when its operation ends (the host must not touch it
// after Esegui). The hooks act on operations of their own kind (a
// selection, or the attribute move for the label mover) and pass any other
// to CObjectBuilder.
//
// Selection protocol: Esegui stops the running command, deselects, installs
// the builder and starts a pick; the help text is `testo1` at the first
// step and `testo2` later; the right button confirms and finishes; at the
// end the work runs when confirmed, then the help text is cleared, the
// selection emptied and the default builder restored.
class QVR6UGLC_EXPORT CObjBuildLibCmp : public CObjectBuilder {
 public:
  // Takes over `strategy` (null for none).
  CObjBuildLibCmp(CVlaxEng& eng, CLibCmp& lib, CDisLibCmp& dis, CVlaxPickPriorStrat* strategy,
                  int testo1, int testo2);
  // The copy has a strategy of its own.
  CObjBuildLibCmp(const CObjBuildLibCmp& other);
  ~CObjBuildLibCmp() override;

  virtual void Esegui();

 protected:
  void OnMouseRButtonDown(CVlaxOpState* op) override;
  void operationInit(CVlaxOpState* op) override;
  void operationProgress(CVlaxOpState* op, short step) override;
  void operationEnd(CVlaxOpState* op) override;

  // True for an operation of this builder's kind.
  virtual bool Mia(CVlaxOpState* op) const;
  // Starts the engine's operation; false when it does not start.
  virtual bool Avvia();
  // The work of a confirmed operation.
  virtual void Lavora() {}
  // Clears the help text and the selection, restores the default builder
  // and deletes this object.
  void Chiudi();

  // The help text of a string id.
  void Aiuto(int id);
  // The kind of an entity.
  int TipoDi(int id) const;
  // The element of a drawn entity of that kind, found among the book's
  // living ones by its address (never followed before); null otherwise.
  CPun* PunDi(int id, int& j, int& k, int& m) const;
  CPun* PunDi(int id) const;
  CSta* StaDi(int id, int& j, int& k) const;
  COri* OriDi(int id) const;
  // Refuses, with a warning of that caption, a point of code 4, else 1,
  // else 2, else 8, else 32, else one with a duplicate: the texts in that
  // order. True for a point that may be worked on.
  static bool PuntoAccettabile(const CPun& pun, const int (&testi)[6], int caption);
  // Notifies the book of changed elements (code 1, parameter 1).
  void NotificaModifica();

  CVlaxEng& Eng;
  CLibCmp& Lib;
  CDisLibCmp& Dis;
  CVlaxPickPriorStrat* Strat;
  int Testo1, Testo2;
  bool Conferma = false;
};
