"""Garage thumbnails of the player cars: a side view of every car in each of its five paints,
"Thumbnail/s_<letter>_1<model>". The proportions and paints come from the vehicle data the race
builds its 3D cars from (assets/art/vehicles.json), so that a thumbnail shows the car the race
draws; the script stops with a message if a field it needs is missing."""
import json
import pathlib
import sys

from svg_style import OUTLINE, Svg, el

LETTERS = "ABCDE"

W, H = 256, 128
GROUND = 114
# A thumbnail is read at a glance: the body is drawn a little taller and the wheels a little
# smaller than the 3D car's.
BODY_STRETCH, WHEEL_SHRINK = 1.2, 0.88

VEHICLES = pathlib.Path(__file__).resolve().parents[3] / "assets" / "art" / "vehicles.json"


def need(car, name):
    if name not in car:
        sys.exit(f"{VEHICLES}: car {car.get('model', '?')} lacks \"{name}\"")
    return car[name]


def car_shape(car):
    """The side-view measures of one car of the vehicle data."""
    hull, cabin = need(car, "hull"), need(car, "cabin")
    ride = need(car, "ride")
    deck = max(section["top"] for section in hull)
    roof = max(section["top"] for section in cabin)
    # The roof runs between the first and last glasshouse section at (nearly) its full height.
    roof_z = [section["z"] for section in cabin if section["top"] >= roof - 0.02]
    return {
        "front": need(car, "front"), "back": need(car, "back"), "ride": ride,
        "body_height": deck - ride, "cabin_height": roof - deck,
        "cabin_rear": cabin[0]["z"], "cabin_front": cabin[-1]["z"],
        "roof_rear": min(roof_z), "roof_front": max(roof_z),
        "wheel_radius": need(car, "wheel_radius"), "wheel_base": (need(car, "axle_front"), need(car, "axle_rear")),
        "wing": need(car, "thumbnail_wing"), "two_tone": need(car, "two_tone"),
    }


def cars():
    data = json.loads(VEHICLES.read_text())
    out = []
    for car in data.get("cars", []):
        paints = need(car, "paints")
        out.append((need(car, "model"), car_shape(car), [tuple(paints[letter]) for letter in LETTERS]))
    if not out:
        sys.exit(f"{VEHICLES} lists no cars")
    return out


def hex_colour(rgb, factor=1.0, lift=0.0):
    return "#" + "".join(f"{round(min(1.0, max(0.0, c * factor + lift)) * 255):02x}" for c in rgb)


def thumbnail(shape, paint):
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
    base_front, base_rear = cx + shape["cabin_front"] * scale, cx + shape["cabin_rear"] * scale
    roof_front, roof_rear = cx + shape["roof_front"] * scale, cx + shape["roof_rear"] * scale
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
    shade = 0.4 if shape["two_tone"] else 0.18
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
    if shape["wing"] > 0:
        wing = y_top - shape["wing"] * scale
        svg.add(el("rect", x=x_rear + 12, y=wing + 3, width=4, height=y_top - wing - 2, fill=OUTLINE))
        svg.add(el("rect", x=x_rear - 2, y=wing - 3, width=34, height=7, rx=2, fill=paint_fill, stroke=OUTLINE,
                   stroke_width=3))
    # wheels
    for axle in (cx + shape["wheel_base"][0] * scale, cx + shape["wheel_base"][1] * scale):
        cy = GROUND - wheel
        svg.add(el("circle", cx=axle, cy=cy, r=wheel + 4, fill=OUTLINE))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel, fill="#23262f"))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel * 0.62, fill=svg.gradient(("#eef2f7", "#8a94a6")),
                   stroke=OUTLINE, stroke_width=2))
        svg.add(el("circle", cx=axle, cy=cy, r=wheel * 0.2, fill="#3a4256"))
    return svg


def sprites():
    out = {}
    for model, shape, paints in cars():
        for letter, paint in zip(LETTERS, paints):
            out[f"Thumbnail/s_{letter}_1{model}"] = thumbnail(shape, paint)
    return out
