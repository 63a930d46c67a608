// The "scrollbar" control and the scroll-info calls on its SB_CTL bar.

#include <platform/Controls.h>

#include <algorithm>

#include "WindowInternal.h"

namespace platform {
namespace {

// Keeps the range, page and position of a scroll bar per control window and answers the two
// messages that set and read them. SetScrollInfo and GetScrollInfo turn a call into such a
// message, and scrollBarProc applies it to the state found through controlData. A set stores the
// masked fields in the order range, page, position and then clamps, so the position handed back
// may differ from the one asked for.
struct ScrollState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int track = 0;
};

void clampPosition(ScrollState& s) {
  const int top = s.max - std::max(static_cast<int>(s.page) - 1, 0);
  // With min 0, max 100 and page 10, top is 91, the last position that still shows a full page.
  // The inner max keeps the upper bound from falling below min, which std::clamp requires.
  s.pos = std::clamp(s.pos, s.min, std::max(s.min, top));
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (bar != SB_CTL || !info) return 0;
  return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                       reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (bar != SB_CTL || !info) return FALSE;
  return static_cast<BOOL>(
      SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

namespace detail {

LRESULT scrollBarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(l);
      auto s = controlData<ScrollState>(h);
      if (!info || !s) return 0;
      if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = std::max(info->nMin, info->nMax);
      }
      // The range is stored first because the page is limited to its size: 0 to 100 allows at most
      // 101.
      if (info->fMask & SIF_PAGE)
        s->page = std::min(info->nPage, static_cast<UINT>(s->max - s->min + 1));
      if (info->fMask & SIF_POS) s->pos = info->nPos;
      clampPosition(*s);
      if (w) InvalidateRect(h, nullptr, TRUE);
      return s->pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(l);
      auto s = controlData<ScrollState>(h);
      if (!info || !s) return FALSE;
      if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
      }
      if (info->fMask & SIF_PAGE) info->nPage = s->page;
      if (info->fMask & SIF_POS) info->nPos = s->pos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->track;
      return TRUE;
    }
    default:
      return DefWindowProcA(h, m, w, l);
  }
}

}  // namespace detail
}  // namespace platform
