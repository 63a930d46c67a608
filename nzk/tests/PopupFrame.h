#pragma once
// A top-level window object of 300 x 200 pixels for tests of child windows.

#include <nzk/GWnd.h>

class PopupFrame : public GWnd {
 public:
  PopupFrame(GModule* module, GThread* thread) : GWnd(static_cast<GWnd*>(nullptr), module, thread) {
    attrs->style = platform::WS_POPUP;
    attrs->x = attrs->y = 0;
    attrs->width = 300;
    attrs->height = 200;
  }
};
