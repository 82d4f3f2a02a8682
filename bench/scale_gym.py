#!/usr/bin/env python3
"""Writes a gym of FACTOR times the rooms into a copy of the assets, for the benchmark of how a
frame's cost grows with the gym.

usage: scale_gym.py ASSETS FACTOR

The new rooms repeat the gym's last room, renamed, and join the world's list of rooms; they go
on sale one after the other as the last room does. They stand in a grid of columns either side
of the gym, each column a room's floor wide and each row a floor deep, every floor inside the
navigation world's corners. Writes templates/world/bench_gym_world_xFACTOR.json and
scenes/bench_gym_xFACTOR.json.
"""
import copy
import json
import os
import sys


# The navigation world's corners (x, z) in metres, as the engine sets them, and the gap kept
# between the floors of neighbouring rooms (none: the gym's own rooms touch too).
WORLD_MIN, WORLD_MAX = (-64.0, -32.0), (64.0, 128.0)
GAP = 0.0


def position(room):
    return (room.get("transform") or {}).get("position", [0, 0, 0])


def floor_extent(room, assets):
    """The walkable floors of a room, its templates' included, as (low x, high x, low z, high z)
    about its origin. Rotations are left out: the gym's floors are not turned."""
    found = []

    def walk(node, x, z, overrides, path):
        moved = overrides.get(path, {}).get("transform") if path else None
        at = (moved or node.get("transform") or {}).get("position", [0, 0, 0])
        x, z = x + at[0], z + at[2]
        for behaviour in node.get("behaviours", []):
            if behaviour["type"] == "NavigationFloor":
                centre, size = behaviour.get("centre", [0, 0]), behaviour["size"]
                found.append((x + centre[0] - size[0] / 2, x + centre[0] + size[0] / 2,
                              z + centre[1] - size[1] / 2, z + centre[1] + size[1] / 2))
        if "template" in node:
            with open(os.path.join(assets, node["template"])) as file:
                template = json.load(file)["object"]
            walk_template(template, x, z, node.get("overrides", {}))
        for child in node.get("children", []):
            name = child.get("name", "")
            walk(child, x, z, overrides, f"{path}/{name}" if path else name)

    def walk_template(template, x, z, overrides):
        # The template's root stands where the instance stands.
        for behaviour in template.get("behaviours", []):
            walk({"behaviours": [behaviour]}, x, z, {}, "")
        for child in template.get("children", []):
            walk(child, x, z, overrides, child.get("name", ""))

    origin = position(room)
    walk(room, -origin[0], -origin[2], {}, "")
    if not found:
        return (0.0, 0.0, 0.0, 0.0)
    return (min(f[0] for f in found), max(f[1] for f in found), min(f[2] for f in found),
            max(f[3] for f in found))


def own_floor_width(room, assets):
    """The width of the floor on the room's own object, or its widest extent without one."""
    for behaviour in room.get("behaviours", []):
        if behaviour["type"] == "NavigationFloor":
            return behaviour["size"][0]
    low_x, high_x, _, _ = floor_extent(room, assets)
    return high_x - low_x


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: scale_gym.py ASSETS FACTOR")
    assets, factor = sys.argv[1], int(sys.argv[2])
    with open(os.path.join(assets, "templates/world/gym_world.json")) as file:
        world = json.load(file)
    root = world["object"]
    view = next(b for b in root["behaviours"] if b["type"] == "WorldView")
    rooms = view["rooms"]
    by_name = {child["name"]: child for child in root["children"]}
    names = [path.split("/")[-1] for path in rooms]
    last = by_name[names[-1]]
    low_x, high_x, low_z, high_z = floor_extent(last, assets)
    # Columns a room's own floor apart, out from the gym on both sides; a doorway may reach into
    # the next room's floor, and floors that overlap join. The outermost column on a side stands
    # at the world's edge when a whole pitch does not fit there.
    width, depth = own_floor_width(last, assets) + GAP, high_z - low_z + GAP
    columns = []
    for side in (1, -1):
        for step in range(1, 100):
            x = side * step * width
            x = min(max(x, WORLD_MIN[0] - low_x), WORLD_MAX[0] - high_x)
            if columns and any(abs(x - taken) < width / 2 for taken in columns):
                break
            columns.append(x)
    rows = []
    z = WORLD_MIN[1] - low_z
    while z + high_z <= WORLD_MAX[1]:
        rows.append(z)
        z += depth
    authored = len(rooms)
    wanted = authored * factor - authored
    if wanted > len(columns) * len(rows):
        sys.exit(f"scale_gym.py: {wanted} rooms do not fit the navigation world "
                 f"({len(columns)} columns of {len(rows)})")
    text = json.dumps(last)
    for copy_number in range(wanted):
        number = authored + copy_number
        name = f"Room{number}"
        room = json.loads(text.replace(f'"World/{names[-1]}/', f'"World/{name}/'))
        room["name"] = name
        room.setdefault("transform", {})["position"] = [
            columns[copy_number // len(rows)], 0, rows[copy_number % len(rows)]]
        root["children"].append(room)
        rooms.append(f"World/{name}")
    template = f"templates/world/bench_gym_world_x{factor}.json"
    with open(os.path.join(assets, template), "w") as file:
        json.dump(world, file, indent=1)
    with open(os.path.join(assets, "scenes/main.json")) as file:
        scene = file.read()
    with open(os.path.join(assets, f"scenes/bench_gym_x{factor}.json"), "w") as file:
        file.write(scene.replace('"templates/world/gym_world.json"', json.dumps(template)))


if __name__ == "__main__":
    main()
