#!/usr/bin/python3
"""The bracket's views drawn another way give the same edges: each view the host exported is
rewritten with ezdxf (connected lines and arcs of a layer joined into polylines with bulges,
some of them and the remaining arcs laid in the mirrored plane of extrusion -Z, circles placed
as block references, some mirrored), and kelvo-model-from-views must make of the rewritten views
the model's elements it makes of the views as exported (in any order), and kelvo-wireframe the
same edges.

    check_bracket_rewritten.py KELVO_BRACKET_VIEWS KELVO_MODEL_FROM_VIEWS KELVO_WIREFRAME FOLDER
"""
import math
import os
import subprocess
import sys

import ezdxf
from ezdxf.math import Vec3

JOIN_TOLERANCE = 1e-9     # ends of the exported pieces that meet are the same numbers
EDGE_TOLERANCE = 1e-6
DOWN = (0, 0, -1)
CIRCLE_OFFSET = Vec3(2.5, 0)          # where a circle sits from its block's base point
BLOCK_BASE = Vec3(7, -4)


# ---- the exported pieces as directed curves ------------------------------------------------

class Piece:
    """A line or an arc of the export, walked from `start` to `end`; `bulge` is 0 for a line,
    tan(sweep / 4) for an arc, negative when walked clockwise."""

    def __init__(self, entity, reverse=False):
        self.entity = entity
        if entity.dxftype() == "LINE":
            ends = (Vec3(entity.dxf.start), Vec3(entity.dxf.end))
            self.bulge = 0.0
        else:
            ends = (entity.start_point, entity.end_point)
            sweep = (entity.dxf.end_angle - entity.dxf.start_angle) % 360.0
            self.bulge = math.tan(math.radians(sweep) / 4)
        self.start, self.end = ends
        if reverse:
            self.start, self.end, self.bulge = self.end, self.start, -self.bulge


def Chains(entities):
    """Chains of pieces meeting end to start, each walked in one direction."""
    unused = list(entities)
    chains = []
    while unused:
        chain = [Piece(unused.pop(0))]
        grown = True
        while grown:
            grown = False
            for i, entity in enumerate(unused):
                piece = Piece(entity)
                if piece.start.isclose(chain[-1].end, abs_tol=JOIN_TOLERANCE):
                    chain.append(piece)
                elif piece.end.isclose(chain[-1].end, abs_tol=JOIN_TOLERANCE):
                    chain.append(Piece(entity, reverse=True))
                elif piece.end.isclose(chain[0].start, abs_tol=JOIN_TOLERANCE):
                    chain.insert(0, piece)
                elif piece.start.isclose(chain[0].start, abs_tol=JOIN_TOLERANCE):
                    chain.insert(0, Piece(entity, reverse=True))
                else:
                    continue
                del unused[i]
                grown = True
                break
        chains.append(chain)
    return chains


# ---- the ways of writing them again --------------------------------------------------------

def Attributes(entity):
    attributes = {"layer": entity.dxf.layer}
    if entity.dxf.hasattr("color"):
        attributes["color"] = entity.dxf.color
    return attributes


def AddPolyline(msp, chain, mirrored):
    """The chain as one LWPOLYLINE; in the plane of extrusion -Z its x runs the other way, and
    so do its arcs."""
    closed = len(chain) > 1 and chain[-1].end.isclose(chain[0].start, abs_tol=JOIN_TOLERANCE)
    points = [(p.start.x, p.start.y, p.bulge) for p in chain]
    if not closed:
        points.append((chain[-1].end.x, chain[-1].end.y, 0.0))
    attributes = Attributes(chain[0].entity)
    if mirrored:
        points = [(-x, y, -bulge) for x, y, bulge in points]
        attributes["extrusion"] = DOWN
    msp.add_lwpolyline(points, format="xyb", close=closed, dxfattribs=attributes)


def AddMirroredArc(msp, arc):
    """The arc in the plane of extrusion -Z: the centre's x negated, angles a..b become
    180-b..180-a."""
    center = Vec3(arc.dxf.center)
    msp.add_arc((-center.x, center.y, -center.z), arc.dxf.radius, 180 - arc.dxf.end_angle,
                180 - arc.dxf.start_angle, dxfattribs={**Attributes(arc), "extrusion": DOWN})


def AddPieces(msp, chain):
    for piece in chain:
        entity = piece.entity
        if entity.dxftype() == "ARC":
            AddMirroredArc(msp, entity)
        else:
            msp.add_line(entity.dxf.start, entity.dxf.end, dxfattribs=Attributes(entity))


CHAIN_WRITERS = [
    lambda msp, chain: AddPolyline(msp, chain, mirrored=False),
    lambda msp, chain: AddPolyline(msp, chain, mirrored=True),
    AddPieces,
]


def CircleBlock(doc, radius):
    """A block holding one circle of the radius on layer 0 in the colour of its reference."""
    name = f"HOLE-{radius:g}".replace(".", "_")
    if name not in doc.blocks:
        block = doc.blocks.new(name, base_point=BLOCK_BASE)
        block.add_circle(BLOCK_BASE + CIRCLE_OFFSET, radius, dxfattribs={"layer": "0", "color": 0})
    return name


def AddCircleReference(msp, circle, index):
    """The circle as a reference to its block: every other one mirrored, each turned a little
    further, placed so that the circle lands where it was."""
    xscale = -1 if index % 2 else 1
    rotation = 35.0 * index
    offset = Vec3(CIRCLE_OFFSET.x * xscale, CIRCLE_OFFSET.y).rotate_deg(rotation)
    msp.add_blockref(CircleBlock(msp.doc, circle.dxf.radius), Vec3(circle.dxf.center) - offset,
                     dxfattribs={**Attributes(circle), "xscale": xscale, "rotation": rotation})


def Rewrite(source, target, tally):
    doc = ezdxf.readfile(source)
    msp = doc.modelspace()
    entities = list(msp)
    kinds = {e.dxftype() for e in entities}
    if not kinds <= {"LINE", "ARC", "CIRCLE"}:
        raise AssertionError(f"{source}: the export holds {kinds}, not only lines, arcs and circles")
    groups = {}
    for e in entities:
        if e.dxftype() != "CIRCLE":
            groups.setdefault((e.dxf.layer, e.dxf.color), []).append(e)
    circles = [e for e in entities if e.dxftype() == "CIRCLE"]
    for _, members in sorted(groups.items()):
        for chain in Chains(members):
            if len(chain) == 1:
                AddPieces(msp, chain)
                continue
            joined = tally.get("joined chains", 0)
            CHAIN_WRITERS[joined % len(CHAIN_WRITERS)](msp, chain)
            tally["joined chains"] = joined + 1
    for circle in circles:
        AddCircleReference(msp, circle, tally.get("circles", 0))
        tally["circles"] = tally.get("circles", 0) + 1
    for e in entities:
        msp.delete_entity(e)
    for e in msp:
        kind = e.dxftype()
        if Vec3(e.dxf.get("extrusion", (0, 0, 1))).z < 0:
            kind += " -Z"
        if kind == "INSERT" and e.dxf.xscale < 0:
            kind += " mirrored"
        tally[kind] = tally.get(kind, 0) + 1
    doc.saveas(target)


# ---- the tools and their edges -------------------------------------------------------------

def Run(command):
    done = subprocess.run(command, capture_output=True, timeout=300)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited {done.returncode}: "
                             f"{done.stderr.decode('utf-8', 'replace').strip()}")
    return done.stdout.decode("utf-8")


def Edges(modelTool, wireframeTool, folder, arguments):
    model = os.path.join(folder, "bracket.csv")
    Run([modelTool, model] + arguments)
    lines = Run([wireframeTool, model]).splitlines()
    return lines[0], [line.split() for line in lines[1:]]


def SameEdge(a, b):
    if len(a) != len(b) or a[0] != b[0] or a[-1] != b[-1]:
        return False
    return all(abs(float(x) - float(y)) <= EDGE_TOLERANCE for x, y in zip(a[1:-1], b[1:-1]))


def CompareEdges(plain, rewritten):
    failures = []
    if plain[0] != rewritten[0]:
        failures.append(f"'{rewritten[0]}' from the rewritten views, '{plain[0]}' from the exported")
    unmatched = list(rewritten[1])
    for edge in plain[1]:
        match = next((i for i, other in enumerate(unmatched) if SameEdge(edge, other)), None)
        if match is None:
            failures.append(f"only from the exported views: {' '.join(edge)}")
        else:
            del unmatched[match]
    failures += [f"only from the rewritten views: {' '.join(edge)}" for edge in unmatched]
    return failures


def ReadModel(path):
    """The model file's header and, for each face, its header fields and its elements."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    faces, at = [], 1
    while at < len(lines) and lines[at]:
        fields = lines[at].split(b",")
        count = int(fields[0])
        elements = [line.split(b",") for line in lines[at + 1:at + 1 + count]]
        faces.append((fields, elements))
        at += 1 + count
    return lines[0], faces


def Numbers(fields):
    return [float(v) for v in fields]


def SameElement(a, b):
    """Two elements of a face: a line either way round, an arc's angles up to whole turns."""
    if a[0] != b[0] or a[7:] != b[7:]:
        return False
    x, y = Numbers(a[1:7]), Numbers(b[1:7])
    close = lambda p, q: all(abs(u - v) <= EDGE_TOLERANCE for u, v in zip(p, q))
    if a[0].strip() == b"1":
        return close(x, y) or close(x, y[3:6] + y[0:3])
    if a[0].strip() == b"4":
        turns = lambda u, v: abs((u - v + 180.0) % 360.0 - 180.0) <= EDGE_TOLERANCE
        return close(x[0:4], y[0:4]) and turns(x[4], y[4]) and turns(x[5], y[5])
    return close(x, y)


def CompareModels(plainPath, rewrittenPath):
    """The faces' elements must be the same, in any order."""
    plain, rewritten = ReadModel(plainPath), ReadModel(rewrittenPath)
    failures = []
    if len(plain[1]) != len(rewritten[1]):
        return [f"{len(rewritten[1])} faces from the rewritten views, {len(plain[1])} from the exported"]
    for face, ((plainHeader, plainElements), (header, elements)) in enumerate(zip(plain[1], rewritten[1])):
        if len(plainHeader) != len(header) or any(
                abs(u - v) > EDGE_TOLERANCE for u, v in zip(Numbers(plainHeader), Numbers(header))):
            failures.append(f"face {face}: header {header}, from the exported views {plainHeader}")
        unmatched = list(elements)
        for element in plainElements:
            match = next((i for i, e in enumerate(unmatched) if SameElement(element, e)), None)
            if match is None:
                failures.append(f"face {face}: only from the exported views: {b','.join(element)!r}")
            else:
                del unmatched[match]
        failures += [f"face {face}: only from the rewritten views: {b','.join(e)!r}" for e in unmatched]
    return failures


def main(viewsTool, modelTool, wireframeTool, folder):
    plainFolder = os.path.join(folder, "exported")
    rewrittenFolder = os.path.join(folder, "rewritten")
    os.makedirs(plainFolder, exist_ok=True)
    os.makedirs(rewrittenFolder, exist_ok=True)
    plainArguments = Run([viewsTool, plainFolder]).split()
    rewrittenArguments = []
    tally = {}
    for argument in plainArguments:
        if argument.endswith(".dxf"):
            target = os.path.join(rewrittenFolder, os.path.basename(argument))
            Rewrite(argument, target, tally)
            argument = target
        rewrittenArguments.append(argument)
    print("rewritten views hold " + ", ".join(f"{n} {k}" for k, n in sorted(tally.items())))
    for kind in ("LWPOLYLINE", "LWPOLYLINE -Z", "ARC -Z", "INSERT", "INSERT mirrored"):
        if not tally.get(kind):
            raise AssertionError(f"the rewritten views hold no {kind}: the rewriting tests nothing")

    plain = Edges(modelTool, wireframeTool, plainFolder, plainArguments)
    rewritten = Edges(modelTool, wireframeTool, rewrittenFolder, rewrittenArguments)
    failures = CompareModels(os.path.join(plainFolder, "bracket.csv"),
                             os.path.join(rewrittenFolder, "bracket.csv"))
    failures += CompareEdges(plain, rewritten)
    for failure in failures:
        print(failure)
    if failures:
        print(f"FAIL: the rewritten views give another model ({len(failures)} differences)")
        return 1
    print(f"the rewritten views give the same model and the same {plain[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
