#pragma once
// Hatch generation: a pattern laid over a closed boundary at a scale and an
// angle, cut to the boundary and split into its dashes, gaps and dots, as the
// line and point entities of a new anonymous "*PAT" block; and the
// tessellation of circles, arcs, ellipse arcs and bulged segments into
// boundary points. Lengths in millimetres, angles in radians; only x and y
// of a boundary take part, the z of its first point becomes every entity's.

#include <vlaxcore/HatchType.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Point.h>
#include <vlaxcore/String.h>
#include <vlaxcore/vlaxcore_export.h>

#include <vector>

class CBlock;
class CBlockTable;
class CData;

// Each appends 65 points (the circle and arc counter-clockwise); a
// non-finite argument, or an ellipse of zero axis, appends nothing.
VLAXCORE_EXPORT void hatch_add_circle(const PNT_3D& centre, double radius,
                                      std::vector<PNT_3D>& out);
VLAXCORE_EXPORT void hatch_add_arc(const PNT_3D& centre, double radius, double start, double end,
                                   std::vector<PNT_3D>& out);
VLAXCORE_EXPORT void hatch_add_ellipse(const PNT_3D& centre, double majorX, double majorY,
                                       double ratio, double start, double end,
                                       std::vector<PNT_3D>& out);
// The two end points for a bulge of 0, otherwise the 65 points of the arc,
// running from `from` to `to` either way.
VLAXCORE_EXPORT void hatch_add_segment_bulge(const PNT_3D& from, const PNT_3D& to, double bulge,
                                             std::vector<PNT_3D>& out);
// Appends the ring of the points: consecutive repeats (within |p|*1e-7 +
// 1e-7 in x and y) dropped, the first point repeated at the end.
VLAXCORE_EXPORT void _hatch_compactVertex(const std::vector<PNT_3D>& in, std::vector<PNT_3D>& out);
// "*PAT" followed by the first free number from 1.
VLAXCORE_EXPORT String getHatchName(const CBlockTable& table);

// The new block (flags 1, base at the origin), not in any table; its
// entities are made with the drawing's factory on the current layer, BYBLOCK
// linetype and colour 0. Null when the index is not 0 to 67, the scale is not
// above 0, the boundary has fewer than three distinct corners, any input is
// not finite, or the estimated number of entities exceeds
// getHatchEntityLimit(). When some pattern line crosses the boundary an odd
// number of times, the block is returned after one error message box.
VLAXCORE_EXPORT CBlock* createHatch(const String& name, long index, double scale, double angle,
                                    const std::vector<PNT_3D>& boundary, CData& data);
VLAXCORE_EXPORT CBlock* createHatch(const String& name, const HATCH_TYPE& type, double scale,
                                    double angle, const std::vector<PNT_3D>& boundary, CData& data);

// The cap on the entities one generation may make (estimated before anything
// is made); 5000000 unless set.
VLAXCORE_EXPORT long getHatchEntityLimit();
VLAXCORE_EXPORT void setHatchEntityLimit(long limit);

// Steps of the generation, exposed for their own tests.
// cos and sin, exact at 0, pi/2, pi and 3pi/2 (the doubles nearest).
VLAXCORE_EXPORT double hatch_cos(double angle);
VLAXCORE_EXPORT double hatch_sin(double angle);
// Ring and edges of the boundary; false for fewer than three distinct corners.
VLAXCORE_EXPORT bool hatch_boundaryEdges(const std::vector<PNT_3D>& boundary,
                                         std::vector<PNT_3D>& ring, std::vector<LINE_2D>& edges);
// The parameters along `line` (unit direction) where it crosses the
// boundary, ascending; returns their count.
VLAXCORE_EXPORT int hatch_intersectLine(const std::vector<LINE_2D>& edges,
                                        const std::vector<PNT_3D>& ring, const PAR_LINE_2D& line,
                                        std::vector<double>& crossings);
