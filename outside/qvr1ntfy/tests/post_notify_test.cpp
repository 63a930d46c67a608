// Tests of posted notifications: batches, order and targets that have gone.

#include <gtest/gtest.h>
#include <qvr1ntfy/QVRNotify.h>

#include <memory>
#include <vector>

namespace {

// Checks when and in what order posted notifications arrive, using a recorder that logs code,
// parameter and payload value and can post again from inside its handler. A count of live payloads
// shows whether each one was freed, by the receiver or by the destructor of its target. The queue
// is shared by the whole process, so each test ends by emptying it.
int g_payloads = 0;

class Payload : public QVRNotifyObject::CNotifyData {
 public:
  explicit Payload(int v) : value(v) { ++g_payloads; }
  ~Payload() override { --g_payloads; }
  int value;
};

// Records (code, param, payload value or -1).
class Recorder : public QVRNotifyTarget {
 public:
  std::vector<std::vector<long>> calls;
  // Posts this code to itself while handling code 9.
  int postOnNine = 0;
  bool OnNotify(QVRNotifySource*, int code, long param, CNotifyData* data) override {
    auto* p = dynamic_cast<Payload*>(data);
    calls.push_back({code, param, p ? p->value : -1});
    FreeNotifyData(data);
    // The new entry goes to the back of the queue, behind those already waiting.
    if (code == 9 && postOnNine) PostNotify(postOnNine, 0, nullptr);
    return true;
  }
};

using Calls = std::vector<std::vector<long>>;

class PostNotifyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The test's local targets are gone by now and their destructors have removed their entries,
    // so a count above 0 means a leak.
    QVRNotifyTarget::DeliverPosted();
    EXPECT_EQ(g_payloads, 0);
  }
};

TEST_F(PostNotifyTest, PostedInBatchArriveAtOutermostEndBeforeItsClose) {
  Recorder r;
  r.BeginNotify();
  r.PostNotify(5, 1, new Payload(11));
  r.BeginNotify();
  r.PostNotify(6, 2, nullptr);
  r.EndNotify(false);  // inner end delivers nothing
  // A direct Notify does not wait: code 4 arrives before 5 and 6, which were posted earlier.
  r.Notify(4, 3, nullptr);
  r.EndNotify(true);
  EXPECT_EQ(
      r.calls,
      (Calls{
          {-2, 0, -1}, {-2, 0, -1}, {-1, 0, -1}, {4, 3, -1}, {5, 1, 11}, {6, 2, -1}, {-1, 1, -1}}));
  EXPECT_EQ(QVRNotifyTarget::PostedCount(), 0);
}

TEST_F(PostNotifyTest, OutsideABatchEachArrivesAsABatchOfOne) {
  Recorder r;
  EXPECT_TRUE(r.Notify(1, 0, nullptr));
  r.PostNotify(2, 7, new Payload(3));
  // The three calls are the -2, 1 and -1 of the direct Notify.
  EXPECT_EQ(r.calls.size(), 3u);  // posted waits for the pump
  EXPECT_EQ(QVRNotifyTarget::DeliverPosted(), 1);
  EXPECT_EQ(r.calls,
            (Calls{{-2, 0, -1}, {1, 0, -1}, {-1, 1, -1}, {-2, 0, -1}, {2, 7, 3}, {-1, 1, -1}}));
}

TEST_F(PostNotifyTest, PostedWhileDeliveringArriveInTheSameBatchInOrder) {
  Recorder r;
  r.postOnNine = 8;
  r.PostNotify(9, 0, nullptr);
  r.PostNotify(10, 0, nullptr);
  QVRNotifyTarget::DeliverPosted();
  // Code 9 opens the batch and queues 8 behind 10; the closing EndNotify then brings 10 and 8
  // before its -1.
  EXPECT_EQ(r.calls, (Calls{{-2, 0, -1}, {9, 0, -1}, {10, 0, -1}, {8, 0, -1}, {-1, 1, -1}}));
}

TEST_F(PostNotifyTest, PayloadOfAGoneTargetIsFreedAndOthersStillArrive) {
  Recorder kept;
  {
    auto gone = std::make_unique<Recorder>();
    gone->PostNotify(1, 0, new Payload(1));
    kept.PostNotify(2, 0, new Payload(2));
    EXPECT_EQ(g_payloads, 2);
  }
  EXPECT_EQ(g_payloads, 1);
  EXPECT_EQ(QVRNotifyTarget::DeliverPosted(), 1);
  // Index 0 holds the -2 that opens the batch.
  EXPECT_EQ(kept.calls[1], (std::vector<long>{2, 0, 2}));
}

}  // namespace
