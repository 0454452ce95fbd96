"""The race screen: speed dial with booster ring and needle, fuel gauge, stars, sector bar,
score and alarm panels, the touch controls and the full-screen effects."""
import math

import glyphs
from svg_style import OUTLINE, Svg, draw_glyph, el, gloss, star_points

DIAL = 256
CENTRE = DIAL / 2
# The needle turns about the dial's centre from +135 degrees (standing, pointing down-left)
# through 0 (straight up) to -135 degrees (top speed, down-right).
NEEDLE_ZERO, NEEDLE_TOP = 135.0, -135.0
# The booster ring is a radial fill starting at the bottom; the game fills it between these
# shares of a full turn, so the ring's art spans exactly that part of the circle.
BOOSTER_FILL_MIN, BOOSTER_FILL_MAX = 0.097, 0.903


def needle_direction(angle):
    radians = math.radians(angle)
    return -math.sin(radians), -math.cos(radians)


def from_bottom(share, radius):
    """The point `share` of a clockwise turn from the bottom of the dial."""
    phi = 2 * math.pi * share
    return CENTRE - radius * math.sin(phi), CENTRE + radius * math.cos(phi)


def ring_segment(inner, outer, start_share, end_share):
    x0, y0 = from_bottom(start_share, outer)
    x1, y1 = from_bottom(end_share, outer)
    x2, y2 = from_bottom(end_share, inner)
    x3, y3 = from_bottom(start_share, inner)
    large = 1 if end_share - start_share > 0.5 else 0
    return (f"M{x0:.2f},{y0:.2f} A{outer},{outer} 0 {large} 1 {x1:.2f},{y1:.2f} "
            f"L{x2:.2f},{y2:.2f} A{inner},{inner} 0 {large} 0 {x3:.2f},{y3:.2f} Z")


def booster_ring(filled):
    svg = Svg(DIAL, DIAL)
    inset = 0.006  # keeps the outline inside the filled range
    d = ring_segment(104, 124, BOOSTER_FILL_MIN + inset, BOOSTER_FILL_MAX - inset)
    if filled:
        svg.add(el("path", d=d, fill=svg.gradient(("#ffe066", "#ff6a00")), stroke=OUTLINE, stroke_width=4,
                   stroke_linejoin="round"))
        svg.add(el("path", d=ring_segment(117, 121, BOOSTER_FILL_MIN + 0.012, BOOSTER_FILL_MAX - 0.012),
                   fill="#ffffff", opacity=0.45))
    else:
        svg.add(el("path", d=d, fill=svg.gradient("glass"), stroke=OUTLINE, stroke_width=4, opacity=0.8,
                   stroke_linejoin="round"))
    return svg


def speed_dial():
    svg = Svg(DIAL, DIAL)
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=100, fill=svg.gradient("glass"), stroke=OUTLINE, stroke_width=5,
               opacity=0.92))
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=94, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.25))
    # red zone over the last quarter of the sweep
    zone = []
    for i in range(25):
        angle = NEEDLE_TOP + (NEEDLE_ZERO - NEEDLE_TOP) * 0.25 * i / 24
        dx, dy = needle_direction(angle)
        zone.append(f"{CENTRE + 88 * dx:.2f},{CENTRE + 88 * dy:.2f}")
    for i in range(24, -1, -1):
        angle = NEEDLE_TOP + (NEEDLE_ZERO - NEEDLE_TOP) * 0.25 * i / 24
        dx, dy = needle_direction(angle)
        zone.append(f"{CENTRE + 76 * dx:.2f},{CENTRE + 76 * dy:.2f}")
    svg.add(el("polygon", points=" ".join(zone), fill="#ff3b3b", opacity=0.85))
    ticks = 24
    for i in range(ticks + 1):
        angle = NEEDLE_ZERO + (NEEDLE_TOP - NEEDLE_ZERO) * i / ticks
        dx, dy = needle_direction(angle)
        major = i % 4 == 0
        inner = 70 if major else 78
        svg.add(el("line", x1=CENTRE + inner * dx, y1=CENTRE + inner * dy, x2=CENTRE + 88 * dx, y2=CENTRE + 88 * dy,
                   stroke="#ffffff" if major else "#9aa6c0", stroke_width=5 if major else 2.5,
                   stroke_linecap="round"))
    gloss(svg, CENTRE, CENTRE - 52, 64, 26, opacity=0.1)
    return svg


def speed_needle():
    svg = Svg(DIAL, DIAL)
    tip = CENTRE - 90
    svg.add(el("polygon", points=f"{CENTRE - 7},{CENTRE + 18} {CENTRE - 3},{tip} {CENTRE + 3},{tip} "
                                 f"{CENTRE + 7},{CENTRE + 18}",
               fill=svg.gradient(("#ffd166", "#ff4d1a"), horizontal=True), stroke=OUTLINE, stroke_width=3,
               stroke_linejoin="round"))
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=15, fill=svg.gradient("dark"), stroke=OUTLINE, stroke_width=3))
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=6, fill="#ff8c1a"))
    return svg


FUEL_FRAME = (424, 72)
FUEL_BAR = (328, 32)
FUEL_BAR_AT = (80, 20)  # where the bar sits on the frame (top-left)
FUEL_ICON_CENTRE = (40, 36)


def fuel_frame():
    w, h = FUEL_FRAME
    svg = Svg(w, h)
    svg.add(el("rect", x=3, y=3, width=w - 6, height=h - 6, rx=(h - 6) / 2, fill=svg.gradient("glass"),
               stroke=OUTLINE, stroke_width=5, opacity=0.9))
    bx, by = FUEL_BAR_AT
    bw, bh = FUEL_BAR
    svg.add(el("rect", x=bx - 3, y=by - 3, width=bw + 6, height=bh + 6, rx=(bh + 6) / 2, fill="#05070d",
               stroke="#ffffff", stroke_width=1.5, stroke_opacity=0.25))
    cx, cy = FUEL_ICON_CENTRE
    svg.add(el("circle", cx=cx, cy=cy, r=27, fill="#05070d", stroke="#ffffff", stroke_width=1.5,
               stroke_opacity=0.25))
    return svg


def fuel_bar(colour):
    w, h = FUEL_BAR
    svg = Svg(w, h)
    svg.add(el("rect", x=1, y=1, width=w - 2, height=h - 2, rx=(h - 2) / 2, fill=svg.gradient(colour)))
    svg.add(el("rect", x=8, y=4, width=w - 16, height=7, rx=3.5, fill="#ffffff", opacity=0.35))
    return svg


def hud_star(on, size=64):
    svg = Svg(size, size)
    points = star_points(size / 2, size / 2 + size * 0.03, size * 0.46, size * 0.2)
    if on:
        svg.add(el("polygon", points=points, fill=svg.gradient("gold"), stroke=OUTLINE, stroke_width=size / 16,
                   stroke_linejoin="round"))
        svg.add(el("polygon", points=star_points(size / 2, size / 2 - size * 0.04, size * 0.2, size * 0.09),
                   fill="#ffffff", opacity=0.5))
    else:
        svg.add(el("polygon", points=points, fill="#0e1220", fill_opacity=0.6, stroke="#8a94a6",
                   stroke_width=size / 16, stroke_linejoin="round"))
    return svg


def big_star(size=160):
    svg = Svg(size, size)
    c = size / 2
    svg.add(el("circle", cx=c, cy=c, r=c - 2, fill=svg.radial("#fff3a0", "#ffb000", 0.85, 0.0)))
    svg.add(el("polygon", points=star_points(c, c + 5, 64, 27), fill=svg.gradient("gold"), stroke=OUTLINE,
               stroke_width=7, stroke_linejoin="round"))
    svg.add(el("polygon", points=star_points(c, c - 4, 30, 13), fill="#ffffff", opacity=0.45))
    for x, y, r in ((c + 44, c - 52, 9), (c - 56, c - 30, 6)):
        svg.add(el("polygon", points=star_points(x, y, r, r * 0.3, points=4, rotation=0), fill="#ffffff"))
    return svg


DISTANCE_BAR = (352, 28)


def distance_bar():
    w, h = DISTANCE_BAR
    svg = Svg(w, h)
    svg.add(el("rect", x=2, y=6, width=w - 4, height=h - 12, rx=(h - 12) / 2, fill=svg.gradient("glass"),
               stroke=OUTLINE, stroke_width=3, opacity=0.9))
    for i in range(1, 8):
        x = 2 + (w - 4) * i / 8
        svg.add(el("line", x1=x, y1=10, x2=x, y2=h - 10, stroke="#ffffff", stroke_width=2, opacity=0.35))
    # chequered finish at the right end
    for row in range(2):
        for col in range(3):
            if (row + col) % 2 == 0:
                svg.add(el("rect", x=w - 26 + col * 6, y=8 + row * 6, width=6, height=6, fill="#ffffff"))
    return svg


def mini_car():
    svg = Svg(56, 36)
    draw_glyph(svg, glyphs.car_side(), 2, -14, 52, fill="orange", outline_px=2.5)
    return svg


def sector_badge():
    w, h = 128, 52
    svg = Svg(w, h)
    svg.add(el("rect", x=3, y=3, width=w - 6, height=h - 6, rx=(h - 6) / 2, fill=svg.gradient("navy"),
               stroke=OUTLINE, stroke_width=4))
    draw_glyph(svg, glyphs.chequered_flag(), 10, 8, 36, outline_px=2)
    return svg


def score_panel():
    w, h = 340, 96
    svg = Svg(w, h)
    svg.add(el("rect", x=3, y=3, width=w - 6, height=h - 6, rx=18, fill=svg.gradient("glass"), stroke=OUTLINE,
               stroke_width=4, opacity=0.82))
    svg.add(el("rect", x=14, y=12, width=6, height=h - 24, rx=3, fill=svg.gradient("orange")))
    return svg


def slanted_panel(w, h, colour, slant, opacity):
    svg = Svg(w, h)
    pts = f"{slant + 3},3 {w - 3},3 {w - slant - 3},{h - 3} 3,{h - 3}"
    svg.add(el("polygon", points=pts, fill=svg.gradient(colour), stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round", opacity=opacity))
    svg.add(el("polyline", points=f"{slant + 8},8 {w - 10},8", stroke="#ffffff", stroke_width=2.5, opacity=0.45,
               fill="none"))
    return svg


def steer_button(glyph):
    size = 160
    svg = Svg(size, size)
    svg.add(el("circle", cx=80, cy=80, r=74, fill=svg.gradient("glass"), stroke="#ffffff", stroke_width=5,
               opacity=0.75))
    draw_glyph(svg, glyph, 36, 36, 88, outline_px=4)
    return svg


def pedal(w, h, colour):
    svg = Svg(w, h)
    svg.add(el("rect", x=6, y=6, width=w - 12, height=h - 12, rx=18, fill=svg.gradient("grey"), stroke=OUTLINE,
               stroke_width=5))
    svg.add(el("rect", x=14, y=14, width=w - 28, height=h - 28, rx=12, fill=svg.gradient("dark")))
    grooves = 5
    for i in range(grooves):
        y = 26 + (h - 52) * i / (grooves - 1)
        svg.add(el("rect", x=24, y=y - 4, width=w - 48, height=8, rx=4, fill=svg.gradient(colour)))
    gloss(svg, w / 2, 14, w * 0.35, 6, opacity=0.3)
    return svg


def booster_button():
    size = 192
    svg = Svg(size, size)
    c = size / 2
    svg.add(el("circle", cx=c, cy=c, r=c - 4, fill=svg.radial("#ffb347", "#ff6a00", 1.0, 0.0)))
    svg.add(el("circle", cx=c, cy=c, r=c - 18, fill=svg.gradient(("#ffcf6b", "#f06000")), stroke=OUTLINE,
               stroke_width=6))
    svg.add(el("circle", cx=c, cy=c, r=c - 27, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.5))
    flame = glyphs.Glyph()
    flame.area("path", d="M50,4 Q72,30 70,52 Q80,44 78,32 Q96,56 86,76 Q76,96 50,96 Q24,96 14,76 "
                         "Q4,56 22,32 Q20,46 30,52 Q28,30 50,4 Z")
    flame.detail("path", d="M50,44 Q64,60 62,76 Q60,88 50,88 Q40,88 38,76 Q36,60 50,44 Z", fill="#ffd23a")
    draw_glyph(svg, flame, 52, 46, 88, outline_px=4)
    gloss(svg, c, c - 48, 44, 16, opacity=0.25)
    return svg


def steering_wheel():
    svg = Svg(DIAL, DIAL)
    c = CENTRE
    svg.add(el("circle", cx=c, cy=c, r=108, fill="none", stroke=OUTLINE, stroke_width=30))
    svg.add(el("circle", cx=c, cy=c, r=108, fill="none", stroke=svg.gradient("dark"), stroke_width=22))
    svg.add(el("circle", cx=c, cy=c, r=112, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.25))
    # the mark at the top shows how far the wheel is turned
    svg.add(el("rect", x=c - 9, y=c - 120, width=18, height=24, rx=3, fill=svg.gradient("orange"), stroke=OUTLINE,
               stroke_width=3))
    spokes = (f"M{c - 98},{c - 8} L{c - 34},{c - 14} L{c + 34},{c - 14} L{c + 98},{c - 8} L{c + 98},{c + 12} "
              f"L{c + 30},{c + 22} L{c + 16},{c + 98} L{c - 16},{c + 98} L{c - 30},{c + 22} L{c - 98},{c + 12} Z")
    svg.add(el("path", d=spokes, fill=svg.gradient("grey"), stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    svg.add(el("circle", cx=c, cy=c + 4, r=36, fill=svg.gradient("dark"), stroke=OUTLINE, stroke_width=5))
    svg.add(el("circle", cx=c, cy=c + 4, r=14, fill=svg.gradient("orange"), stroke=OUTLINE, stroke_width=3))
    return svg


def steering_wheel_back():
    svg = Svg(DIAL, DIAL)
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=124, fill=svg.radial("#0e1220", "#0e1220", 0.55, 0.15)))
    svg.add(el("circle", cx=CENTRE, cy=CENTRE, r=122, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.4,
               stroke_dasharray="10 12"))
    return svg


def speed_lines():
    w, h = 512, 288
    svg = Svg(w, h)
    cx, cy = w / 2, h / 2
    count = 44
    for i in range(count):
        angle = 2 * math.pi * (i + 0.37 * (i % 3)) / count
        inner = 0.55 + 0.12 * ((i * 7) % 5) / 4
        dx, dy = math.cos(angle), math.sin(angle)
        reach = 1.4
        half = 2.4 + (i % 4) * 0.9
        x0, y0 = cx + dx * cx * inner, cy + dy * cy * inner
        x1, y1 = cx + dx * cx * reach, cy + dy * cy * reach
        nx, ny = -dy * half, dx * half
        svg.add(el("polygon", points=f"{x0:.1f},{y0:.1f} {x1 + nx:.1f},{y1 + ny:.1f} {x1 - nx:.1f},{y1 - ny:.1f}",
                   fill="#ffffff", opacity=0.55))
    return svg


def vignette():
    w, h = 512, 288
    svg = Svg(w, h)
    svg.add(el("rect", x=0, y=0, width=w, height=h, fill=svg.radial("#ffffff", "#ffffff", 0.0, 0.9, r=0.72)))
    return svg


# right edges of the six sensitivity levels, as shares of the gauge's width
SENSITIVITY_STEPS = (0.182, 0.329, 0.512, 0.659, 0.824, 1.0)


def sensitivity_gauge(lit):
    w, h = 220, 48
    svg = Svg(w, h)
    left = 0.0
    for i, right in enumerate(SENSITIVITY_STEPS):
        x0, x1 = left * w + 3, right * w - 3
        bar_h = 14 + (h - 20) * i / 5
        paint = svg.gradient("orange") if lit else "#0e1220"
        svg.add(el("rect", x=x0, y=h - 3 - bar_h, width=x1 - x0, height=bar_h, rx=3, fill=paint, stroke=OUTLINE,
                   stroke_width=2.5, opacity=None if lit else 0.6))
        left = right
    return svg


def sprites():
    ui = {
        "hud_speed_dial": speed_dial(),
        "hud_speed_needle": speed_needle(),
        "hud_booster_ring": booster_ring(filled=True),
        "hud_booster_ring_bg": booster_ring(filled=False),
        "hud_fuel_frame": fuel_frame(),
        "hud_fuel_bar": fuel_bar("green"),
        "hud_fuel_bar_red": fuel_bar("red"),
        # The colour-blind pair: blue and orange stay apart in every common kind of colour blindness.
        "hud_fuel_bar_blue": fuel_bar("blue"),
        "hud_fuel_bar_orange": fuel_bar("orange"),
        "hud_star_on": hud_star(on=True),
        "hud_star_off": hud_star(on=False),
        "hud_star_big": big_star(),
        "hud_distance_bar": distance_bar(),
        "hud_mini_car": mini_car(),
        "hud_sector_badge": sector_badge(),
        "hud_panel_score": score_panel(),
        "hud_panel_alarm": slanted_panel(380, 84, "glass", 24, 0.85),
        "hud_panel_combo": slanted_panel(260, 64, "orange", 18, 0.95),
        "hud_btn_left": steer_button(glyphs.arrow_left()),
        "hud_btn_right": steer_button(glyphs.arrow_right()),
        "hud_btn_accel": pedal(128, 200, "green"),
        "hud_btn_brake": pedal(152, 136, "red"),
        "hud_btn_booster": booster_button(),
        "hud_steering_wheel": steering_wheel(),
        "hud_steering_wheel_back": steering_wheel_back(),
        "fx_speed_lines": speed_lines(),
        "fx_vignette": vignette(),
        "gauge_sensitivity": sensitivity_gauge(lit=True),
        "gauge_sensitivity_bg": sensitivity_gauge(lit=False),
    }
    return {f"UI/{name}": svg for name, svg in ui.items()}
