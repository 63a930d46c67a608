#pragma once
// What the window tests share: a fixture that runs each test on its own
// thread with scripted dialogs, and a top-level window of the library's own
// class, 300 x 200 pixels, whose setupWindow creates the control objects
// made with it as parent.

#include <gtest/gtest.h>
#include <nzk/GModule.h>
#include <nzk/GWnd.h>
#include <platform/ScriptedUser.h>
#include <platform/Window.h>

#include <string>

// A thread of the library for the test; a platform failure fails the test,
// and every dialog the test expected must have been shown.
class ScriptedUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clearExpectedDialogs();
    platform::setFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    thread = createThread();
  }
  void TearDown() override {
    EXPECT_EQ(platform::pendingExpectedDialogs(), 0);
    platform::setFailureHandler({});
    destroyThread(thread);
  }
  GThread* thread = nullptr;
};

class TestFrame : public GWnd {
 public:
  TestFrame(GModule* ownerModule, GThread* threadState)
      : GWnd(static_cast<GWnd*>(nullptr), ownerModule, threadState) {
    attrs->style = platform::WS_POPUP;
    attrs->x = attrs->y = 0;
    attrs->width = 300;
    attrs->height = 200;
  }
};
