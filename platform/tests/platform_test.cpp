// Tests of message boxes, beeps, paths and the wait cursor.

#include <gtest/gtest.h>
#include <platform/MessageBox.h>
#include <platform/Path.h>

namespace {

// Checks the small user-interface services and the path conversion, mostly through the logs and
// counters they keep. These records are shared by the whole program, so a test clears its own
// before use. Without a responder the yes/no box here answers IDYES; a responder decides the
// answer instead, and an empty one removes it again.
TEST(MessageBoxStandIn, RecordsAndAnswersFromResponder) {
  platform::clearMessageBoxLog();
  EXPECT_EQ(platform::MessageBox(nullptr, "Sovrascrivere ?", "CALCOLO VOLUME",
                                 platform::MB_YESNO | platform::MB_ICONQUESTION),
            platform::IDYES);
  platform::setMessageBoxResponder([](const platform::MessageBoxCall&) { return platform::IDNO; });
  EXPECT_EQ(platform::MessageBox(nullptr, "x", "y", platform::MB_YESNO), platform::IDNO);
  platform::setMessageBoxResponder({});
  auto log = platform::messageBoxLog();
  // Both calls are logged, the one answered by default and the one answered by the responder.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].caption, "CALCOLO VOLUME");
  EXPECT_EQ(log[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
  platform::clearMessageBoxLog();
  EXPECT_TRUE(platform::messageBoxLog().empty());
}

TEST(MessageBoxStandIn, RecordsBeeps) {
  platform::clearBeepLog();
  platform::MessageBeep(platform::MB_ICONEXCLAMATION);
  ASSERT_EQ(platform::beepLog().size(), 1u);
  EXPECT_EQ(platform::beepLog()[0], platform::MB_ICONEXCLAMATION);
  platform::clearBeepLog();
  EXPECT_TRUE(platform::beepLog().empty());
}

TEST(PathStandIn, TurnsBackslashesIntoSlashes) {
  EXPECT_EQ(platform::nativePath("rpt\\Text.jxt"), "rpt/Text.jxt");
  // A path that already uses slashes comes back unchanged.
  EXPECT_EQ(platform::nativePath("a/b"), "a/b");
}

}  // namespace

#include <platform/Cursor.h>

namespace {

TEST(CursorStandIn, WaitCursorAndBack) {
  platform::clearWaitCursorCount();
  // SetCursor returns the cursor it replaces, and the caller needs that handle to put it back.
  const platform::HCURSOR before = platform::currentCursor();
  const platform::HCURSOR old =
      platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_WAIT));
  EXPECT_EQ(old, before);
  // Loading the same ID again gives an equal handle, so cursors can be compared directly.
  EXPECT_EQ(platform::currentCursor(), platform::LoadCursor(nullptr, platform::IDC_WAIT));
  platform::SetCursor(old);
  EXPECT_EQ(platform::currentCursor(), before);
  // Only setting the wait cursor counts; loading it twice and restoring the old one add nothing.
  EXPECT_EQ(platform::waitCursorCount(), 1);
  EXPECT_EQ(platform::LoadCursor(nullptr, 1), nullptr);
}

}  // namespace
