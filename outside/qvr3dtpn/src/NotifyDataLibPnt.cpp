#include <qvr3dtpn/NotifyDataLibPnt.h>

CNotifyDataLibPnt::~CNotifyDataLibPnt() = default;
