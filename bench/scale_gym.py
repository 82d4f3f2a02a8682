#!/usr/bin/env python3
"""Writes a gym of FACTOR times the rooms into a copy of the assets, for the benchmark of how a
frame's cost grows with the gym.

usage: scale_gym.py ASSETS FACTOR

The new rooms repeat the gym's last room, renamed, and join the world's list of rooms; they go
on sale one after the other as the last room does. They stand in rows either side of the gym,
at the spacing of its last two rooms, so that they stay inside the navigation world's corners. Writes templates/world/bench_gym_world_xFACTOR.json and scenes/bench_gym_xFACTOR.json.
"""
import copy
import json
import os
import sys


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
    last, before = by_name[names[-1]], by_name[names[-2]]
    position = lambda room: (room.get("transform") or {}).get("position", [0, 0, 0])
    pitch = max(abs(a - b) for a, b in zip(position(last), position(before)))
    rows = [position(last)[2] + pitch * (i - len(names) + 1) for i in range(len(names) + 1)]
    text = json.dumps(last)
    authored = len(rooms)
    for number in range(authored, authored * factor):
        name = f"Room{number}"
        room = json.loads(text.replace(f'"World/{names[-1]}/', f'"World/{name}/'))
        room["name"] = name
        copy_number = number - authored
        column = copy_number // len(rows) // 2 + 1
        side = -1 if copy_number // len(rows) % 2 == 0 else 1
        room.setdefault("transform", {})["position"] = [
            side * column * pitch, 0, rows[copy_number % len(rows)]]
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
