#!/usr/bin/env python3
"""Regenerates drawing/src/HatchPatterns.cpp, the built-in hatch pattern table.

The numbers of the standard patterns are read from a machine-readable copy of
the standard pattern set: ezdxf's ezdxf/tools/_iso_pattern.py (Debian package
python3-ezdxf). That copy is scaled to millimetres and gives each family's
offset in the drawing's frame; the table holds pattern units (inches) and the
offset in the line's own frame (dx along the line, dy across it). The
ACAD_ISO rows are millimetre definitions and keep their numbers.

Usage: gen_hatch_patterns.py [path/to/_iso_pattern.py] > drawing/src/HatchPatterns.cpp
"""

import ast
import math
import sys

DEFAULT_SOURCE = "/usr/lib/python3/dist-packages/ezdxf/tools/_iso_pattern.py"

# Row order and descriptions of the table.
ROWS = [
    ("ANGLE", "Angle steel"),
    ("ANSI31", "ANSI Iron, Brick, Stone masonry"),
    ("ANSI32", "ANSI Steel"),
    ("ANSI33", "ANSI Bronze, Brass, Copper"),
    ("ANSI34", "ANSI Plastic, Rubber"),
    ("ANSI35", "ANSI Fire brick, Refractory material"),
    ("ANSI36", "ANSI Marble, Slate, Glass"),
    ("ANSI37", "ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation"),
    ("ANSI38", "ANSI Aluminum"),
    ("AR-B816", "8x16 Block elevation stretcher bond"),
    ("AR-B816C", "8x16 Block elevation stretcher bond with mortar joints"),
    ("AR-B88", "8x8 Block elevation stretcher bond"),
    ("AR-BRELM", "Standard brick elevation english bond with mortar joints"),
    ("AR-BRSTD", "Standard brick elevation stretcher bond"),
    ("AR-CONC", "Random dot and stone pattern"),
    ("AR-HBONE", "Standard brick herringbone pattern @ 45 degrees"),
    ("AR-PARQ1", "2x12 Parquet flooring: pattern of 12x12"),
    ("AR-RROOF", "Roof shingle texture"),
    ("AR-RSHKE", "Roof wood shake texture"),
    ("AR-SAND", "Random dot pattern"),
    ("BOX", "Box steel"),
    ("BRASS", "Brass material"),
    ("BRICK", "Brick or masonry-type surface"),
    ("BRSTONE", "Brick and stone"),
    ("CLAY", "Clay material"),
    ("CORK", "Cork material"),
    ("CROSS", "A series of crosses"),
    ("DASH", "Dashed lines"),
    ("DOLMIT", "Geological rock layering"),
    ("DOTS", "A series of dots"),
    ("EARTH", "Earth or ground (subterranean)"),
    ("ESCHER", "Escher pattern"),
    ("FLEX", "Flexible material"),
    ("GRASS", "Grass area"),
    ("GRATE", "Grated area"),
    ("HEX", "Hexagons"),
    ("HONEY", "Honeycomb pattern"),
    ("HOUND", "Houndstooth check"),
    ("INSUL", "Insulation material"),
    ("ACAD_ISO02W100", "dashed line"),
    ("ACAD_ISO03W100", "dashed space line"),
    ("ACAD_ISO04W100", "long dashed dotted line"),
    ("ACAD_ISO05W100", "long dashed double dotted line"),
    ("ACAD_ISO06W100", "long dashed triplicate dotted line"),
    ("ACAD_ISO07W100", "dotted line"),
    ("ACAD_ISO08W100", "long dashed short dashed line"),
    ("ACAD_ISO09W100", "long dashed double short dashed line"),
    ("ACAD_ISO10W100", "dashed dotted line"),
    ("ACAD_ISO11W100", "double dashed dotted line"),
    ("ACAD_ISO12W100", "dashed double dotted line"),
    ("ACAD_ISO13W100", "double dashed double dotted line"),
    ("ACAD_ISO14W100", "dashed triplicate dotted line"),
    ("ACAD_ISO15W100", "double dashed triplicate dotted line"),
    ("LINE", "Parallel horizontal lines"),
    ("MUDST", "Mud and sand"),
    ("NET", "Horizontal / vertical grid"),
    ("NET3", "Network pattern 0-60-120"),
    ("PLAST", "Plastic material"),
    ("PLASTI", "Plastic material"),
    ("SACNCR", "Concrete"),
    ("SQUARE", "Small aligned squares"),
    ("STARS", "Star of David"),
    ("STEEL", "Steel material"),
    ("SWAMP", "Marshy area"),
    ("TRANS", "Heat transfer material"),
    ("TRIANG", "Equilateral triangles"),
    ("ZIGZAG", "Staircase effect"),
]

# The table's own pattern, in pattern units and the line's frame:
# (angle in degrees, x, y, dx, dy, dashes).
OWN = ("CATASTO1", "Catasto1", [(45.0, 0.0, 0.0, 0.125, 0.125, [0.375, -0.125])])

# Where the source departs from the published definitions: STEEL is two
# families there (the source spreads it over eight), and the first family of
# AR-CONC carries the published offset, which the source rounds otherwise.
# Lines are (angle, x, y, dx, dy, dashes) in pattern units, line frame.
OVERRIDE_LINES = {
    # The source holds ANGLE at twice its published size.
    "ANGLE": [
        (0.0, 0.0, 0.0, 0.0, 0.275, [0.2, -0.075]),
        (90.0, 0.0, 0.0, 0.0, 0.275, [0.2, -0.075]),
    ],
    "STEEL": [
        (45.0, 0.0, 0.0, 0.0, 0.125, []),
        (45.0, 0.0, 0.0625, 0.0, 0.125, []),
    ],
}
OVERRIDE_OFFSET = {
    ("AR-CONC", 0): (4.12975034, -5.89789472),
}

DIGITS = 9  # decimals kept of a converted length


def clean(value):
    value = round(value, DIGITS)
    return 0.0 if value == 0 else value


def decimals(value):
    text = repr(float(value))
    return len(text.split(".")[1].rstrip("0")) if "." in text and "e" not in text else 99


def inches(mm, unit):
    """A length of the source in pattern units. The source rounds some
    millimetre values to 3 or 4 decimals; such a value whose inch value is
    short (at most 4 decimals) is taken back to that inch value."""
    if unit == 1.0:
        return clean(mm)
    k = decimals(mm)
    if k <= 4:
        for d in range(0, 5):
            x = round(mm / unit, d)
            if round(x * unit, k) == mm:
                return clean(x)
    return clean(mm / unit)


def convert(name, family):
    angle, origin, offset, dashes = family
    unit = 1.0 if name.startswith("ACAD_ISO") else 25.4
    if angle % 90 == 0:
        # Axis-aligned: the frame change only swaps and negates.
        quarter = int(angle // 90) % 4
        ox, oy = offset
        along, across = [(ox, oy), (oy, -ox), (-ox, -oy), (-oy, ox)][quarter]
        dx, dy = inches(along, unit), inches(across, unit)
    else:
        r = math.radians(angle)
        c, s = math.cos(r), math.sin(r)
        dx = clean((offset[0] * c + offset[1] * s) / unit)
        dy = clean((-offset[0] * s + offset[1] * c) / unit)
    return (angle, inches(origin[0], unit), inches(origin[1], unit), dx, dy,
            [inches(d, unit) for d in dashes])


def num(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    source = None
    for node in tree.body:
        if isinstance(node, ast.Assign) and node.targets[0].id == "ISO_PATTERN":
            source = ast.literal_eval(node.value)
    rows = []
    for name, description in ROWS:
        if name in OVERRIDE_LINES:
            lines = OVERRIDE_LINES[name]
        else:
            lines = [convert(name, family) for family in source[name]]
        for (row, index), (dx, dy) in OVERRIDE_OFFSET.items():
            if row == name:
                a, x, y, _, _, d = lines[index]
                lines[index] = (a, x, y, dx, dy, d)
        rows.append((name, description, lines))
    rows.append(OWN)

    out = sys.stdout
    out.write("// clang-format off\n")
    out.write("// Generated by tools/gen_hatch_patterns.py; do not edit.\n")
    out.write("// The built-in hatch patterns: lengths in pattern units, offsets in the\n")
    out.write("// line's own frame (dx along, dy across).\n\n")
    out.write('#include "HatchTable.h"\n\n')
    out.write("namespace vlaxcore_hatch {\n\nnamespace {\n\n")
    out.write("// Degrees to the table's radians.\n")
    out.write("constexpr double A(double degrees) { return degrees * 3.1415926535892 / 180; }\n\n")
    out.write("}  // namespace\n\n")
    total = sum(len(lines) for _, _, lines in rows)
    out.write("const HATCH_LINE Hatch_lines[%d] = {\n" % total)
    starts = []
    k = 0
    for name, _, lines in rows:
        starts.append(k)
        out.write("    // %s\n" % name)
        for angle, x, y, dx, dy, dashes in lines:
            assert dy != 0 and len(dashes) <= 6
            padded = list(dashes) + [0.0] * (6 - len(dashes))
            out.write("    {A(%s), %s, %s, %s, %s, {%s}, %d},\n" % (
                num(angle), num(x), num(y), num(dx), num(dy),
                ", ".join(num(d) for d in padded), len(dashes)))
            k += 1
    out.write("};\n\n")
    out.write("const HATCH_TYPE Hatch_def[%d] = {\n" % len(rows))
    for (name, description, lines), start in zip(rows, starts):
        out.write('    {"%s", "%s", Hatch_lines + %d, %d},\n' % (name, description, start, len(lines)))
    out.write("};\n\n}  // namespace vlaxcore_hatch\n")


if __name__ == "__main__":
    main()
