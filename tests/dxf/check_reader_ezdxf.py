#!/usr/bin/python3
"""Oracle for the DXF reader: small R2000 drawings made with ezdxf, read by kelvo-dxfdump, and
checked against ezdxf's own explosion of the same entities (polylines, block references and
arrays taken apart, layers and colours inherited), ellipses and splines against the true curve.

    check_reader_ezdxf.py KELVO_DXFDUMP [CASE ...]
"""
import math
import os
import subprocess
import sys
import tempfile
import time

import ezdxf
from ezdxf.math import Vec3, rational_bspline_from_arc

LINE, CIRCLE, ARC = 1, 3, 4
BYBLOCK, BYLAYER = 0, 256
EXACT_TOLERANCE = 1e-9       # relative to the drawing's size
CURVE_TOLERANCE = 1e-4       # approximated curves, relative to the curve's size
CURVE_SAMPLES = 8000         # samples of the true curve; their chords err far below the tolerance
ERROR_TIME_BOUND = 5.0       # seconds; the reader is meant to give up within one
DUMP_TIME_BOUND = 60.0
MAX_SHOWN_FAILURES = 12


# ---- what kelvo-dxfdump prints -------------------------------------------------------------

class Record:
    def __init__(self, kind, values, color, layer):
        self.kind, self.values, self.color, self.layer = kind, values, color, layer

    def __repr__(self):
        numbers = " ".join(f"{v:.12g}" for v in self.values)
        return f"{'?LC?A'[self.kind] if self.kind < 5 else self.kind} {numbers} colour {self.color} layer {self.layer!r}"


def ParseDump(text):
    lines = text.splitlines()
    if not lines or not lines[0].startswith("count "):
        raise AssertionError(f"no count line in {text[:200]!r}")
    count = int(lines[0].split()[1])
    records = []
    for line in lines[1:]:
        fields = line.split()
        layer = "" if fields[8] == "-" else bytes.fromhex(fields[8]).decode("cp1252")
        records.append(Record(int(fields[0]), [float(v) for v in fields[1:7]], int(fields[7]), layer))
    if count != len(records):
        raise AssertionError(f"count {count} but {len(records)} records")
    return records


def RunDump(tool, path, bound=DUMP_TIME_BOUND):
    started = time.monotonic()
    done = subprocess.run([tool, path], capture_output=True, timeout=bound)
    elapsed = time.monotonic() - started
    return done.returncode, done.stdout.decode("ascii"), done.stderr.decode("utf-8", "replace"), elapsed


# ---- the expected records: ezdxf's explosion with inherited layers and colours ---------------

class Expected:
    """Exact records (kind, geometry, colour, layer) and approximated curves by layer."""

    def __init__(self):
        self.records = []
        self.curves = {}   # layer -> (construction tool kind, tool, colour)


def LayerColors(doc):
    return {layer.dxf.name: abs(layer.dxf.color) for layer in doc.layers}


def Resolve(entity, inherited, layerColors):
    """The layer and colour a record of `entity` carries; `inherited` is the enclosing
    reference's (layer, colour) or None in model space."""
    layer = entity.dxf.layer
    color = entity.dxf.color
    if inherited is not None and layer == "0":
        layer = inherited[0]
    if color == BYBLOCK and inherited is not None:
        return layer, inherited[1]
    if color == BYLAYER:
        return layer, -layerColors[layer]
    return layer, color


def IsPlanar(extrusion):
    e = Vec3(extrusion).normalize()
    return abs(e.x) < 1e-12 and abs(e.y) < 1e-12


def WcsArc(center, radius, startPoint, endPoint, extrusion):
    """An arc in drawing coordinates, counter-clockwise about +Z from start to end (degrees)."""
    if Vec3(extrusion).z < 0:  # counter-clockwise about -Z is clockwise about +Z
        startPoint, endPoint = endPoint, startPoint
    start = math.degrees(math.atan2(startPoint.y - center.y, startPoint.x - center.x))
    end = math.degrees(math.atan2(endPoint.y - center.y, endPoint.x - center.x))
    return (center, radius, start, end)


def Explode(entity, inherited, layerColors, expected):
    kind = entity.dxftype()
    layer, color = Resolve(entity, inherited, layerColors)
    if kind == "LINE":
        start, end = Vec3(entity.dxf.start), Vec3(entity.dxf.end)
        if start.isclose(end, abs_tol=1e-12):
            return  # a zero-length segment of a polyline draws nothing
        expected.records.append((LINE, (start, end), color, layer))
    elif kind in ("CIRCLE", "ARC"):
        extrusion = entity.dxf.extrusion
        if not IsPlanar(extrusion):
            return
        center = entity.ocs().to_wcs(entity.dxf.center)
        if kind == "CIRCLE":
            expected.records.append((CIRCLE, (center, entity.dxf.radius), color, layer))
        else:
            arc = WcsArc(center, entity.dxf.radius, entity.start_point, entity.end_point, extrusion)
            expected.records.append((ARC, arc, color, layer))
    elif kind == "LWPOLYLINE" or (kind == "POLYLINE" and entity.is_2d_polyline):
        if not IsPlanar(entity.dxf.extrusion):
            return
        for part in entity.virtual_entities():
            Explode(part, inherited, layerColors, expected)
    elif kind in ("POLYLINE", "MESH"):
        return  # 3D polylines, polyface meshes and meshes draw nothing
    elif kind == "INSERT":
        cells = list(entity.multi_insert()) if entity.mcount > 1 else [entity]
        for cell in cells:
            for part in cell.virtual_entities():
                Explode(part, (layer, color), layerColors, expected)
    elif kind == "ELLIPSE":
        if not IsPlanar(entity.dxf.extrusion):
            return
        ExplodeEllipse(entity, layer, color, expected)
    elif kind == "SPLINE":
        if layer in expected.curves:
            raise AssertionError(f"two curves on layer {layer}: give each curve its own")
        if entity.control_point_count() or entity.dxf.hasattr("end_tangent"):
            expected.curves[layer] = ("spline", entity.construction_tool(), color)
        else:
            # Through fit points alone, the end tangents are the CAD program's own estimate,
            # which ezdxf only guesses at: the curve must pass through its points.
            expected.curves[layer] = ("fit points", Vec3.list(entity.fit_points), color)
    else:
        raise AssertionError(f"the oracle has no explosion for {kind}")


def ExplodeEllipse(ellipse, layer, color, expected):
    tool = ellipse.construction_tool()
    if abs(ellipse.dxf.ratio - 1.0) < 1e-12:  # a circle or a circular arc, exactly
        center = Vec3(ellipse.dxf.center)
        radius = Vec3(ellipse.dxf.major_axis).magnitude
        if abs(tool.param_span - math.tau) < 1e-12:
            expected.records.append((CIRCLE, (center, radius), color, layer))
        else:
            arc = WcsArc(center, radius, tool.start_point, tool.end_point, ellipse.dxf.extrusion)
            expected.records.append((ARC, arc, color, layer))
        return
    if layer in expected.curves:
        raise AssertionError(f"two curves on layer {layer}: give each curve its own")
    expected.curves[layer] = ("ellipse", tool, color)


def ExpectedOf(doc):
    expected = Expected()
    layerColors = LayerColors(doc)
    for entity in doc.modelspace():
        Explode(entity, None, layerColors, expected)
    return expected


# ---- comparing exact records -----------------------------------------------------------------

def ArcPoint(center, radius, degrees):
    a = math.radians(degrees)
    return Vec3(center.x + radius * math.cos(a), center.y + radius * math.sin(a), center.z)


def RecordGeometry(record):
    v = record.values
    if record.kind == LINE:
        return (Vec3(v[0:3]), Vec3(v[3:6]))
    if record.kind == CIRCLE:
        return (Vec3(v[0:3]), v[3])
    return (Vec3(v[0:3]), v[3], v[4], v[5])


def SameGeometry(kind, want, got, tolerance):
    if kind == LINE:
        a, b = want
        c, d = got
        return ((a.isclose(c, abs_tol=tolerance) and b.isclose(d, abs_tol=tolerance)) or
                (a.isclose(d, abs_tol=tolerance) and b.isclose(c, abs_tol=tolerance)))
    if not want[0].isclose(got[0], abs_tol=tolerance) or abs(want[1] - got[1]) > tolerance:
        return False
    if kind == CIRCLE:
        return True
    # Arcs: the same start and the same end point make the same counter-clockwise arc.
    return all(ArcPoint(want[0], want[1], w).isclose(ArcPoint(got[0], got[1], g), abs_tol=tolerance)
               for w, g in ((want[2], got[2]), (want[3], got[3])))


def DescribeExpected(kind, geometry, color, layer):
    if kind == LINE:
        text = f"L {geometry[0]} {geometry[1]}"
    elif kind == CIRCLE:
        text = f"C centre {geometry[0]} r {geometry[1]:.12g}"
    else:
        text = f"A centre {geometry[0]} r {geometry[1]:.12g} from {geometry[2]:.12g} to {geometry[3]:.12g}"
    return f"{text} colour {color} layer {layer!r}"


def DrawingSize(expected):
    size = 1.0
    for kind, geometry, _, _ in expected:
        if kind == LINE:
            points = list(geometry)
        else:
            points = [geometry[0]]
            size = max(size, geometry[1])
        for p in points:
            size = max(size, abs(p.x), abs(p.y), abs(p.z))
    return size


def CompareExact(expected, records):
    """Matches expected and read records as multisets; returns failure texts."""
    tolerance = EXACT_TOLERANCE * DrawingSize(expected)
    unmatched = list(records)
    missing = []
    for kind, geometry, color, layer in expected:
        for i, record in enumerate(unmatched):
            if (record.kind == kind and record.color == color and record.layer == layer and
                    SameGeometry(kind, geometry, RecordGeometry(record), tolerance)):
                del unmatched[i]
                break
        else:
            missing.append(DescribeExpected(kind, geometry, color, layer))
    failures = [f"expected, not read: {m}" for m in missing]
    failures += [f"read, not expected: {r}" for r in unmatched]
    return failures


# ---- comparing approximated curves with the true curve ---------------------------------------

def TrueCurve(kind, tool):
    if kind == "ellipse":
        span = tool.param_span
        params = [tool.start_param + span * i / CURVE_SAMPLES for i in range(CURVE_SAMPLES + 1)]
        points = list(tool.vertices(params))
        return points, tool.start_point, tool.end_point
    points = list(tool.points([tool.max_t * i / CURVE_SAMPLES for i in range(CURVE_SAMPLES + 1)]))
    return points, points[0], points[-1]


def PieceEnds(record):
    g = RecordGeometry(record)
    if record.kind == LINE:
        return g
    return (ArcPoint(g[0], g[1], g[2]), ArcPoint(g[0], g[1], g[3]))


def PiecePoints(record, spacing):
    g = RecordGeometry(record)
    if record.kind == LINE:
        n = max(1, int(g[0].distance(g[1]) / spacing) + 1)
        return [g[0].lerp(g[1], i / n) for i in range(n + 1)]
    if record.kind == CIRCLE:
        start, sweep = 0.0, 360.0
    else:
        start, sweep = g[2], (g[3] - g[2]) % 360.0 or 360.0
    n = max(1, int(math.radians(sweep) * g[1] / spacing) + 1)
    return [ArcPoint(g[0], g[1], start + sweep * i / n) for i in range(n + 1)]


class Polylines:
    """Dense polylines bucketed on a grid, to ask how far a point lies from them."""

    def __init__(self, polylines, reach):
        self.reach = reach
        self.cells = {}
        self.segments = []
        for points in polylines:
            for a, b in zip(points, points[1:]):
                index = len(self.segments)
                self.segments.append((a, b))
                for p in (a, b):
                    self.cells.setdefault(self.Cell(p), []).append(index)

    def Cell(self, p):
        return (math.floor(p.x / self.reach), math.floor(p.y / self.reach))

    def Distance(self, p):
        """The distance to the nearest segment, or infinity beyond `reach`."""
        cx, cy = self.Cell(p)
        best = math.inf
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for index in self.cells.get((cx + dx, cy + dy), ()):
                    a, b = self.segments[index]
                    best = min(best, SegmentDistance(p, a, b))
        return best


def SegmentDistance(p, a, b):
    ab = b - a
    length2 = ab.magnitude_square
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, (p - a).dot(ab) / length2))
    return p.distance(a + ab * t)


def CurveSize(points):
    xs = [p.x for p in points]
    ys = [p.y for p in points]
    return max(max(xs) - min(xs), max(ys) - min(ys))


def CheckCurve(layer, kind, tool, color, records):
    """The records on a curve's layer: a chain of lines and arcs from one end of the curve to
    the other, within the tolerance of the true curve both ways."""
    if kind == "fit points":
        return CheckThroughPoints(layer, tool, color, records)
    failures = []
    truePoints, start, end = TrueCurve(kind, tool)
    size = CurveSize(truePoints)
    tolerance = CURVE_TOLERANCE * size + 1e-9
    endTolerance = EXACT_TOLERANCE * size
    closed = start.isclose(end, abs_tol=endTolerance)
    name = f"{kind} on layer {layer!r}"
    if not records:
        return [f"{name}: no records"]
    for r in records:
        if r.color != color:
            failures.append(f"{name}: colour {r.color}, expected {color}: {r}")
    lonelyCircle = closed and len(records) == 1 and records[0].kind == CIRCLE
    kinds = {r.kind for r in records}
    if not lonelyCircle and not kinds <= {LINE, ARC}:
        failures.append(f"{name}: records other than lines and arcs: {records}")
        return failures
    if not lonelyCircle:
        failures += CheckChain(name, [PieceEnds(r) for r in records], start, end, closed, endTolerance)
    spacing = size / 2000
    pieces = [PiecePoints(r, spacing) for r in records]
    reach = tolerance + spacing
    trueCurve = Polylines([truePoints], reach)
    worst = max((trueCurve.Distance(p), p) for piece in pieces for p in piece)
    if worst[0] > tolerance:
        failures.append(f"{name}: the pieces stray {worst[0]:.3g} from the curve at {worst[1]} "
                        f"(tolerance {tolerance:.3g})")
    approximation = Polylines(pieces, reach)
    worst = max((approximation.Distance(p), p) for p in truePoints)
    if worst[0] > tolerance:
        failures.append(f"{name}: the curve strays {worst[0]:.3g} from the pieces at {worst[1]} "
                        f"(tolerance {tolerance:.3g})")
    return failures


def CheckThroughPoints(layer, points, color, records):
    """The records on the layer of a spline given by fit points only: a chain of lines and arcs
    from the first fit point to the last, through every other one."""
    name = f"spline through fit points on layer {layer!r}"
    if not records:
        return [f"{name}: no records"]
    size = CurveSize(points)
    tolerance = CURVE_TOLERANCE * size + 1e-9
    failures = [f"{name}: colour {r.color}, expected {color}: {r}" for r in records if r.color != color]
    if not {r.kind for r in records} <= {LINE, ARC}:
        return failures + [f"{name}: records other than lines and arcs: {records}"]
    failures += CheckChain(name, [PieceEnds(r) for r in records], points[0], points[-1],
                           points[0].isclose(points[-1]), EXACT_TOLERANCE * size)
    spacing = size / 2000
    approximation = Polylines([PiecePoints(r, spacing) for r in records], tolerance + spacing)
    for p in points:
        distance = approximation.Distance(p)
        if distance > tolerance:
            failures.append(f"{name}: passes {distance:.3g} from its fit point {p}")
    return failures


def CheckChain(name, ends, start, end, closed, tolerance):
    def Shared(first, second):
        return [(i, j) for i in range(2) for j in range(2)
                if first[i].isclose(second[j], abs_tol=tolerance)]

    failures = []
    for k in range(len(ends) - 1):
        if not Shared(ends[k], ends[k + 1]):
            failures.append(f"{name}: pieces {k} {ends[k]} and {k + 1} {ends[k + 1]} share no end")
    if failures:
        return failures
    if len(ends) == 1:
        free = ends[0]
    else:
        first = 1 - Shared(ends[0], ends[1])[0][0]
        last = 1 - Shared(ends[-2], ends[-1])[0][1]
        free = (ends[0][first], ends[-1][last])
    if closed:
        if not free[0].isclose(free[1], abs_tol=tolerance):
            failures.append(f"{name}: a closed curve whose pieces end at {free[0]} and {free[1]}")
    elif not ((free[0].isclose(start, abs_tol=tolerance) and free[1].isclose(end, abs_tol=tolerance)) or
              (free[0].isclose(end, abs_tol=tolerance) and free[1].isclose(start, abs_tol=tolerance))):
        failures.append(f"{name}: the pieces end at {free[0]} and {free[1]}, the curve at {start} and {end}")
    return failures


# ---- the drawings --------------------------------------------------------------------------

def NewDrawing(layers=(("A", 3), ("B", 5), ("C", 1))):
    doc = ezdxf.new("R2000")
    for name, color in layers:
        doc.layers.add(name, color=color)
    return doc


def Polylines2d(doc):
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0), (10, 0, 0.5), (10, 5, 0), (10, 5, -1), (4, 8, 0.1), (0, 6, 0)],
                       format="xyb", dxfattribs={"layer": "A"})
    msp.add_lwpolyline([(20, 0, -0.5), (30, 2, 0), (28, 9, 1), (21, 7, 0)], format="xyb",
                       close=True, dxfattribs={"layer": "B", "color": 2, "elevation": 4.5})
    msp.add_lwpolyline([(0, 20), (6, 20), (6, 26)], dxfattribs={"layer": "C", "const_width": 0.5})
    old = msp.add_polyline2d([(40, 0, 0.5), (50, 0, 0), (50, 10, -1), (45, 12, 0)], format="xyb",
                             dxfattribs={"layer": "A", "color": 6})
    old.close(True)
    msp.add_polyline2d([(40, 20), (50, 25), (60, 20)], dxfattribs={"layer": "B"})


def ThreeDimensional(doc):
    msp = doc.modelspace()
    msp.add_line((0, 0), (3, 4), dxfattribs={"layer": "A"})  # something, beside what draws nothing
    msp.add_polyline3d([(0, 0, 0), (5, 0, 2), (5, 5, 4)], dxfattribs={"layer": "B"})
    face = msp.add_polyface(dxfattribs={"layer": "B"})
    face.append_face([(0, 0, 0), (4, 0, 0), (4, 4, 1)])
    face.append_face([(0, 0, 0), (4, 4, 1), (0, 4, 1)])
    mesh = msp.add_mesh(dxfattribs={"layer": "C"})
    with mesh.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
        data.faces = [(0, 1, 2, 3)]
    msp.add_circle((2, 2, 0), 1, dxfattribs={"layer": "C", "extrusion": (1, 0, 0)})
    msp.add_arc((2, 2, 0), 1, 10, 80, dxfattribs={"layer": "C", "extrusion": (0, 1, 1)})


def NestedBlocks(doc):
    inner = doc.blocks.new("INNER", base_point=(1, 2))
    inner.add_line((1, 2), (4, 2), dxfattribs={"layer": "C"})
    inner.add_arc((3, 5), 2, 20, 160, dxfattribs={"layer": "0"})
    inner.add_lwpolyline([(0, 0, 0.3), (2, 0, 0), (2, 1, 0)], format="xyb", dxfattribs={"color": 4})
    middle = doc.blocks.new("MIDDLE", base_point=(-2, 0.5))
    middle.add_blockref("INNER", (5, 0), dxfattribs={"xscale": -1, "rotation": 30})
    middle.add_circle((0, 0), 1.5, dxfattribs={"layer": "B"})
    middle.add_blockref("INNER", (0, 10), dxfattribs={"layer": "B", "xscale": 2, "yscale": 2,
                                                    "zscale": 2, "rotation": -75})
    outer = doc.blocks.new("OUTER", base_point=(3, 3))
    outer.add_blockref("MIDDLE", (0, 0), dxfattribs={"rotation": 90, "xscale": 1.5,
                                                   "yscale": 1.5, "zscale": 1.5})
    outer.add_blockref("MIDDLE", (20, 0), dxfattribs={"xscale": -1, "yscale": -1})
    msp = doc.modelspace()
    msp.add_blockref("OUTER", (100, 50), dxfattribs={"layer": "A", "rotation": 12.5})
    msp.add_blockref("OUTER", (-40, 0), dxfattribs={"layer": "C", "xscale": -0.5, "yscale": 0.5,
                                                  "zscale": 0.5})


def AddArray(layout, name, insert, columns, rows, columnSpacing, rowSpacing, dxfattribs):
    """An MINSERT: in the file, an INSERT with column and row counts."""
    array = layout.add_blockref(name, insert, dxfattribs=dxfattribs)
    array.dxf.column_count = columns
    array.dxf.row_count = rows
    array.dxf.column_spacing = columnSpacing
    array.dxf.row_spacing = rowSpacing
    return array


def Arrays(doc):
    cell = doc.blocks.new("CELL", base_point=(1, 2))
    cell.add_line((1, 2), (4, 2), dxfattribs={"layer": "C"})
    cell.add_arc((3, 5), 2, 20, 160, dxfattribs={"layer": "0"})
    grid = doc.blocks.new("GRID")
    AddArray(grid, "CELL", (0, 0), 2, 2, 5, 6, {"xscale": -1, "rotation": 15})
    msp = doc.modelspace()
    AddArray(msp, "CELL", (0, -30), 4, 3, -9, 7, {"layer": "B", "rotation": 20})
    AddArray(msp, "GRID", (50, 0), 2, 1, 30, 0, {"layer": "A", "rotation": -40})


def Inheritance(doc):
    block = doc.blocks.new("PART")
    block.add_line((0, 0), (5, 0), dxfattribs={"layer": "0", "color": BYBLOCK})
    block.add_circle((2, 2), 1, dxfattribs={"layer": "0", "color": BYLAYER})
    block.add_arc((0, 0), 3, 0, 90, dxfattribs={"layer": "0", "color": 5})
    block.add_line((0, 1), (5, 1), dxfattribs={"layer": "B", "color": BYBLOCK})
    block.add_line((0, 2), (5, 2), dxfattribs={"layer": "B"})
    holder = doc.blocks.new("HOLDER")
    holder.add_blockref("PART", (0, 0), dxfattribs={"layer": "0", "color": BYBLOCK})
    holder.add_blockref("PART", (0, 10), dxfattribs={"layer": "C", "color": 2})
    msp = doc.modelspace()
    msp.add_blockref("PART", (0, 0), dxfattribs={"layer": "A", "color": 3})
    msp.add_blockref("PART", (20, 0), dxfattribs={"layer": "A"})
    msp.add_blockref("PART", (40, 0), dxfattribs={"layer": "B", "color": 1})
    msp.add_blockref("HOLDER", (60, 0), dxfattribs={"layer": "A", "color": 4})
    msp.add_line((0, -5), (5, -5), dxfattribs={"layer": "0"})


def ExtrusionMinusZ(doc):
    down = {"extrusion": (0, 0, -1)}
    block = doc.blocks.new("DOWN", base_point=(1, 0))
    block.add_arc((4, 1), 2, 30, 200)
    block.add_line((0, 0), (3, 3), dxfattribs={"layer": "B"})
    block.add_circle((-2, -2), 0.5, dxfattribs={"layer": "C"})
    msp = doc.modelspace()
    msp.add_arc((10, 5, 2), 3, 15, 120, dxfattribs={"layer": "A", **down})
    msp.add_arc((-10, 5, 0), 4, 300, 45, dxfattribs={"layer": "A", **down})
    msp.add_circle((7, -3, -1), 1.25, dxfattribs={"layer": "B", **down})
    msp.add_lwpolyline([(0, 0, 0.4), (5, 0, 0), (5, 5, -0.7), (0, 5, 0)], format="xyb", close=True,
                       dxfattribs={"layer": "C", "elevation": 2, **down})
    msp.add_blockref("DOWN", (30, 10, 1), dxfattribs={"layer": "A", "rotation": 40, **down})


def Ellipses(doc):
    doc.layers.add("E1", color=2)
    doc.layers.add("E2", color=4)
    doc.layers.add("E3", color=6)
    doc.layers.add("E4", color=1)
    msp = doc.modelspace()
    major = Vec3.from_deg_angle(30, 12)
    msp.add_ellipse((5, 3), major, 0.4, 0.7, 4.9, dxfattribs={"layer": "E1"})
    msp.add_ellipse((40, 0), (0, 7), 0.25, dxfattribs={"layer": "E2"})     # full
    msp.add_ellipse((-20, 5), (6, 0), 1.0, dxfattribs={"layer": "A"})       # a circle
    msp.add_ellipse((-20, -20), (3, 4), 1.0, 0.5, 2.0, dxfattribs={"layer": "B"})  # an arc
    msp.add_ellipse((-40, 0), (0, 5), 0.5, 1.0, 5.5,
                    dxfattribs={"layer": "E3", "extrusion": (0, 0, -1)})
    block = doc.blocks.new("OVAL", base_point=(2, 0))
    block.add_ellipse((0, 0), (8, 0), 0.6, 0.2, 3.5, dxfattribs={"layer": "E4"})
    msp.add_blockref("OVAL", (0, 40), dxfattribs={"xscale": -1, "rotation": 25})


def Splines(doc):
    for name, color in (("S1", 2), ("S2", 4), ("S3", 6), ("S4", 1), ("S5", 3), ("S6", 5)):
        doc.layers.add(name, color=color)
    msp = doc.modelspace()
    w = math.sqrt(0.5)
    r, cx, cy = 10.0, 3.0, -2.0
    square = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0)]
    msp.add_rational_spline([(cx + r * x, cy + r * y) for x, y in square],
                            [1, w, 1, w, 1, w, 1, w, 1], degree=2,
                            knots=[0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4], dxfattribs={"layer": "S1"})
    arc = rational_bspline_from_arc(center=(40, 0), radius=6, start_angle=30, end_angle=250)
    msp.add_rational_spline(arc.control_points, arc.weights(), degree=2, knots=arc.knots(),
                            dxfattribs={"layer": "S2"})
    fitted = msp.add_spline([(0, 30), (5, 36), (12, 31), (18, 38), (25, 30)],
                            dxfattribs={"layer": "S3"})
    fitted.dxf.start_tangent = (1, 2, 0)
    fitted.dxf.end_tangent = (1, -1.5, 0)
    msp.add_spline([(0, 50), (4, 58), (9, 52), (15, 55), (16, 49), (24, 51)],
                   dxfattribs={"layer": "S6"})
    msp.add_open_spline([(0, -30), (4, -20), (10, -35), (16, -22), (22, -30), (30, -25)],
                        dxfattribs={"layer": "S4"})
    block = doc.blocks.new("WAVE", base_point=(1, 1))
    block.add_open_spline([(0, 0), (3, 6), (7, -2), (10, 4)], dxfattribs={"layer": "S5"})
    msp.add_blockref("WAVE", (60, 20), dxfattribs={"xscale": -2, "yscale": 2, "zscale": 2,
                                                  "rotation": 70})


CASES = [
    ("polylines", Polylines2d),
    ("3d-entities", ThreeDimensional),
    ("nested-blocks", NestedBlocks),
    ("arrays", Arrays),
    ("inheritance", Inheritance),
    ("extrusion-minus-z", ExtrusionMinusZ),
    ("ellipses", Ellipses),
    ("splines", Splines),
]


def SelfReference(doc):
    block = doc.blocks.new("LOOP")
    block.add_line((0, 0), (1, 0), dxfattribs={"layer": "C"})
    block.add_blockref("LOOP", (2, 0))
    doc.modelspace().add_blockref("LOOP", (0, 0))
    return ["LOOP"]


def MutualReference(doc):
    doc.blocks.new("PING").add_blockref("PONG", (1, 0))
    pong = doc.blocks.new("PONG")
    pong.add_line((0, 0), (1, 1), dxfattribs={"layer": "C"})
    pong.add_blockref("PING", (0, 1))
    doc.modelspace().add_blockref("PING", (0, 0))
    return ["PING", "PONG"]


def ExpansionBomb(doc):
    levels = 8
    names = [f"B{i}" for i in range(levels + 1)]
    doc.blocks.new(names[levels]).add_line((0, 0), (1, 0), dxfattribs={"layer": "C"})
    for level in reversed(range(levels)):
        block = doc.blocks.new(names[level])
        for i in range(10):
            block.add_blockref(names[level + 1], (i, 0))
    doc.modelspace().add_blockref(names[0], (0, 0))
    return names


# Each drawing also holds one sound line on layer A, drawn before the failing reference; the
# failing references' own lines are on layer C and none of them may come out.
ERROR_CASES = [
    ("self-reference", SelfReference),
    ("mutual-reference", MutualReference),
    ("expansion-bomb", ExpansionBomb),
]


# ---- running the cases ---------------------------------------------------------------------

def RunCase(tool, folder, name, build):
    doc = NewDrawing()
    build(doc)
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    expected = ExpectedOf(ezdxf.readfile(path))  # what the file holds, as ezdxf reads it back
    status, out, err, _ = RunDump(tool, path)
    if status != 0:
        return [f"kelvo-dxfdump exited {status}: {err.strip()}"]
    records = ParseDump(out)
    curveLayers = set(expected.curves)
    failures = CompareExact(expected.records, [r for r in records if r.layer not in curveLayers])
    for layer, (kind, curve, color) in sorted(expected.curves.items()):
        failures += CheckCurve(layer, kind, curve, color, [r for r in records if r.layer == layer])
    return failures


def RunErrorCase(tool, folder, name, build):
    doc = NewDrawing()
    doc.modelspace().add_line((0, 0), (0, 9), dxfattribs={"layer": "A"})
    blocks = build(doc)
    path = os.path.join(folder, name + ".dxf")
    doc.saveas(path)
    try:
        status, out, err, elapsed = RunDump(tool, path, bound=4 * ERROR_TIME_BOUND)
    except subprocess.TimeoutExpired:
        return [f"kelvo-dxfdump still running after {4 * ERROR_TIME_BOUND} s"]
    failures = []
    if status != 1:
        failures.append(f"exit status {status}, expected 1")
    if not any(block in err for block in blocks):
        failures.append(f"the message {err.strip()!r} names none of the blocks {blocks}")
    if elapsed > ERROR_TIME_BOUND:
        failures.append(f"took {elapsed:.1f} s")
    try:
        stray = [r for r in ParseDump(out) if r.layer == "C"]
    except (AssertionError, ValueError, IndexError) as error:
        return failures + [f"unreadable output: {error}"]
    if stray:
        failures.append(f"{len(stray)} records from the failing references, first {stray[0]}")
    return failures


def main(argv):
    tool = argv[1]
    wanted = set(argv[2:])
    results = []
    with tempfile.TemporaryDirectory(prefix="kelvo-reader-oracle-") as folder:
        for table, run in ((CASES, RunCase), (ERROR_CASES, RunErrorCase)):
            for name, build in table:
                if wanted and name not in wanted:
                    continue
                try:
                    failures = run(tool, folder, name, build)
                except Exception as error:  # a crash of the oracle is a failure of its case
                    failures = [f"{type(error).__name__}: {error}"]
                results.append((name, failures))
    for name, failures in results:
        print(f"{'ok  ' if not failures else 'FAIL'} {name}")
        for failure in failures[:MAX_SHOWN_FAILURES]:
            print(f"     {failure}")
        if len(failures) > MAX_SHOWN_FAILURES:
            print(f"     ... and {len(failures) - MAX_SHOWN_FAILURES} more")
    failed = [name for name, failures in results if failures]
    print(f"{len(results) - len(failed)} of {len(results)} cases pass" +
          (f"; failing: {' '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
