#!/usr/bin/env python3
"""Writes a gym of FACTOR times the rooms into a copy of the assets, for the benchmark of how a
frame's cost grows with the gym.

usage: scale_gym.py ASSETS FACTOR [BOUGHT SAVE]

The new rooms are FACTOR - 1 more copies of the whole gym: they repeat its rooms in their order,
renamed, and join the world's list of rooms, so that they go on sale one after the other as the
gym's own rooms do. Copies of the first room are authored hidden, as every later room is, and its
open group and ready point become hidden ones, given with the room when it is bought. The rooms
stand in columns either side of the gym, as far apart as the widest room's own floor is wide, in
the gym's own order from front to back; every floor, and every purchase area in front of a room,
lies inside the navigation world's corners, and no column stands closer to its neighbour, where
its rooms and their purchase areas would stand inside the neighbour's rooms.
Writes templates/world/bench_gym_world_xFACTOR.json and scenes/bench_gym_xFACTOR.json.

With BOUGHT, the save folder of the gym bought and staffed by standing on its purchase areas, it
also writes the folder SAVE: that save with each of its rooms' records (the room, its groups and
points, its staff and their upgrades) repeated for every copy of the room, so that the gym of
FACTOR times the rooms is bought and staffed as the gym is, without buying the copies one by one.
"""
import json
import os
import shutil
import sqlite3
import sys


# The navigation world's corners (x, z) in metres, as the engine sets them.
WORLD_MIN, WORLD_MAX = (-64.0, -32.0), (64.0, 128.0)
# Metres kept between the world's front edge and a room's purchase area in front of its floor.
FRONT_MARGIN = 1.0


def position(node):
    return (node.get("transform") or {}).get("position", [0, 0, 0])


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


def front_of(room):
    """How far in front of the room's origin its purchase area stands, in metres along -z."""
    spot = room.get("overrides", {}).get("Expansion", {}).get("transform", {})
    return max(0.0, -spot.get("position", [0, 0, 0])[2])


def hidden_first_room(room, later):
    """The first room as a later one: hidden until it goes on sale, at the later room's price and
    unlock count, closed by its barrier, its open group and ready point given when it is bought."""
    behaviour = next(b for b in room["behaviours"] if b["type"] == "Room")
    source = next(b for b in later["behaviours"] if b["type"] == "Room")
    behaviour["state"] = "Hide"
    behaviour["costToOpen"] = source["costToOpen"]
    behaviour["unlockNumber"] = source["unlockNumber"]
    behaviour.pop("roomBarrier", None)
    for group in room.get("children", []):
        for group_behaviour in group.get("behaviours", []):
            if group_behaviour["type"] != "ServicePointsGroup":
                continue
            group_behaviour["state"] = "Hide"
            for point in group.get("children", []):
                for point_behaviour in point.get("behaviours", []):
                    if point_behaviour.get("state") in ("ReadyToUse", "OnSale"):
                        point_behaviour["state"] = "Hide"
    return room


def copy_save(bought, save, authored, factor):
    """Writes `save` as `bought` with every room's records repeated for the room's copies. A
    record of a room is keyed KIND.WORLD.ROOM[.MORE]; room number N + k * `authored` is copy k of
    room N."""
    shutil.copytree(bought, save)
    # The backup of the last good start holds the gym alone.
    for name in ("preferences.backup.db", "preferences.lock"):
        if os.path.exists(os.path.join(save, name)):
            os.remove(os.path.join(save, name))
    database = sqlite3.connect(os.path.join(save, "preferences.db"))
    rows = database.execute("SELECT key, value FROM preferences").fetchall()
    copies = []
    for key, value in rows:
        parts = key.split(".")
        if len(parts) < 3 or not parts[1].isdigit() or not parts[2].isdigit():
            continue
        if int(parts[2]) >= authored:
            sys.exit(f"scale_gym.py: the bought save has a record of room {parts[2]}, "
                     f"past the gym's {authored} rooms")
        for number in range(1, factor):
            parts_copy = parts[:2] + [str(int(parts[2]) + number * authored)] + parts[3:]
            copies.append((".".join(parts_copy), value))
    database.executemany("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)", copies)
    database.commit()
    database.close()


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit("usage: scale_gym.py ASSETS FACTOR [BOUGHT SAVE]")
    assets, factor = sys.argv[1], int(sys.argv[2])
    with open(os.path.join(assets, "templates/world/gym_world.json")) as file:
        world = json.load(file)
    root = world["object"]
    view = next(b for b in root["behaviours"] if b["type"] == "WorldView")
    rooms = view["rooms"]
    by_name = {child["name"]: child for child in root["children"]}
    names = [path.split("/")[-1] for path in rooms]
    authored = [by_name[name] for name in names]
    extents = [floor_extent(room, assets) for room in authored]
    # Columns a room's widest own floor apart, out from the gym on both sides. A doorway may
    # reach into the next column's floor, and floors that overlap join; a column whose floors
    # would pass the world's edge is left out, never pushed closer to its neighbour, where a
    # room's floor and areas would lie on the neighbour's walls.
    width = max(own_floor_width(room, assets) for room in authored)
    low_x = min(extent[0] for extent in extents)
    high_x = max(extent[1] for extent in extents)
    columns = []
    for side in (1, -1):
        for step in range(1, 100):
            x = side * step * width
            if x + low_x < WORLD_MIN[0] or x + high_x > WORLD_MAX[0]:
                break
            columns.append(x)
    # Down each column the rooms follow one another as in the gym, each a floor deep, the first
    # with room in front of it for its purchase area.
    start = WORLD_MIN[1] + FRONT_MARGIN + max(front_of(room) for room in authored)
    wanted = len(authored) * (factor - 1)
    placed = []  # (copy of, x, z)
    column, z = 0, start
    for copy_number in range(wanted):
        kind = copy_number % len(authored)
        low_z, high_z = extents[kind][2], extents[kind][3]
        if z - low_z + high_z > WORLD_MAX[1]:
            column, z = column + 1, start
        if column == len(columns):
            sys.exit(f"scale_gym.py: {wanted} rooms do not fit the navigation world "
                     f"({len(columns)} columns, {len(placed)} rooms placed)")
        placed.append((kind, columns[column], z - low_z))
        z += high_z - low_z
    texts = [json.dumps(room) for room in authored]
    for copy_number, (kind, x, z) in enumerate(placed):
        name = f"Room{len(authored) + copy_number}"
        room = json.loads(texts[kind].replace(f'"World/{names[kind]}/', f'"World/{name}/'))
        if kind == 0:
            room = hidden_first_room(room, authored[1])
        room["name"] = name
        room.setdefault("transform", {})["position"] = [x, 0, z]
        root["children"].append(room)
        rooms.append(f"World/{name}")
    template = f"templates/world/bench_gym_world_x{factor}.json"
    with open(os.path.join(assets, template), "w") as file:
        json.dump(world, file, indent=1)
    with open(os.path.join(assets, "scenes/main.json")) as file:
        scene = file.read()
    with open(os.path.join(assets, f"scenes/bench_gym_x{factor}.json"), "w") as file:
        file.write(scene.replace('"templates/world/gym_world.json"', json.dumps(template)))
    if len(sys.argv) == 5:
        copy_save(sys.argv[3], sys.argv[4], len(authored), factor)


if __name__ == "__main__":
    main()
