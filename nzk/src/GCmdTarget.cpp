// Command targets: the message-map walk and command dispatch by signature.

#include <nzk/GCmdTarget.h>

// Routes a command or notification to the handler a class registered for it. OnCmdMsg() splits the
// code into message and notification, then walks the chain of maps from the object's own class
// towards its bases. findMessageEntry() searches one map, and dispatchCmdMsg() calls the handler
// with the arguments its signature number asks for. This root map has no base, so an unmatched
// command ends here with 0.
const NZK_MSGMAP GCmdTarget::messageMap = {&GCmdTarget::_GetBaseMessageMap,
                                           &GCmdTarget::_messageEntries[0]};
// A sig of 0 ends the table; findMessageEntry() has no other bound and would read past a table
// without it.
const NZK_MSGMAP_ENTRY GCmdTarget::_messageEntries[] = {{0, 0, 0, 0, 0, nullptr, nullptr}};

GCmdTarget::~GCmdTarget() = default;

const NZK_MSGMAP* GCmdTarget::GetMessageMap() const { return &GCmdTarget::messageMap; }

const NZK_MSGMAP* GCmdTarget::_GetBaseMessageMap() { return nullptr; }

const NZK_MSGMAP_ENTRY* findMessageEntry(const NZK_MSGMAP_ENTRY* entries, UINT message, UINT code,
                                         UINT id) {
  for (const NZK_MSGMAP_ENTRY* e = entries; e->sig != 0; ++e)
    if (e->message == message && e->code == code && e->id <= id && id <= e->lastId) return e;
  return nullptr;
}

namespace {}  // namespace

int dispatchCmdMsg(GCmdTarget* target, UINT id, int, NZK_PMSG handler, NZK_NOTIFY* notify,
                   UINT sig) {
  NMHDR* header = notify ? notify->header : nullptr;
  LRESULT* result = notify ? notify->result : nullptr;
  // The signature must fit the handler's real type, as the pointer is cast back by it. Handlers
  // without a result count as handled and give 1.
  switch (sig) {
    case 2:
      return static_cast<int>((target->*nzkHandlerAs<2>(handler))(id));
    case 12:
      (target->*nzkHandlerAs<12>(handler))();
      return 1;
    case 13:
      (target->*nzkHandlerAs<13>(handler))(id);
      return 1;
    case 35:
      return static_cast<int>((target->*nzkHandlerAs<35>(handler))());
    case 38:
      (target->*nzkHandlerAs<38>(handler))(header, result);
      return 1;
    case 39:
      return (target->*nzkHandlerAs<39>(handler))(header, result);
    case 40:
      (target->*nzkHandlerAs<40>(handler))(id, header, result);
      return 1;
    case 41:
      return (target->*nzkHandlerAs<41>(handler))(id, header, result);
    default:
      return 0;
  }
}

int GCmdTarget::OnCmdMsg(UINT id, int code, NZK_NOTIFY* notify) {
  const UINT c = static_cast<UINT>(code);
  UINT message = c >> 16;
  // Code 0 (BN_CLICKED) thus looks up WM_COMMAND with notification 0.
  if (message == 0) message = platform::WM_COMMAND;
  const UINT notification = c & 0xFFFF;
  for (const NZK_MSGMAP* map = GetMessageMap(); map;
       map = map->getBaseMap ? map->getBaseMap() : nullptr) {
    if (const NZK_MSGMAP_ENTRY* e = findMessageEntry(map->entries, message, notification, id))
      return dispatchCmdMsg(this, id, code, e->handler, notify, e->sig);
  }
  return 0;
}
