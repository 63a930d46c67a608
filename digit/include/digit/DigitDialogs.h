#pragma once
// The dialogs of the tablet driver that a host calls: the grid parameters and
// the known coordinates of a calibration, the wait for one digitized point,
// and the tablet configuration. Each runs modally and answers the dialog's
// result: 1 confirmed, 2 cancelled, -1 when the dialog cannot be made.

#include <digit/CDigit.h>
#include <digit/digit_export.h>

class GWnd;

// Squares (whole numbers, 1 to 21), first grid values and intervals; written
// only when confirmed.
DIGIT_EXPORT long dialogCalibraGriglia(GWnd* parent, int& squaresEast, int& squaresNorth,
                                       double& firstEast, double& firstNorth, double& intervalEast,
                                       double& intervalNorth);
// The known east and north of one scattered point; written only when confirmed.
DIGIT_EXPORT long dialogSelectPtiSparsi(GWnd* parent, double& east, double& north);
// Shows the point to digitize and waits for a tablet press with the confirm
// (1) or cancel (8) function; x and y get the counts of a confirming press.
DIGIT_EXPORT long dialogGetPnt(GWnd* parent, const char* title, CDigit* digit, double east,
                               double north, int& x, int& y);
// The configuration over a working copy of the record, handed back on OK (1);
// 2 when cancelled, 7 when the user declined to touch a calibrated tablet.
DIGIT_EXPORT long configDigit(GWnd* parent, CDigit* digit, TDataDigit& data);
