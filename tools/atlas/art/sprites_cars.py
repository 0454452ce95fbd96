"""Garage thumbnails of the player cars: a side view of every car in each of its five paints,
"Thumbnail/s_<letter>_1<model>". The proportions and paint colours are read from the 3D car
art (scenes/art/car_meshes.cpp and materials.cpp) so that a thumbnail shows the car the race
draws; the script stops with a message if those tables cannot be read."""
import pathlib
import re
import sys

from svg_style import OUTLINE, Svg, el

# Model number of catalogue cars 0..8 (the number in their templates and asset names).
MODELS = ("03", "06", "02", "04", "01", "10", "08", "09", "05")
LETTERS = "ABCDE"
# Models whose lower body wears a darker shade of the paint.
TWO_TONE = {"04", "10"}

W, H = 256, 128
GROUND = 114
# A thumbnail is read at a glance: the body is drawn a little taller and the wheels a little
# smaller than the 3D car's.
BODY_STRETCH, WHEEL_SHRINK = 1.2, 0.88

ART = pathlib.Path(__file__).resolve().parents[3] / "scenes" / "art"
SHAPE_FIELDS = ("width", "front", "back", "ride", "body_height", "cabin_height", "cabin_length", "cabin_center",
                "cabin_rake", "wheel_radius", "spoiler")
FLOAT = r"(-?[0-9.]+)f"


def read_table(file, name, row_pattern, expected):
    text = (ART / file).read_text()
    table = re.search(name + r"\{\{(.*?)\}\};", text, re.S)
    rows = re.findall(row_pattern, table.group(1)) if table else []
    if len(rows) != expected:
        sys.exit(f"cannot read {name} from scenes/art/{file}; update sprites_cars.py to its layout")
    return text, rows


def car_shapes():
    _, rows = read_table("car_meshes.cpp", r"kShapes", r"\{" + r",\s*".join([FLOAT] * len(SHAPE_FIELDS)) + r"\}",
                         len(MODELS))
    return [dict(zip(SHAPE_FIELDS, map(float, row))) for row in rows]


def named_colour(text, name):
    match = re.search(r"constexpr Vec3 " + name + r"\{" + r",\s*".join([FLOAT] * 3) + r"\}", text)
    if not match:
        sys.exit(f"cannot read {name} from scenes/art/materials.cpp; update sprites_cars.py to its layout")
    return tuple(map(float, match.groups()))


def car_paints():
    """Per car, the five skin colours A..E."""
    vec = r"(\{[^{}]*\}|kPearl|kJet)"
    text, rows = read_table("materials.cpp", r"kCarPalettes", r"\{" + vec + r",\s*" + vec + r",\s*" + vec + r"\}",
                            len(MODELS))

    def colour(token):
        if token.startswith("{"):
            return tuple(float(v) for v in re.findall(FLOAT, token))
        return named_colour(text, token)

    graphite, gold = named_colour(text, "kGraphite"), named_colour(text, "kGold")
    return [(colour(own), colour(second), graphite, colour(accent), gold) for own, second, accent in rows]


def hex_colour(rgb, factor=1.0, lift=0.0):
    return "#" + "".join(f"{round(min(1.0, max(0.0, c * factor + lift)) * 255):02x}" for c in rgb)


def thumbnail(shape, paint, two_tone):
    svg = Svg(W, H)
    scale = 222 / 3.6
    cx = W / 2 + (shape["back"] - shape["front"]) / 2 * scale
    x_front, x_rear = cx + shape["front"] * scale, cx - shape["back"] * scale
    y_bottom = GROUND - shape["ride"] * scale
    body = shape["body_height"] * scale * BODY_STRETCH
    y_top = y_bottom - body
    wheel = shape["wheel_radius"] * scale * WHEEL_SHRINK
    paint_fill = svg.gradient((hex_colour(paint, 1.1, 0.12), hex_colour(paint, 0.78)))

    svg.add(el("ellipse", cx=cx, cy=GROUND + 2, rx=(x_front - x_rear) / 2 + 8, ry=6, fill=OUTLINE, opacity=0.35))

    # glasshouse
    base_front = cx + (shape["cabin_center"] + shape["cabin_length"] / 2) * scale
    base_rear = cx + (shape["cabin_center"] - shape["cabin_length"] / 2) * scale
    shrink = shape["cabin_length"] * shape["cabin_rake"] * scale
    roof_front, roof_rear = base_front - shrink * 0.7, base_rear + shrink * 0.3
    roof = y_top - shape["cabin_height"] * scale
    cabin = (f"M{base_rear:.1f},{y_top + 2:.1f} L{roof_rear:.1f},{roof + 3:.1f} "
             f"Q{roof_rear + 2:.1f},{roof:.1f} {roof_rear + 10:.1f},{roof:.1f} L{roof_front - 8:.1f},{roof:.1f} "
             f"Q{roof_front:.1f},{roof:.1f} {roof_front + 3:.1f},{roof + 4:.1f} L{base_front:.1f},{y_top + 2:.1f} Z")
    svg.add(el("path", d=cabin, fill=paint_fill, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    inset = 5
    pillar = (roof_front + roof_rear) / 2 + (base_front - base_rear) * 0.05
    glass = svg.gradient(("#bfe9ff", "#3f6f9a"))
    svg.add(el("path", d=f"M{base_rear + inset + 3:.1f},{y_top:.1f} L{roof_rear + inset * 0.6:.1f},{roof + inset:.1f} "
                         f"H{pillar - 3:.1f} V{y_top:.1f} Z", fill=glass))
    svg.add(el("path", d=f"M{pillar + 3:.1f},{y_top:.1f} V{roof + inset:.1f} H{roof_front - inset * 0.8:.1f} "
                         f"L{base_front - inset - 4:.1f},{y_top:.1f} Z", fill=glass))

    # lower body
    nose = min(body * 0.7, 20)
    lower = (f"M{x_rear + 6:.1f},{y_bottom:.1f} H{x_front - 8:.1f} Q{x_front:.1f},{y_bottom:.1f} "
             f"{x_front:.1f},{y_bottom - body * 0.45:.1f} L{x_front - nose:.1f},{y_top + body * 0.12:.1f} "
             f"Q{x_front - nose - 4:.1f},{y_top:.1f} {x_front - nose - 14:.1f},{y_top:.1f} "
             f"H{x_rear + 8:.1f} Q{x_rear + 1:.1f},{y_top:.1f} {x_rear:.1f},{y_top + body * 0.35:.1f} "
             f"V{y_bottom - body * 0.3:.1f} Q{x_rear:.1f},{y_bottom:.1f} {x_rear + 6:.1f},{y_bottom:.1f} Z")
    svg.add(el("path", d=lower, fill=paint_fill))
    clip = svg.define("lower_body", f'<clipPath id="lower_body"><path d="{lower}"/></clipPath>')
    shade = 0.4 if two_tone else 0.18
    svg.add(el("rect", x=0, y=y_bottom - body * shade, width=W, height=body, fill=hex_colour(paint, 0.5),
               clip_path=f"url(#{clip})"))
    svg.add(el("line", x1=pillar, y1=y_top + 2, x2=pillar + body * 0.1, y2=y_bottom - body * shade - 2,
               stroke=OUTLINE, stroke_width=2, opacity=0.5))
    svg.add(el("path", d=lower, fill="none", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    svg.add(el("path", d=f"M{x_rear + 10:.1f},{y_top + 4:.1f} H{x_front - nose - 12:.1f}", stroke="#ffffff",
               stroke_width=3, opacity=0.45, stroke_linecap="round"))
    # lamps
    svg.add(el("rect", x=x_front - nose * 0.55 - 8, y=y_top + body * 0.2, width=10, height=5, rx=2,
               fill="#fff3c4", stroke=OUTLINE, stroke_width=1.5))
    svg.add(el("rect", x=x_rear - 2, y=y_top + body * 0.28, width=7, height=6, rx=2, fill="#ff2a2a",
               stroke=OUTLINE, stroke_width=1.5))
    # rear wing
    if shape["spoiler"] > 0:
        wing = y_top - shape["spoiler"] * scale
        svg.add(el("rect", x=x_rear + 12, y=wing + 3, width=4, height=y_top - wing - 2, fill=OUTLINE))
        svg.add(el("rect", x=x_rear - 2, y=wing - 3, width=34, height=7, rx=2, fill=paint_fill, stroke=OUTLINE,
                   stroke_width=3))
    # wheels
    for axle in (x_front - (shape["wheel_radius"] * 2.1) * scale, x_rear + (shape["wheel_radius"] * 2.1) * scale):
        cy = GROUND - wheel
        svg.add(el("circle", cx=axle, cy=cy, r=wheel + 4, fill=OUTLINE))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel, fill="#23262f"))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel * 0.62, fill=svg.gradient(("#eef2f7", "#8a94a6")),
                   stroke=OUTLINE, stroke_width=2))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel * 0.2, fill="#3a4256"))
    return svg


def sprites():
    out = {}
    for model, shape, paints in zip(MODELS, car_shapes(), car_paints()):
        for letter, paint in zip(LETTERS, paints):
            out[f"Thumbnail/s_{letter}_1{model}"] = thumbnail(shape, paint, model in TWO_TONE)
    return out
