// Tests of engine operations: picks, selection, ending, attribute drags.

#include <gtest/gtest.h>
#include <qvr2cden/CObjectBuilder.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A builder on the heap that writes its hooks to a log and deletes itself
// when its operation ends. `progress` runs inside operationProgress.
class Prova : public CObjectBuilder {
 public:
  Prova(CVlaxEng& eng, std::vector<std::string>& log) : CObjectBuilder(eng), log_(log) {}
  ~Prova() override { log_.push_back("deleted"); }

  void operationInit(CVlaxOpState* op) override {
    log_.push_back(CVlaxOperation(op).IsOperationSelection() ? "init selection" : "init move");
    // Read when the operation starts, so a test has to set `multi` before it calls `SelectAnEnt`.
    if (!multi) CVlaxOperation(op).allowMultiSelect(false);
  }
  void operationProgress(CVlaxOpState* op, short step) override {
    log_.push_back("progress " + std::to_string(step));
    if (progress) progress(op);
  }
  // The engine must let go of this builder before it is deleted, or it would keep a dangling
  // pointer. After `delete this` no member may be touched, so it comes last.
  void operationEnd(CVlaxOpState*) override {
    log_.push_back("end");
    GetEng().RestoreDefaultOB();
    delete this;
  }
  bool entitySelect(CVlaxOpState*, int id) override {
    // Logged before the decision, so refused entities show up in the log too.
    log_.push_back("select " + std::to_string(id));
    return accetta(id);
  }
  void setHelpText(const char* text) override {
    log_.push_back(std::string("help ") + text);
    // The base class passes the text on to the engine's screen log, which one test compares.
    CObjectBuilder::setHelpText(text);
  }

  std::function<void(CVlaxOpState*)> progress;
  std::function<bool(int)> accetta = [](int) { return true; };
  bool multi = true;

 private:
  std::vector<std::string>& log_;
};

class Operazioni : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      ids.push_back(eng.CreatePoint(eng.GetLayer0(), eng.GetLineTypeContinuous(), 1, i, 0, 0));
      eng.AddEntToList(ids.back());
    }
  }
  // Installs a new builder and starts a selection.
  Prova* Selezione() {
    // On the heap because the builder deletes itself; the returned pointer is good only until the
    // operation ends. Any running operation is stopped before the new builder goes in, and the
    // selection is cleared so that each test starts from none.
    auto* p = new Prova(eng, log);
    eng.StopExecuteCommand();
    eng.DeselectAllEnt();
    eng.SetNewOB(p);
    return p;
  }
  std::vector<int> Selezionate() const {
    std::vector<int> v;
    CVlaxEntIterator it(eng, false);
    for (int id = *(it++); id != 0; id = *(it++)) v.push_back(id);
    return v;
  }

  // Must stay declared before `eng`. Members are destroyed in reverse order, and an engine that
  // goes with an operation running still makes the builder write to this log.
  std::vector<std::string> log;
  CVlaxEng eng;
  CVlaxEventDriver driver{eng};
  std::vector<int> ids;
};

TEST_F(Operazioni, PicksJoinTheSelectionAndCountTheSteps) {
  Prova* p = Selezione();
  p->accetta = [this](int id) { return id != ids[1]; };
  ASSERT_TRUE(eng.SelectAnEnt(nullptr));
  driver.pick(ids[2]);
  driver.pick(ids[1]);
  driver.pick(ids[0]);
  EXPECT_EQ(Selezionate(), (std::vector<int>{ids[2], ids[0]})) << "pick order, refusals left out";
  EXPECT_FALSE(driver.pick(999999)) << "not an entity of the drawing";
  // The step is the number of accepted entities plus one. The refused pick still reports progress
  // but repeats step 2, and the unknown id leaves no trace.
  const std::vector<std::string> attesi{
      "init selection", "select " + std::to_string(ids[2]),
      "progress 2",     "select " + std::to_string(ids[1]),
      "progress 2",     "select " + std::to_string(ids[0]),
      "progress 3",
  };
  EXPECT_EQ(log, attesi);
  driver.escape();
}

TEST_F(Operazioni, WithoutMultiSelectAPickReplacesTheSelection) {
  Prova* p = Selezione();
  p->multi = false;
  eng.SelectAnEnt(nullptr);
  driver.pick(ids[0]);
  driver.pick(ids[1]);
  EXPECT_EQ(Selezionate(), std::vector<int>{ids[1]});
  driver.escape();
}

TEST_F(Operazioni, FinishEndsTheOperationOnceTheAskingHookReturned) {
  Prova* p = Selezione();
  // `finish` only asks for the end. The builder, and with it this very function object, must
  // outlive the hook, which the help text set afterwards shows.
  p->progress = [p](CVlaxOpState* op) {
    CVlaxOperation(op).finish();
    p->setHelpText("ancora");
  };
  eng.SelectAnEnt(nullptr);
  driver.pick(ids[0]);
  const std::vector<std::string> attesi{
      "init selection", "select " + std::to_string(ids[0]), "progress 2", "help ancora", "end",
      "deleted"};
  EXPECT_EQ(log, attesi);
  EXPECT_EQ(eng.GetScreenLog(), std::vector<std::string>{"help ancora"});
  EXPECT_FALSE(eng.IsOperationRunning());
  // The builder is gone by now, so `p` must not be used from here on.
  EXPECT_EQ(eng.GetCurrentOB(), nullptr);
  EXPECT_FALSE(driver.pick(ids[1])) << "no operation, nothing happens";
  EXPECT_FALSE(driver.rightButton());
  EXPECT_FALSE(driver.escape());
}

TEST_F(Operazioni, EveryWayOfEndingCallsOperationEndOnce) {
  const std::vector<std::pair<const char*, std::function<void()>>> modi{
      {"base right button", [this] { driver.rightButton(); }},
      {"escape", [this] { driver.escape(); }},
      {"StopExecuteCommand mid-selection", [this] { eng.StopExecuteCommand(); }},
  };
  for (const auto& [nome, termina] : modi) {
    log.clear();
    // Each way of ending needs a fresh builder, since the one before has deleted itself.
    Selezione();
    eng.SelectAnEnt(nullptr);
    driver.pick(ids[0]);
    termina();
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1) << nome;
    EXPECT_EQ(log.back(), "deleted") << nome;
    EXPECT_FALSE(eng.IsOperationRunning()) << nome;
    EXPECT_FALSE(driver.pick(ids[1])) << nome;
  }
}

TEST_F(Operazioni, TheEngineEndsARunningOperationWhenItGoes) {
  // Lives outside the inner scope because the engine's destructor still causes entries to be
  // written.
  std::vector<std::string> l;
  {
    CVlaxEng e;
    auto* p = new Prova(e, l);
    e.SetNewOB(p);
    e.SelectAnEnt(nullptr);
  }
  EXPECT_EQ(l, (std::vector<std::string>{"init selection", "end", "deleted"}));
}

TEST_F(Operazioni, AttributeDragMovesTheAttributeInTheDrawing) {
  const int ins = CBloccoPuntoConNome(eng).CreaInserimentoBlocco(
      eng.GetLayer0(), eng.GetLineTypeByLayer(), 256, 10, 20, 0, "P1", 1.0);
  eng.AddEntToList(ins);
  double x0, y0, z0, x1, y1, z1;
  std::string testo;
  ASSERT_TRUE(eng.GetValAttrib(eng.GetAttribNo(ins, 0), x0, y0, z0, testo));

  Selezione();
  ASSERT_TRUE(eng.ModifyMoveAttrib());
  // Refused without calling `entitySelect`, as the log compared below has no line for it.
  EXPECT_FALSE(driver.pick(ins)) << "a drag, not a pick";
  ASSERT_TRUE(driver.moveAttribute(ins, 0, 2, -1));
  // One drag completes the operation: "end" follows without a right button or escape.
  const std::vector<std::string> attesi{"init move", "select " + std::to_string(ins), "progress 2",
                                        "end", "deleted"};
  EXPECT_EQ(log, attesi);
  ASSERT_TRUE(eng.GetValAttrib(eng.GetAttribNo(ins, 0), x1, y1, z1, testo));
  // The drag is given as an offset, so the difference from the old position is compared, not the
  // position itself.
  EXPECT_DOUBLE_EQ(x1 - x0, 2.0);
  EXPECT_DOUBLE_EQ(y1 - y0, -1.0);
  EXPECT_EQ(testo, "P1");
}

}  // namespace
