#pragma once
// Plane orientation and segment crossing tests of the utility library.
// Both work on differences of coordinates and never square a coordinate, so a
// far point such as (1.7e200, y) may take part.

#include <qvr0util/qvr0util_export.h>

// The turn of the points 1, 2, 3: 1 when they turn anticlockwise in the
// surveyor's frame (north as the first axis, east as the second), that is
// clockwise on the map with x east and y north; -1 for the other turn; 0 when
// they are aligned (a point on the line of the other two, also beyond their
// ends) or a coordinate is not a number. A point inside a triangle whose
// vertices run clockwise on the map gives 1 with each of its directed sides.
QVR0UTIL_EXPORT int ItrePtSonoInSensoAntiOrar(double x1, double y1, double x2, double y2, double x3,
                                              double y3);

// True when the segments 1-2 and 3-4 cross properly: each has the ends of the
// other strictly on opposite sides. Touching ends, a point of one segment on
// the other and overlapping aligned segments are not crossings.
QVR0UTIL_EXPORT bool IntersezLine(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4);

// The squared distance of two points on the map.
QVR0UTIL_EXPORT double DistQuad2pt(const double& x1, const double& y1, const double& x2,
                                   const double& y2);

// True when the segments 1-2 and 3-4 meet: crossing properly, or with an end
// of one lying on the other (touching ends included). Aligned segments,
// overlapping or not, do not meet.
QVR0UTIL_EXPORT bool IntersezLineConEstremi(double x1, double y1, double x2, double y2, double x3,
                                            double y3, double x4, double y4);

// The distance of two points on the map.
QVR0UTIL_EXPORT double Distanza2pt(double x1, double y1, double x2, double y2);

// The integer part (towards zero), clamped to the range of long; 0 for a
// value that is not a number.
QVR0UTIL_EXPORT long LongTrunk(double valore);
