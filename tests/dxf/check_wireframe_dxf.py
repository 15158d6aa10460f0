#!/usr/bin/python3
"""Oracle for the wireframe DXF writer: ezdxf reads the written DXF, and its entities must be
the edges kelvo-wireframe printed, in order, with model (X, Y, Z) as the host's (X, Z, Y):
lines end to end, arcs starting and ending where the model's arcs do, circles about the same
centre and axis, certain and uncertain edges on their own layers."""
import math
import sys

import ezdxf
from ezdxf.math import Vec3

TOLERANCE = 1e-9


def host(x, y, z):
    return Vec3(x, z, y)


def near(a, b):
    return (Vec3(a) - Vec3(b)).magnitude <= TOLERANCE


def check(text_path, dxf_path):
    edges = [line.split() for line in open(text_path).read().splitlines()[1:]]
    entities = list(ezdxf.readfile(dxf_path).modelspace())
    assert len(entities) == len(edges), f"{len(entities)} entities for {len(edges)} edges"
    for edge, entity in zip(edges, entities):
        kind, numbers, certainty = edge[0], [float(v) for v in edge[1:-1]], edge[-1]
        layer = "KELVO-EDGES" if certainty == "certain" else "KELVO-UNCERTAIN"
        assert entity.dxf.layer == layer, (edge, entity.dxf.layer)
        if kind == "L":
            assert entity.dxftype() == "LINE", edge
            assert near(entity.dxf.start, host(*numbers[0:3])), (edge, entity.dxf.start)
            assert near(entity.dxf.end, host(*numbers[3:6])), (edge, entity.dxf.end)
            continue
        centre, normal, radius = host(*numbers[0:3]), host(*numbers[3:6]), numbers[6]
        assert entity.dxftype() == ("ARC" if kind == "A" else "CIRCLE"), edge
        assert abs(entity.dxf.radius - radius) <= TOLERANCE, edge
        assert near(entity.ocs().to_wcs(entity.dxf.center), centre), edge
        assert abs(abs(Vec3(entity.dxf.extrusion).normalize().dot(normal)) - 1) <= TOLERANCE, edge
        if kind == "A":
            assert near(entity.start_point, host(*numbers[7:10])), (edge, entity.start_point)
            assert near(entity.end_point, host(*numbers[10:13])), (edge, entity.end_point)
            # And the same way round: its sweep is the model arc's, counter-clockwise about
            # the model normal.
            u = Vec3(numbers[7:10]) - Vec3(numbers[0:3])
            v = Vec3(numbers[10:13]) - Vec3(numbers[0:3])
            sweep = math.degrees(math.atan2(Vec3(numbers[3:6]).dot(u.cross(v)), u.dot(v))) % 360
            span = (entity.dxf.end_angle - entity.dxf.start_angle) % 360
            assert abs(span - sweep) <= 1e-6, (edge, span, sweep)
    print(f"{len(edges)} edges checked")


check(sys.argv[1], sys.argv[2])
