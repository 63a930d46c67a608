// Notification objects, payloads and sources that pass to one target.

#include <qvr1ntfy/QVRNotify.h>

// Passes each notification directly to the target's OnNotify and returns its answer, or frees the
// payload when no target is set. The target is a plain pointer that the source does not own.
QVRNotifyObject::CNotifyData::~CNotifyData() = default;

QVRNotifyObject::~QVRNotifyObject() = default;

// The payload destructor is protected, so receivers free through this function.
void QVRNotifyObject::FreeNotifyData(CNotifyData* data) { delete data; }

QVRNotifySource::QVRNotifySource(const QVRNotifySource& other) : QVRNotifyObject(other) {}

QVRNotifySource& QVRNotifySource::operator=(const QVRNotifySource& other) {
  QVRNotifyObject::operator=(other);
  return *this;
}

QVRNotifySource::~QVRNotifySource() = default;

void QVRNotifySource::SetNotifyTarget(QVRNotifyTarget* target) { Target = target; }

QVRNotifyTarget* QVRNotifySource::GetNotifyTarget() const { return Target; }

bool QVRNotifySource::Notify(int code, long param, CNotifyData* data) {
  if (Target == nullptr) {
    FreeNotifyData(data);
    return false;
  }
  return Target->OnNotify(this, code, param, data);
}
