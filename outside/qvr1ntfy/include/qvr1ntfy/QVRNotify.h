#pragma once
// The suite's notification framework: a source passes notifications, each
// with a code, a parameter and an optional payload, to its one target.

#include <qvr1ntfy/qvr1ntfy_export.h>

class QVRNotifySource;

// Common base of sources and targets; holds the payload base class.
class QVR1NTFY_EXPORT QVRNotifyObject {
 public:
  // Base of notification payloads. The sender allocates a payload with new;
  // it passes with the call and the receiver frees it with FreeNotifyData.
  class QVR1NTFY_EXPORT CNotifyData {
   public:
    CNotifyData() = default;
    CNotifyData(const CNotifyData&) = default;
    CNotifyData& operator=(const CNotifyData&) = default;

   protected:
    virtual ~CNotifyData();
    friend class QVRNotifyObject;
  };

  QVRNotifyObject() = default;
  QVRNotifyObject(const QVRNotifyObject&) = default;
  QVRNotifyObject& operator=(const QVRNotifyObject&) = default;
  virtual ~QVRNotifyObject();

  // Deletes a payload (null is allowed).
  static void FreeNotifyData(CNotifyData* data);
};

// A receiver of notifications.
class QVR1NTFY_EXPORT QVRNotifyTarget : public QVRNotifyObject {
 public:
  QVRNotifyTarget() = default;
  QVRNotifyTarget(const QVRNotifyTarget& other);
  QVRNotifyTarget& operator=(const QVRNotifyTarget& other);
  // Frees the payloads of the notifications still queued for this target.
  ~QVRNotifyTarget() override;

  // Receives one notification and owns `data` from then on (free it with
  // FreeNotifyData); the result is what the source's Notify returns.
  virtual bool OnNotify(QVRNotifySource* source, int code, long param, CNotifyData* data) = 0;

  // A notification to this target from no source; outside any batch it
  // arrives as a batch of its own (-2, it, -1).
  bool Notify(int code, long param, CNotifyData* data);
  // Queues a notification to this target. Posted during a batch, it arrives
  // at the batch's outermost EndNotify, in order, before its -1; otherwise
  // DeliverPosted brings it as a batch of its own.
  void PostNotify(int code, long param, CNotifyData* data);
  // Open and close a batch of notifications: every call, nested ones too,
  // reaches OnNotify as code -2, and as -1 with the flag as parameter.
  void BeginNotify();
  void EndNotify(bool notify);
  bool InBatch() const { return batch_ > 0; }

  // Delivers the queued notifications of every target, those queued on the
  // way included; answers how many arrived.
  static int DeliverPosted();
  static int PostedCount();

 private:
  void deliverOwnPosted();
  int batch_ = 0;
};

// A notification source with one target, which the host sets. A copy starts
// without a target and an assignment keeps the target it had: the target
// belongs to the object, not to its data. The host clears the target
// (SetNotifyTarget(nullptr)) before it destroys it.
class QVR1NTFY_EXPORT QVRNotifySource : public QVRNotifyObject {
 public:
  QVRNotifySource() = default;
  QVRNotifySource(const QVRNotifySource& other);
  QVRNotifySource& operator=(const QVRNotifySource& other);
  ~QVRNotifySource() override;

  void SetNotifyTarget(QVRNotifyTarget* target);
  QVRNotifyTarget* GetNotifyTarget() const;

  // Passes the notification to the target and returns its answer; without a
  // target the payload is freed and the result is false.
  bool Notify(int code, long param, CNotifyData* data);

 private:
  QVRNotifyTarget* Target = nullptr;
};
