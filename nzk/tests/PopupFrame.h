#pragma once
// A top-level window object of 300 x 200 pixels for tests of child windows.

#include <nzk/GWnd.h>

class PopupFrame : public GWnd {
 public:
  PopupFrame(GModule* ownerModule, GThread* threadState)
      : GWnd(static_cast<GWnd*>(nullptr), ownerModule, threadState) {
    attrs->style = platform::WS_POPUP;
    attrs->x = attrs->y = 0;
    attrs->width = 300;
    attrs->height = 200;
  }
};
