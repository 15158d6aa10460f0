#!/usr/bin/python3
"""Oracle for the solid's faces in the DXF that "立体挿入" inserts, on the bracket: ezdxf reads
it. The wireframe's edges come first, as without faces; then triangles as 3DFACEs on
KELVO-FACES that close up (every side met once each way), facing out, whose volume by the
divergence theorem is the bracket's within what the chords cut off the cylinders, and whose
visible sides are exactly the pieces the solid's seen edges are cut into, seen from both faces.
    check_solid_faces_dxf.py SOLID.txt OBJECT.dxf   (as kelvo_solid_faces_dxf_sample writes them)
"""
import math
import sys
from collections import Counter, defaultdict

import ezdxf

# Worked out by hand: the plate and the wall, less the rounded corners and the four holes.
BRACKET_VOLUME = 149500 - 375 * math.pi
# Model units: the mesh puts the points of an edge on it but for rounding.
ON_EDGE = 1e-7
EDGE_LAYERS = {"KELVO-EDGES", "KELVO-UNCERTAIN"}


def model(p):
    """The model's (X, Y, Z) of a host point: the host's Z is the model's Y."""
    return (p[0], p[2], p[1])


def read_solid(path):
    lines = open(path).read().splitlines()
    head = lines[0].split()
    numbers = dict(zip(head[0::2], head[1::2]))
    edges = []
    for line in lines[1:]:
        fields = line.split()
        v = [float(x) for x in fields[1:-1]]
        edge = {"seen": fields[-1] == "seen", "arc": fields[0] == "A"}
        if edge["arc"]:
            edge.update(c=v[0:3], axis=int(v[3]), r=v[4], a=v[5:8], b=v[8:11])
        else:
            edge.update(a=v[0:3], b=v[3:6])
        edges.append(edge)
    return float(numbers["chord"]), float(numbers["curved"]), int(numbers["wireframe"]), edges


def angle(edge, p):
    """Counter-clockwise about +axis, from the axis after it, in [0, 2π)."""
    k, c = edge["axis"], edge["c"]
    return math.atan2(p[(k + 2) % 3] - c[(k + 2) % 3], p[(k + 1) % 3] - c[(k + 1) % 3]) % (
        2 * math.pi)


def along(edge, p):
    """Where the model point p lies along the edge (0 at its start), or None when off it."""
    a, b = edge["a"], edge["b"]
    if not edge["arc"]:
        d = [b[i] - a[i] for i in range(3)]
        t = sum((p[i] - a[i]) * d[i] for i in range(3)) / sum(x * x for x in d)
        foot = [a[i] + t * d[i] for i in range(3)]
        if math.dist(foot, p) > ON_EDGE or not -1e-9 <= t <= 1 + 1e-9:
            return None
        return t
    k, c, r = edge["axis"], edge["c"], edge["r"]
    radial = math.hypot(p[(k + 1) % 3] - c[(k + 1) % 3], p[(k + 2) % 3] - c[(k + 2) % 3])
    if abs(p[k] - c[k]) > ON_EDGE or abs(radial - r) > ON_EDGE:
        return None
    start = angle(edge, a)
    sweep = (angle(edge, b) - start) % (2 * math.pi) or 2 * math.pi
    turned = (angle(edge, p) - start) % (2 * math.pi)
    slack = ON_EDGE / r
    if turned > 2 * math.pi - slack:
        return 0.0
    return turned if turned <= sweep + slack else None


def pieces(edge, points):
    """The sides the mesh cuts the edge into: its points in order, as pairs of host points."""
    on = sorted((t, p) for p in points if (t := along(edge, model(p))) is not None)
    assert len(on) >= 2, ("an edge with fewer than two mesh points", edge)
    assert math.dist(model(on[0][1]), edge["a"]) <= ON_EDGE, ("edge start not in the mesh", edge)
    if edge["a"] != edge["b"]:
        assert math.dist(model(on[-1][1]), edge["b"]) <= ON_EDGE, ("edge end not in the mesh", edge)
    cut = [frozenset((on[i][1], on[i + 1][1])) for i in range(len(on) - 1)]
    if edge["a"] == edge["b"]:
        cut.append(frozenset((on[-1][1], on[0][1])))
    return cut


def check(solid_path, dxf_path):
    chord, curved, wireframe_edges, edges = read_solid(solid_path)
    entities = list(ezdxf.readfile(dxf_path).modelspace())
    kinds = [e.dxftype() for e in entities]
    first_face = kinds.index("3DFACE")
    assert first_face == wireframe_edges, (first_face, wireframe_edges)
    for e in entities[:first_face]:
        assert e.dxftype() in ("LINE", "ARC", "CIRCLE") and e.dxf.layer in EDGE_LAYERS, e
    faces = entities[first_face:]
    assert all(e.dxftype() == "3DFACE" and e.dxf.layer == "KELVO-FACES" for e in faces)

    directed = Counter()
    visibility = defaultdict(set)  # undirected side: whether each use shows it
    volume = 0.0
    for face in faces:
        corners = [tuple(face.dxf.get(f"vtx{k}")) for k in range(4)]
        assert corners[3] == corners[2], ("not a triangle", corners)
        a, b, c = corners[:3]
        assert len({a, b, c}) == 3, corners
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
        for k in (0, 1, 3):  # side 2 runs from the third corner to itself
            p, q = corners[k], corners[(k + 1) % 4]
            directed[(p, q)] += 1
            visibility[frozenset((p, q))].add(not face.is_invisible_edge(k))

    # Closed and facing one way: every side once each way round.
    for (p, q), count in directed.items():
        assert count == 1 and directed[(q, p)] == 1, ("open or folded at", p, q, count)
    # Facing out, and as large as the bracket but for the chords across its cylinders.
    error = abs(volume - BRACKET_VOLUME)
    assert error <= chord * curved, (volume, BRACKET_VOLUME, chord * curved)

    points = {p for p, _ in directed}
    seen = set()
    for edge in edges:
        cut = pieces(edge, points)
        for side in cut:
            assert side in visibility, ("a piece of an edge is no side of the faces", edge)
        if edge["seen"]:
            seen.update(cut)
    for side, shown in visibility.items():
        assert len(shown) == 1, ("the two faces at a side disagree", side)
    visible = {side for side, shown in visibility.items() if True in shown}
    assert visible == seen, (len(visible - seen), len(seen - visible))
    print(f"{len(faces)} faces, volume {volume:.3f} (bracket {BRACKET_VOLUME:.3f}, chord "
          f"{chord:g}), {len(visible)} visible sides on {sum(e['seen'] for e in edges)} seen edges")


check(sys.argv[1], sys.argv[2])
