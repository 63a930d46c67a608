#pragma once
// Module, per-thread message state and the library's own module.

#include <nzk/NzkTypes.h>
#include <nzk/nzk_export.h>
#include <platform/Resource.h>
#include <platform/Window.h>

#include <string>
#include <vector>

class GWnd;

// The instance handle of a module, through which its resources are loaded.
class NZK_EXPORT GModule {
 public:
  constexpr GModule() = default;
  constexpr GModule(HINSTANCE instance) : m_hInstance(instance) {}
  void init(HINSTANCE instance) { m_hInstance = instance; }
  operator HINSTANCE() const { return m_hInstance; }

  HRSRC findResource(unsigned long id, const char* type) const;
  void* loadResource(HRSRC resource) const;
  HMENU loadMenu(unsigned long id) const;
  // Places string `id` of the module's string table in the buffer as
  // Windows-1252 bytes, cut to size - 1 and terminated; answers its length,
  // 0 when there is none. A size of 0 or less writes nothing.
  int loadString(unsigned long id, char* buffer, int size) const;
  // The text, empty when there is none.
  std::string loadString(unsigned long id) const;

 private:
  HINSTANCE m_hInstance = nullptr;
};

// The message state of one user-interface thread: the message being
// dispatched and the temporary window wrappers made while dispatching it.
class NZK_EXPORT GThread {
 public:
  GThread();
  ~GThread();  // deletes every temporary wrapper still listed
  GThread(const GThread&) = delete;
  GThread& operator=(const GThread&) = delete;

  const MSG& currentMessage() const { return m_msg; }

 private:
  friend class GWnd;
  friend class GPropertyPage;
  friend platform::LRESULT NzkCallWndProc(GWnd*, platform::HWND, platform::UINT, platform::WPARAM,
                                          platform::LPARAM);
  void add(GWnd* wrapper);
  long createMemento() const;
  void setMemento(long memento);
  void deleteList(int from);

  MSG m_msg;
  std::vector<GWnd*> m_wrappers;
};

// A new thread state (null when memory fails), and its release (null is ignored).
NZK_EXPORT GThread* createThread();
NZK_EXPORT void destroyThread(GThread* thread);

// A copy of the text in a new array of its length + 1; the caller deletes it.
NZK_EXPORT char* strnewdup(const char* text);

// The library's own module; the entry function fills it.
extern NZK_EXPORT GModule nzkModule;

// The library's entry: stores the instance in nzkModule for every reason and
// answers TRUE. The library calls it itself when it loads and unloads.
NZK_EXPORT platform::BOOL nzkLibraryEntry(HINSTANCE instance, platform::DWORD reason, void*);

enum : platform::DWORD {
  DLL_PROCESS_DETACH = 0,
  DLL_PROCESS_ATTACH = 1,
  DLL_THREAD_ATTACH = 2,
  DLL_THREAD_DETACH = 3
};
