#pragma once
// Command targets and message maps. A class lists the messages it handles in
// a static table of entries; each table chains to its base class's, so a
// derived class handles what it lists and inherits the rest.
//
// An entry names a message (or a command, a notification, a message
// reflected from a child, a registered message), a range of ids, a signature
// code and a member function. The typed helpers below (nzkMessage,
// nzkCommand, nzkNotify, nzkReflected, nzkRegistered) check at compile time
// that the handler's type is the one of its signature code; dispatch casts
// the stored pointer back to exactly that type.

#include <nzk/NzkTypes.h>
#include <nzk/nzk_export.h>
#include <platform/Window.h>

#include <type_traits>

using platform::CREATESTRUCTA;
using platform::DRAWITEMSTRUCT;
using platform::NMHDR;

class GCmdTarget;
class GWnd;
class GDC;

// The stored form of every handler.
using NZK_PMSG = void (GCmdTarget::*)();

struct NZK_MSGMAP_ENTRY {
  UINT message;  // WM_COMMAND, WM_NOTIFY, 0xBC00 + message when reflected, 0xC000 registered
  UINT code;     // notification code (low 16 bits for WM_NOTIFY), 0 for window messages
  UINT id;       // inclusive range of command or control ids
  UINT lastId;
  UINT sig;                // signature code; 0 ends the array
  const UINT* registered;  // the number of a registered message, else null
  NZK_PMSG handler;
};

struct NZK_MSGMAP {
  const NZK_MSGMAP* (*getBaseMap)();  // null at the root
  const NZK_MSGMAP_ENTRY* entries;
};

struct NZK_NOTIFY {
  LRESULT* result;
  NMHDR* header;
};

// Message numbers of reflected and registered messages.
enum : UINT {
  NZK_REFLECT_BASE = 0xBC00,
  NZK_REGISTERED_MESSAGE = 0xC000,
};

// The handler type of each signature code, as a member of GCmdTarget.
template <UINT Sig>
struct NzkSigType;
#define NZK_SIG(n, ...)       \
  template <>                 \
  struct NzkSigType<n> {      \
    using type = __VA_ARGS__; \
  }
NZK_SIG(1, int (GCmdTarget::*)(GDC&));
NZK_SIG(2, LRESULT (GCmdTarget::*)(WPARAM));
NZK_SIG(3, int (GCmdTarget::*)(GWnd*, int, UINT));
NZK_SIG(6, int (GCmdTarget::*)(UINT, GWnd*, UINT));
NZK_SIG(7, int (GCmdTarget::*)(UINT, UINT));
NZK_SIG(8, int (GCmdTarget::*)(GWnd*, int, UINT));
NZK_SIG(9, int (GCmdTarget::*)(CREATESTRUCTA*));
NZK_SIG(10, LRESULT (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(12, void (GCmdTarget::*)());
NZK_SIG(13, void (GCmdTarget::*)(WPARAM));
NZK_SIG(14, void (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(15, void (GCmdTarget::*)(int, int));
NZK_SIG(16, void (GCmdTarget::*)(UINT, UINT, UINT));
NZK_SIG(17, void (GCmdTarget::*)(UINT, int, int));
NZK_SIG(18, void (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(20, void (GCmdTarget::*)(GDC&));
NZK_SIG(23, void (GCmdTarget::*)(GWnd*));
NZK_SIG(24, void (GCmdTarget::*)(GWnd*, UINT, UINT));
NZK_SIG(25, void (GCmdTarget::*)(GWnd*, POINTS));
NZK_SIG(26, void (GCmdTarget::*)(GWnd*, LPARAM));
NZK_SIG(27, void (GCmdTarget::*)(WPARAM, GWnd*));
NZK_SIG(28, void (GCmdTarget::*)(UINT, GWnd*, int));
NZK_SIG(29, void (GCmdTarget::*)(int, int, GWnd*));
NZK_SIG(30, void (GCmdTarget::*)(int, int));
NZK_SIG(31, void (GCmdTarget::*)(DRAWITEMSTRUCT*));
NZK_SIG(32, void (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(33, LRESULT (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(34, LRESULT (GCmdTarget::*)(LPARAM));
NZK_SIG(35, UINT (GCmdTarget::*)());
NZK_SIG(36, void (GCmdTarget::*)(LPARAM));
NZK_SIG(37, void (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(38, void (GCmdTarget::*)(NMHDR*, LRESULT*));
NZK_SIG(39, int (GCmdTarget::*)(NMHDR*, LRESULT*));
NZK_SIG(40, void (GCmdTarget::*)(UINT, NMHDR*, LRESULT*));
NZK_SIG(41, int (GCmdTarget::*)(UINT, NMHDR*, LRESULT*));
NZK_SIG(42, LRESULT (GCmdTarget::*)(LPARAM));
NZK_SIG(43, void (GCmdTarget::*)(WPARAM, LPARAM));
NZK_SIG(44, void (GCmdTarget::*)(GWnd*));
NZK_SIG(45, void (GCmdTarget::*)(UINT, POINTS));
NZK_SIG(46, int (GCmdTarget::*)(UINT, UINT, POINTS));
NZK_SIG(47, void (GCmdTarget::*)(WPARAM, LPARAM));
#undef NZK_SIG

// The stored handler as the exact type of its signature code.
template <UINT Sig>
typename NzkSigType<Sig>::type nzkHandlerAs(NZK_PMSG handler) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
  return reinterpret_cast<typename NzkSigType<Sig>::type>(handler);
#pragma GCC diagnostic pop
}

// An entry of any kind; the handler must have exactly the type of `Sig`.
template <UINT Sig, class T, class R, class... A>
NZK_MSGMAP_ENTRY nzkEntry(UINT message, UINT code, UINT id, UINT lastId, R (T::*handler)(A...)) {
  static_assert(std::is_base_of_v<GCmdTarget, T>, "a handler is a member of a command target");
  using Exact = typename NzkSigType<Sig>::type;
  static_assert(std::is_same_v<R (GCmdTarget::*)(A...), Exact>,
                "the handler does not fit its signature code");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
  return {message,
          code,
          id,
          lastId,
          Sig,
          nullptr,
          reinterpret_cast<NZK_PMSG>(static_cast<Exact>(handler))};
#pragma GCC diagnostic pop
}

// A window message.
template <UINT Sig, class H>
NZK_MSGMAP_ENTRY nzkMessage(UINT message, H handler) {
  return nzkEntry<Sig>(message, 0, 0, 0, handler);
}
// A command (WM_COMMAND) with a notification code (0 for menus and buttons'
// clicks) and an id range.
template <UINT Sig, class H>
NZK_MSGMAP_ENTRY nzkCommand(UINT code, UINT id, UINT lastId, H handler) {
  return nzkEntry<Sig>(platform::WM_COMMAND, code, id, lastId, handler);
}
// A notification (WM_NOTIFY); only the code's low 16 bits are kept.
template <UINT Sig, class H>
NZK_MSGMAP_ENTRY nzkNotify(int code, UINT id, UINT lastId, H handler) {
  return nzkEntry<Sig>(platform::WM_NOTIFY, static_cast<UINT>(code) & 0xFFFF, id, lastId, handler);
}
// A message reflected back to the child that caused it (WM_COMMAND with its
// notification code, WM_NOTIFY, owner-draw and scroll messages).
template <UINT Sig, class H>
NZK_MSGMAP_ENTRY nzkReflected(UINT message, int code, H handler) {
  const UINT c =
      message == platform::WM_NOTIFY ? static_cast<UINT>(code) & 0xFFFF : static_cast<UINT>(code);
  return nzkEntry<Sig>(NZK_REFLECT_BASE + message, c, 0, 0, handler);
}
// A registered message whose number is held in *number; the handler gets
// (W, L) and answers the message result.
template <class H>
NZK_MSGMAP_ENTRY nzkRegistered(const UINT* number, H handler) {
  NZK_MSGMAP_ENTRY e = nzkEntry<33>(NZK_REGISTERED_MESSAGE, 0, 0, 0, handler);
  e.registered = number;
  return e;
}
// The entry that ends every array.
inline NZK_MSGMAP_ENTRY nzkEnd() { return {0, 0, 0, 0, 0, nullptr, nullptr}; }

// Declares the four map members of a class (inside its body).
#define NZK_DECLARE_MESSAGE_MAP()                   \
 public:                                            \
  static const NZK_MSGMAP messageMap;               \
  static const NZK_MSGMAP_ENTRY _messageEntries[];  \
                                                    \
 protected:                                         \
  static const NZK_MSGMAP* _GetBaseMessageMap();    \
  const NZK_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

// Defines them (in one source file); the entries follow, then
// NZK_END_MESSAGE_MAP();
#define NZK_BEGIN_MESSAGE_MAP(Class, Base)                                                       \
  const NZK_MSGMAP* Class::_GetBaseMessageMap() { return &Base::messageMap; }                    \
  const NZK_MSGMAP* Class::GetMessageMap() const { return &Class::messageMap; }                  \
  const NZK_MSGMAP Class::messageMap = {&Class::_GetBaseMessageMap, &Class::_messageEntries[0]}; \
  const NZK_MSGMAP_ENTRY Class::_messageEntries[] = {
#define NZK_END_MESSAGE_MAP() \
  nzkEnd()                    \
  }

// The first entry of the array that matches (message, code) and holds the
// id in its range; null when none does.
NZK_EXPORT const NZK_MSGMAP_ENTRY* findMessageEntry(const NZK_MSGMAP_ENTRY* entries, UINT message,
                                                    UINT code, UINT id);
// Calls a command handler by its signature code and answers what OnCmdMsg
// answers for it (0 for a code that commands do not use).
NZK_EXPORT int dispatchCmdMsg(GCmdTarget* target, UINT id, int code, NZK_PMSG handler,
                              NZK_NOTIFY* notify, UINT sig);

// The base of every object that receives messages or commands.
class NZK_EXPORT GCmdTarget {
 public:
  virtual ~GCmdTarget();
  // Dispatches a command (high word of `code` 0) or a notification (high
  // word the message, e.g. WM_NOTIFY) with the notification code in the low
  // word; answers nonzero when a handler took it.
  virtual int OnCmdMsg(UINT id, int code, NZK_NOTIFY* notify);

  static const NZK_MSGMAP messageMap;
  static const NZK_MSGMAP_ENTRY _messageEntries[];

 protected:
  virtual const NZK_MSGMAP* GetMessageMap() const;
  static const NZK_MSGMAP* _GetBaseMessageMap();
};
