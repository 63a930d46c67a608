// The payload of a notification about a point of the known-points book.

#include <qvr3dtpn/NotifyDataLibPnt.h>

CNotifyDataLibPnt::~CNotifyDataLibPnt() = default;
