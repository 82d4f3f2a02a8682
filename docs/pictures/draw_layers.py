#!/usr/bin/env python3
"""Draws docs/pictures/layers.svg: the layers of the code and the one way their includes point.

Run it again after a folder is added or moved: python3 docs/pictures/draw_layers.py
"""
import os

WIDTH, HEIGHT = 860, 580
FONT = "font-family='DejaVu Sans, Verdana, sans-serif'"

# (x, y, width, height, fill, title, lines)
BOXES = {
    "app": (40, 30, 370, 80, "#ffd9a8", "app/", ["the window, options, the loop"]),
    "drive": (450, 30, 370, 80, "#ffd9a8", "tools/drive/", ["the scripted driver, the autoplayer"]),
    "entry": (40, 160, 780, 60, "#f7c8d8", "core/entry/",
              ["GameCore, GameRunner and the root system lists: they alone know every subject"]),
    "game": (40, 260, 780, 110, "#fff1a8", "the game: a folder per subject",
             ["core/  flow/  world/  player/  economy/  clients/",
              "assistants/  services/  store/  devtools/",
              "they meet through components (build/generated/, from each components.toml)"]),
    "engine": (40, 420, 470, 100, "#bfe3c6", "engine/",
               ["scene, assets, ui, input, render, animation, physics,",
                "navigation, audio, prefs, time, log: knows no game, no entity"]),
    "ecs": (550, 420, 270, 100, "#bcd7f2", "ecs/",
            ["contexts, entities, groups,", "collectors, systems, indices:", "knows nothing above it"]),
}

# Arrows point from the includer to what it includes.
ARROWS = [
    ((225, 110), (225, 160)),
    ((635, 110), (635, 160)),
    ((430, 220), (430, 260)),
    ((275, 370), (275, 420)),
    ((685, 370), (685, 420)),
]


def box(x, y, w, h, fill, title, lines):
    parts = [f"<rect x='{x}' y='{y}' width='{w}' height='{h}' rx='14' fill='{fill}' "
             "stroke='#444' stroke-width='2'/>",
             f"<text x='{x + 16}' y='{y + 26}' {FONT} font-size='18' font-weight='bold' "
             f"fill='#222'>{title}</text>"]
    for n, line in enumerate(lines):
        parts.append(f"<text x='{x + 16}' y='{y + 50 + 20 * n}' {FONT} font-size='14' "
                     f"fill='#333'>{line}</text>")
    return "\n".join(parts)


def arrow(start, end):
    """A straight downward arrow with a drawn head (markers render unevenly across viewers)."""
    (x1, y1), (x2, y2) = start, end
    return (f"<line x1='{x1}' y1='{y1}' x2='{x2}' y2='{y2 - 12}' stroke='#444' stroke-width='3'/>"
            f"<path d='M{x2 - 9},{y2 - 14} L{x2 + 9},{y2 - 14} L{x2},{y2} z' fill='#444'/>")


def main():
    out = [f"<svg xmlns='http://www.w3.org/2000/svg' width='{WIDTH}' height='{HEIGHT}' "
           f"viewBox='0 0 {WIDTH} {HEIGHT}'>",
           f"<rect width='{WIDTH}' height='{HEIGHT}' fill='#fbfaf6'/>"]
    out += [box(*layer) for layer in BOXES.values()]
    out += [arrow(*a) for a in ARROWS]
    out.append(f"<text x='40' y='{HEIGHT - 40}' {FONT} font-size='13' fill='#555'>Arrows: "
               "includes, one way only; tools/check-layers refuses the others.</text>")
    out.append(f"<text x='40' y='{HEIGHT - 20}' {FONT} font-size='13' fill='#555'>No game "
               "file includes SDL, GL, OpenAL, Box2D, Recast/Detour or SQLite.</text>")
    out.append("</svg>")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layers.svg")
    with open(path, "w", encoding="utf-8") as svg:
        svg.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
