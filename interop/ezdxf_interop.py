#!/usr/bin/python3
"""DXF interoperability with ezdxf, both ways.

ezdxf_interop.py ours_in_ezdxf PROGRAM WORKDIR
    PROGRAM saves a drawing with every entity kind; ezdxf audits the file
    and the entities it reads must match what PROGRAM printed.
ezdxf_interop.py ezdxf_in_ours PROGRAM WORKDIR
    ezdxf writes a release-12 drawing; PROGRAM loads it and what it prints
    must be the drawing written.

PROGRAM prints one record a line, fields separated by tabs (see
dxf_interop.cpp). Exit 0 passes, 1 fails, 77 skips (no ezdxf).
"""

import math
import os
import subprocess
import sys

try:
    import ezdxf
    from ezdxf.enums import TextEntityAlignment
except ImportError as error:
    print(f"SKIP: ezdxf cannot be imported ({error}); install python3-ezdxf")
    sys.exit(77)

TOLERANCE = 1e-5


def run(program, command, path):
    result = subprocess.run([program, command, path], capture_output=True, text=True)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        sys.exit(f"{program} {command} {path} failed with {result.returncode}")
    return [line.split("\t") for line in result.stdout.splitlines()]


def split(records):
    """Tables, blocks (name -> records) and entities of a printed drawing."""
    tables, blocks, entities = [], {}, []
    current = None
    for record in records:
        kind = record[0]
        if kind == "BLOCK":
            current = blocks.setdefault(record[-1], [])
        elif kind == "ENDBLK":
            current = None
        elif kind in ("LTYPE", "LAYER", "STYLE", "XREF"):
            tables.append(record)
        else:
            (entities if current is None else current).append(record)
    return tables, blocks, entities


def same_field(a, b):
    try:
        x, y = float(a), float(b)
    except ValueError:
        return a == b
    if math.isnan(x) or math.isnan(y):
        return False
    return abs(x - y) <= TOLERANCE * max(1.0, abs(x), abs(y))


def compare(what, ours, theirs, failures):
    """Record lists equal field by field, numbers within the tolerance."""
    for i in range(max(len(ours), len(theirs))):
        a = ours[i] if i < len(ours) else None
        b = theirs[i] if i < len(theirs) else None
        if a is None or b is None or len(a) != len(b) or not all(map(same_field, a, b)):
            failures.append(f"{what} #{i}:\n  ours:  {a}\n  ezdxf: {b}")


def angle(degrees):
    """Degrees in [0, 360)."""
    a = float(degrees) % 360.0
    return g(0.0 if abs(a - 360.0) < TOLERANCE else a)


def g(value):
    return repr(float(value))


def point(p):
    return [g(p[0]), g(p[1]), g(p[2] if len(p) > 2 else 0.0)]


def text_fields(e, halign, valign):
    """Height, rotation, width, oblique, justification, style, point."""
    at = e.dxf.insert if (halign, valign) == (0, 0) else e.dxf.get("align_point", (0, 0, 0))
    return [g(e.dxf.height), angle(e.dxf.rotation), g(e.dxf.width), g(e.dxf.oblique),
            str(halign), str(valign), e.dxf.style.upper()] + point(at)


def rotate(x, y, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return x * c - y * s, x * s + y * c


def horizontal(halign):
    """Aligned, middle and fit read as centred."""
    return halign if 0 <= halign <= 2 else 1


def record_of(e, layer=None):
    """ezdxf's entity as the C++ program prints it; ATTRIBs follow INSERTs."""
    kind = e.dxftype()
    head = [kind, layer or e.dxf.layer]
    if kind == "POINT":
        return [head + point(e.dxf.location)]
    if kind == "LINE":
        return [head + point(e.dxf.start) + point(e.dxf.end)]
    if kind == "CIRCLE":
        return [head + point(e.dxf.center) + [g(e.dxf.radius)]]
    if kind == "ARC":
        return [head + point(e.dxf.center) +
                [g(e.dxf.radius), g(e.dxf.start_angle), g(e.dxf.end_angle)]]
    if kind == "3DFACE":
        return [head + sum((point(e.dxf.get(f"vtx{i}")) for i in range(4)), [])]
    if kind == "POLYLINE":
        vertices = [v.dxf.location for v in e.vertices]
        elevation = e.dxf.elevation[2] if not e.is_3d_polyline else None
        pts = sum((point((v[0], v[1], v[2] if elevation is None else elevation))
                   for v in vertices), [])
        return [head + ["closed" if e.is_closed else "open", g(e.dxf.default_start_width),
                        str(len(vertices))] + pts]
    if kind in ("TEXT", "ATTDEF"):
        halign = horizontal(e.dxf.halign)
    if kind == "TEXT":
        return [head + text_fields(e, halign, e.dxf.valign) + [e.dxf.text]]
    if kind == "ATTDEF":
        return [head + text_fields(e, halign, e.dxf.valign) +
                [e.dxf.text, e.dxf.prompt, e.dxf.tag]]
    if kind == "INSERT":
        sx, sy, sz = e.dxf.xscale, e.dxf.yscale, e.dxf.zscale
        ins, rot = e.dxf.insert, e.dxf.rotation
        records = [head + [e.dxf.name] + point(ins) +
                   [g(sx), g(sy), g(sz), g(rot), str(e.dxf.row_count),
                    str(e.dxf.column_count), str(len(e.attribs))]]
        for a in e.attribs:
            # World placement back into the block's coordinates.
            h = horizontal(a.dxf.halign)
            at = a.dxf.insert if (h, a.dxf.valign) == (0, 0) else a.dxf.align_point
            x, y = rotate(at[0] - ins[0], at[1] - ins[1], -rot)
            records.append(["ATTRIB", a.dxf.layer, g(a.dxf.height / sy),
                            angle(a.dxf.rotation - rot), g(a.dxf.width * sy / sx),
                            g(a.dxf.oblique), str(h), str(a.dxf.valign), a.dxf.style.upper(),
                            g(x / sx), g(y / sy), g((at[2] - ins[2]) / sz), a.dxf.tag, a.dxf.text])
        return records
    return [head + ["unexpected"]]


def as_printed(records):
    """Our records with polyline flags as closed/open and unknown fields kept."""
    out = []
    for r in records:
        if r[0] == "POLYLINE":
            r = r[:2] + ["closed" if int(r[2]) & 1 else "open"] + r[3:]
        elif r[0] == "HATCH":
            continue
        elif r[0] in ("TEXT", "ATTDEF", "ATTRIB"):
            # Style names are not case-sensitive.
            r = r[:3] + [angle(r[3])] + r[4:8] + [r[8].upper()] + r[9:]
        out.append(r)
    return out


def ours_in_ezdxf(program, workdir):
    path = os.path.join(workdir, "ours.dxf")
    tables, blocks, entities = split(run(program, "save", path))
    failures = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        failures.append(f"audit error {error.code}: {error.message}")
    for fix in auditor.fixes:
        print(f"audit fix {fix.code}: {fix.message}")

    # Hatches are the inserts of their pattern blocks, with ACAD hatch data.
    theirs = []
    hatches = {r[2]: r for r in entities if r[0] == "HATCH"}
    for e in doc.modelspace():
        if e.dxftype() == "INSERT" and e.dxf.name in hatches:
            if not e.has_xdata("ACAD"):
                failures.append(f"hatch {e.dxf.name} without ACAD data")
            del hatches[e.dxf.name]
            continue
        theirs += record_of(e)
    failures += [f"hatch {name} not an insert in ezdxf" for name in hatches]
    compare("entity", as_printed(entities), theirs, failures)

    for name, records in blocks.items():
        block = doc.blocks.get(name)
        if block is None:
            failures.append(f"block {name} missing in ezdxf")
            continue
        compare(f"block {name} entity", as_printed(records),
                [r for e in block for r in record_of(e)], failures)

    for record in tables:
        kind, name = record[0], record[-1]
        if kind == "LTYPE":
            if name not in doc.linetypes:
                failures.append(f"linetype {name} missing")
            elif int(record[1]) and len(doc.linetypes.get(name).pattern_tags.tags) < 2:
                failures.append(f"linetype {name} without dashes")
        elif kind == "LAYER":
            if name not in doc.layers:
                failures.append(f"layer {name} missing")
                continue
            layer = doc.layers.get(name)
            if abs(layer.dxf.color) != int(record[1]) or layer.dxf.linetype != record[2]:
                failures.append(f"layer {name}: ours {record}, ezdxf colour "
                                f"{layer.dxf.color} linetype {layer.dxf.linetype}")
        elif kind == "STYLE":
            if name not in doc.styles:
                failures.append(f"style {name} missing")
                continue
            style = doc.styles.get(name)
            if not same_field(record[1], style.dxf.width) or style.dxf.font != record[2]:
                failures.append(f"style {name}: ours {record}, ezdxf width "
                                f"{style.dxf.width} font {style.dxf.font}")
        elif kind == "XREF":
            block = doc.blocks.get(record[4])
            if block is None or not block.block.is_xref or \
                    block.block.dxf.xref_path != record[5]:
                failures.append(f"external reference {record[4]} not seen by ezdxf")
    return failures


def write_r12(path):
    """A release-12 drawing; the records PROGRAM must print for it."""
    doc = ezdxf.new("R12")
    doc.linetypes.add("TRATTO", pattern=[1.0, 0.75, -0.25], description="__ __")
    doc.layers.add("Strade", color=1, linetype="TRATTO")
    doc.layers.add("Edifici", color=5)
    doc.styles.add("Stretto", font="romans", dxfattribs={"width": 0.7})
    msp = doc.modelspace()
    expected = []

    def add(entity, layer):
        expected.extend(record_of(entity, layer))

    add(msp.add_point((1, 2, 3), dxfattribs={"layer": "Edifici"}), None)
    add(msp.add_line((0, 0, 0), (10, 5, 2), dxfattribs={"layer": "Strade",
                                                         "linetype": "TRATTO"}), None)
    add(msp.add_circle((4, 5, 1), 2.5), None)
    add(msp.add_arc((1, 1, 0), 3, 30, 120), None)
    # Bulges and vertex widths are not kept: the vertices carry positions only.
    add(msp.add_polyline2d([(0, 0, 0.5, 0.5, 0), (4, 0, 0.2, 0.3, 0.5), (4, 3, 0, 0, -1)],
                           format="xyseb", close=True,
                           dxfattribs={"default_start_width": 0.25,
                                       "default_end_width": 0.25}), None)
    add(msp.add_polyline2d([(10, 0), (14, 0), (14, 3)],
                           dxfattribs={"elevation": (0, 0, 7), "layer": "Strade"}), None)
    add(msp.add_polyline3d([(0, 0, 1), (4, 0, 2), (4, 3, 3)]), None)
    add(msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)]), None)
    for i, align in enumerate(TextEntityAlignment):
        text = msp.add_text(f"giustificato {align.name}", height=1.5, rotation=15,
                            dxfattribs={"style": "Stretto", "width": 0.7, "oblique": 10})
        second = (20 + 5, i * 3) if align in (TextEntityAlignment.ALIGNED,
                                            TextEntityAlignment.FIT) else None
        text.set_placement((20, i * 3), second, align=align)
        add(text, None)

    vertex = doc.blocks.new("Vertice", base_point=(1, 1, 0))
    vertex.add_circle((1, 1), 0.5, dxfattribs={"layer": "Edifici"})
    vertex.add_attdef("NUM", (1.5, 1), text="0", dxfattribs={"height": 0.8, "prompt": "Numero?"})
    group = doc.blocks.new("Gruppo")
    group.add_blockref("Vertice", (5, 5))
    group.add_line((0, 0), (1, 1))
    ref = msp.add_blockref("Vertice", (10, 20), dxfattribs={"xscale": 2, "yscale": 2,
                                                             "rotation": 30})
    ref.add_auto_attribs({"NUM": "17"})
    add(ref, None)
    add(msp.add_blockref("Gruppo", (30, 30), dxfattribs={"layer": "Strade"}), None)
    doc.saveas(path)

    # Block entities are kept relative to the base point.
    blocks = {
        "Vertice": [["CIRCLE", "Edifici", g(0), g(0), g(0), g(0.5)],
                    ["ATTDEF", "0", g(0.8), g(0), g(1), g(0), "0", "0", "STANDARD",
                     g(0.5), g(0), g(0), "0", "Numero?", "NUM"]],
        "Gruppo": [r for e in group for r in record_of(e)],
    }
    tables = {("LTYPE", "TRATTO"): ["LTYPE", "2", "TRATTO"],
              ("LAYER", "Strade"): ["LAYER", "1", "TRATTO", "Strade"],
              ("LAYER", "Edifici"): ["LAYER", "5", "Continuous", "Edifici"],
              ("STYLE", "Stretto"): ["STYLE", g(0.7), "romans", "Stretto"]}
    return expected, blocks, tables, {"Vertice": (1, 1, 0), "Gruppo": (0, 0, 0)}


def ezdxf_in_ours(program, workdir):
    path = os.path.join(workdir, "ezdxf_r12.dxf")
    expected, expected_blocks, expected_tables, bases = write_r12(path)
    records = run(program, "dump", path)
    tables, blocks, entities = split(records)
    failures = []
    compare("entity", as_printed(entities), expected, failures)
    for name, wanted in expected_blocks.items():
        if name not in blocks:
            failures.append(f"block {name} not loaded")
            continue
        compare(f"block {name} entity", as_printed(blocks[name]), wanted, failures)
    for record in records:
        if record[0] == "BLOCK" and record[-1] in bases:
            if not all(map(same_field, record[1:4], map(g, bases[record[-1]]))):
                failures.append(f"block {record[-1]} base point {record[1:4]}")
    found = {(r[0], r[-1]): r for r in tables}
    for key, wanted in expected_tables.items():
        compare(f"{key[0]} {key[1]}", [found.get(key)], [wanted], failures)
    return failures


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("ours_in_ezdxf", "ezdxf_in_ours"):
        sys.exit(__doc__)
    direction, program, workdir = sys.argv[1:]
    os.makedirs(workdir, exist_ok=True)
    failures = globals()[direction](program, workdir)
    for failure in failures:
        print(failure)
    print(f"ezdxf {ezdxf.__version__}: {direction}: "
          f"{'FAILED' if failures else 'passed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
