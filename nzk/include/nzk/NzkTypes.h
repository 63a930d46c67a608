#pragma once
// The Win32 names that the library's interface uses, from the platform layer.

#include <platform/Types.h>

using platform::BOOL;
using platform::COLORREF;
using platform::DWORD;
using platform::HBITMAP;
using platform::HBRUSH;
using platform::HCURSOR;
using platform::HDC;
using platform::HFONT;
using platform::HICON;
using platform::HINSTANCE;
using platform::HMENU;
using platform::HPALETTE;
using platform::HPEN;
using platform::HRSRC;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::MSG;
using platform::POINT;
using platform::POINTS;
using platform::RECT;
using platform::UINT;
using platform::WPARAM;
