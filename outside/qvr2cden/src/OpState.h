#pragma once
// The state of a running interactive operation, owned by its engine.

class CObjectBuilder;
class CVlaxPickPriorStrat;

class CVlaxOpState {
 public:
  enum class TKind { Selezione, SpostaAttributo };

  CVlaxOpState(CObjectBuilder& b, CVlaxPickPriorStrat* s, TKind k)
      : builder(&b), strategy(s), kind(k) {}

  CObjectBuilder* builder;
  CVlaxPickPriorStrat* strategy;  // the operation's own
  TKind kind;
  short accepted = 0;
  bool multiSelect = true;
  bool noUndo = false;
  bool finishAsked = false;
  bool ending = false;
};
