// Notification targets: batches and the queue of posted notifications.

#include <qvr1ntfy/QVRNotify.h>

#include <deque>

namespace {

// Keeps one queue, in posting order, for all targets, and a batch depth in each target. A queued
// entry holds its payload until it is handed to OnNotify or its target is destroyed. Entries leave
// the queue before they are delivered, so a handler can post more without upsetting the loop that
// called it.
struct Posted {
  QVRNotifyTarget* target;
  int code;
  long param;
  QVRNotifyObject::CNotifyData* data;
};

std::deque<Posted>& queue() {
  static std::deque<Posted> q;
  return q;
}

// Takes the first notification queued for `target` (any target when null).
bool takeFirst(QVRNotifyTarget* target, Posted& out) {
  auto& q = queue();
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (target && it->target != target) continue;
    out = *it;
    q.erase(it);
    return true;
  }
  return false;
}

}  // namespace

// The copy starts outside any batch and takes over no queued entries.
QVRNotifyTarget::QVRNotifyTarget(const QVRNotifyTarget& other) : QVRNotifyObject(other) {}

QVRNotifyTarget& QVRNotifyTarget::operator=(const QVRNotifyTarget& other) {
  QVRNotifyObject::operator=(other);
  return *this;
}

QVRNotifyTarget::~QVRNotifyTarget() {
  // Entries hold plain pointers, so any left here would later be delivered to a destroyed target.
  auto& q = queue();
  for (auto it = q.begin(); it != q.end();) {
    if (it->target == this) {
      FreeNotifyData(it->data);
      it = q.erase(it);
    } else {
      ++it;
    }
  }
}

bool QVRNotifyTarget::Notify(int code, long param, CNotifyData* data) {
  if (batch_ > 0) return OnNotify(nullptr, code, param, data);
  BeginNotify();
  const bool answer = OnNotify(nullptr, code, param, data);
  EndNotify(true);
  return answer;
}

void QVRNotifyTarget::PostNotify(int code, long param, CNotifyData* data) {
  queue().push_back({this, code, param, data});
}

void QVRNotifyTarget::BeginNotify() {
  ++batch_;
  OnNotify(nullptr, -2, 0, nullptr);
}

void QVRNotifyTarget::EndNotify(bool notify) {
  // Runs while the depth is still 1, so a Notify made by a handler joins this batch instead of
  // opening another.
  if (batch_ == 1) deliverOwnPosted();
  // An EndNotify without a matching begin leaves the depth at 0.
  if (batch_ > 0) --batch_;
  OnNotify(nullptr, -1, notify ? 1 : 0, nullptr);
}

void QVRNotifyTarget::deliverOwnPosted() {
  Posted p{};
  while (takeFirst(this, p)) OnNotify(nullptr, p.code, p.param, p.data);
}

int QVRNotifyTarget::DeliverPosted() {
  int n = 0;
  Posted p{};
  while (takeFirst(nullptr, p)) {
    ++n;
    p.target->Notify(p.code, p.param, p.data);
  }
  return n;
}

int QVRNotifyTarget::PostedCount() { return static_cast<int>(queue().size()); }
