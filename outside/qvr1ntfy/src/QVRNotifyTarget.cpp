#include <qvr1ntfy/QVRNotify.h>

bool QVRNotifyTarget::Notify(int code, long param, CNotifyData* data) {
  return OnNotify(nullptr, code, param, data);
}

void QVRNotifyTarget::BeginNotify() { OnNotify(nullptr, -2, 0, nullptr); }

void QVRNotifyTarget::EndNotify(bool notify) { OnNotify(nullptr, -1, notify ? 1 : 0, nullptr); }
