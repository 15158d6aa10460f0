#!/usr/bin/python3
"""Oracle for the model DXF writer: ezdxf reads the written DXF, and the LINEs it finds must be
exactly the model file's line elements that lie within their face's extents, in the writer's
face order, with (X, Z, Y) coordinates, the layer and the element's own colour."""
import sys

import ezdxf

FILE_FACE_ORDER = [1, 2, 3, 4, 6, 5]     # front, top, right, left, bottom, back
DXF_FACE_ORDER = [1, 2, 3, 6, 4, 5]      # front, top, right, bottom, left, back
UV_AXES = {1: (0, 1), 5: (0, 1), 2: (0, 2), 6: (0, 2), 3: (2, 1), 4: (2, 1)}  # X=0 Y=1 Z=2


def read_model(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    header = lines[0].split(b",")
    faces, at = {}, 1
    for face in FILE_FACE_ORDER:
        fields = lines[at].split(b",")
        count = int(fields[0])
        extents = [float(v) for v in fields[4:8]]  # UMin VMin UMax VMax
        elements = []
        for line in lines[at + 1:at + 1 + count]:
            f = line.split(b",")
            elements.append((int(f[0]), [float(v) for v in f[1:7]], int(f[7]), f[8]))
        faces[face] = (extents, elements)
        at += 1 + count
    return faces


def inside(face, extents, coords):
    u, v = UV_AXES[face]
    umin, vmin, umax, vmax = extents
    points = (coords[0:3], coords[3:6])
    return all(umin - 0.5 <= p[u] <= umax + 0.5 and vmin - 0.5 <= p[v] <= vmax + 0.5
               for p in points)


def main(csv_path, dxf_path):
    faces = read_model(csv_path)
    expected = []
    for face in DXF_FACE_ORDER:
        extents, elements = faces[face]
        for kind, coords, color, layer in elements:
            if kind == 1 and inside(face, extents, coords):
                expected.append((coords, color, layer.decode("cp932")))

    doc = ezdxf.readfile(dxf_path, encoding="cp932")
    lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
    others = [e.dxftype() for e in doc.modelspace() if e.dxftype() != "LINE"]
    assert not others, f"unexpected entities {others[:5]}"
    assert len(lines) == len(expected), f"{len(lines)} LINEs, expected {len(expected)}"
    assert 0 < len(expected) < sum(len(e) for _, e in faces.values()), "sample must clip some"
    for i, (line, (coords, color, layer)) in enumerate(zip(lines, expected)):
        x1, y1, z1, x2, y2, z2 = coords
        want = [(x1, z1, y1), (x2, z2, y2)]
        got = [tuple(line.dxf.start), tuple(line.dxf.end)]
        for g, w in zip(got, want):
            assert all(abs(a - b) <= 0.0005 for a, b in zip(g, w)), f"line {i}: {got} != {want}"
        assert line.dxf.layer == layer, f"line {i}: layer {line.dxf.layer!r} != {layer!r}"
        want_color = color if color > 0 else 256  # no 62 pair: BYLAYER
        assert line.dxf.color == want_color, f"line {i}: colour {line.dxf.color} != {want_color}"
    print(f"ezdxf read {len(lines)} LINEs as expected")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
