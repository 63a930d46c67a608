#pragma once
// Window classes and parent windows of the platform tests.

#include <platform/Window.h>

namespace testwin {

// Registers a class of the module once, however many tests ask for it.
inline bool registerClassOnce(platform::HINSTANCE instance, const char* name,
                              platform::WNDPROC proc) {
  if (platform::GetClassInfoExA(instance, name, nullptr)) return true;
  platform::WNDCLASSEXA wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  return platform::RegisterClassExA(&wc) != 0;
}

// A visible 300 by 200 popup of a class registered with registerClassOnce.
inline platform::HWND makeParent(platform::HINSTANCE instance, const char* name,
                                 platform::WNDPROC proc) {
  registerClassOnce(instance, name, proc);
  return platform::CreateWindowExA(0, name, "", platform::WS_POPUP | platform::WS_VISIBLE, 0, 0,
                                   300, 200, nullptr, nullptr, instance, nullptr);
}

}  // namespace testwin
