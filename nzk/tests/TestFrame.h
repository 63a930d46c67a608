#pragma once
// A top-level window of the library's own class for tests: its setupWindow
// creates the control objects made with it as parent.

#include <nzk/GWnd.h>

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
