// Tests of notification sources: payload ownership, copies and targets.

#include <gtest/gtest.h>
#include <qvr1ntfy/QVRNotify.h>

namespace {

// Counts live payloads in their constructor and destructor, so a test sees a leak as a count above
// 0. The recording target notes what arrives and frees the payload, as a receiver must. The tests
// send through a source with and without a target, then check what copying and assigning do to the
// target.
int g_alive = 0;

class CountedData : public QVRNotifyObject::CNotifyData {
 public:
  explicit CountedData(int v) : value(v) { ++g_alive; }
  ~CountedData() override { --g_alive; }
  int value;
};

class RecordingTarget : public QVRNotifyTarget {
 public:
  bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) override {
    lastSource = source;
    lastCode = code;
    lastParam = param;
    auto* counted = dynamic_cast<CountedData*>(data);
    // Read before the free below; -1 stands for no payload or one of another type.
    lastValue = counted ? counted->value : -1;
    FreeNotifyData(data);
    return true;
  }
  QVRNotifySource* lastSource = nullptr;
  int lastCode = 0;
  long lastParam = 0;
  int lastValue = 0;
};

TEST(NotifySource, PayloadWithoutTargetIsFreed) {
  QVRNotifySource source;
  EXPECT_FALSE(source.Notify(7, 1, new CountedData(3)));
  EXPECT_EQ(g_alive, 0);
  // A null payload must pass the path without a target too.
  EXPECT_FALSE(source.Notify(1, 1, nullptr));
}

TEST(NotifySource, TargetReceivesAndOwnsPayload) {
  QVRNotifySource source;
  RecordingTarget target;
  source.SetNotifyTarget(&target);
  EXPECT_TRUE(source.Notify(7, 1, new CountedData(104)));
  EXPECT_EQ(target.lastSource, &source);
  EXPECT_EQ(target.lastCode, 7);
  EXPECT_EQ(target.lastParam, 1);
  EXPECT_EQ(target.lastValue, 104);
  EXPECT_EQ(g_alive, 0);
}

TEST(NotifySource, CopyStartsWithoutTargetAndAssignmentKeepsOwn) {
  QVRNotifySource source;
  RecordingTarget target;
  source.SetNotifyTarget(&target);
  QVRNotifySource copy(source);
  EXPECT_EQ(copy.GetNotifyTarget(), nullptr);
  QVRNotifySource other;
  // The assigned source has no target, so copying that member would show as null below.
  source = other;
  EXPECT_EQ(source.GetNotifyTarget(), &target);
}

}  // namespace
