// Tests of nested notification batches.

#include <gtest/gtest.h>
#include <qvr1ntfy/QVRNotify.h>

#include <vector>

namespace {

// Records the code and parameter of every call to check that each nested level sends its own -2
// and -1, and that a Notify inside an open batch arrives without a further pair around it.
class Recorder : public QVRNotifyTarget {
 public:
  std::vector<std::pair<int, long>> calls;
  bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) override {
    EXPECT_EQ(source, nullptr);
    calls.emplace_back(code, param);
    FreeNotifyData(data);
    return true;
  }
};

TEST(NotifyTarget, NestedBatchesArriveAsTheirBrackets) {
  Recorder r;
  r.BeginNotify();
  r.BeginNotify();
  EXPECT_TRUE(r.Notify(1, 4, nullptr));
  r.EndNotify(false);
  r.EndNotify(true);
  EXPECT_EQ(r.calls,
            (std::vector<std::pair<int, long>>{{-2, 0}, {-2, 0}, {1, 4}, {-1, 0}, {-1, 1}}));
}

}  // namespace
