#pragma once
// Rounding to the nearest integer with either tie-breaking, and quadratic
// equation solvers with result codes.

#include <vlaxcore/vlaxcore_export.h>

// floor(x + 0.5): halves go upwards. The result must fit an int.
VLAXCORE_EXPORT int iround(double x);
VLAXCORE_EXPORT double fround(double x);
// ceil(x - 0.5): halves go downwards. The result must fit an int.
VLAXCORE_EXPORT int iround_down(double x);
VLAXCORE_EXPORT double fround_down(double x);

// Solves a*x^2 + b*x + c = 0. Returns 2 with x1 and x2 (equal for a zero
// discriminant, not sorted), 1 with x1 alone when a is 0, 0 when the roots are
// not real, -1 when a and b are 0 but c is not, -2 when all three are 0.
VLAXCORE_EXPORT int risolvi(double a, double b, double c, double& x1, double& x2);
// Solves a*x^2 + 2*b*x + c = 0 (b is half the linear coefficient); the
// result codes of risolvi.
VLAXCORE_EXPORT int risolvi_2(double a, double b, double c, double& x1, double& x2);
