#pragma once
// The notification payload that names a job, station and point of the book.

#include <qvr1ntfy/QVRNotify.h>
#include <qvr3dtlc/qvr3dtlc_export.h>

#include <cstdint>

// Sent with code 7, parameter 1 to show a point, the point index increased
// by 100. The sender allocates it, the receiver deletes it.
class QVR3DTLC_EXPORT CNotifyDataLibCmp : public QVRNotifyObject::CNotifyData {
 public:
  CNotifyDataLibCmp(int job, int sta, int pun) : Job(job), Sta(sta), Pun(pun) {}
  CNotifyDataLibCmp(const CNotifyDataLibCmp&) = default;
  CNotifyDataLibCmp& operator=(const CNotifyDataLibCmp&) = default;
  ~CNotifyDataLibCmp() override;

  int32_t Job;
  int32_t Sta;
  int32_t Pun;
};
