"""Country flags for the rank panels, named by the upper-case two-letter country code, plus
"none" for an unknown country. Simplified to read at 48 pixels: stripes, crosses and the main
emblem, no lettering."""
import math

import glyphs
from svg_style import OUTLINE, Svg, draw_glyph, el, star_points

W, H = 96, 64
RED, WHITE, BLUE, GREEN, YELLOW, BLACK = "#d8202f", "#ffffff", "#1f3f9a", "#138a3d", "#ffcd00", "#141414"
NAVY = "#0a2a6b"


def hstripes(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    y = 0.0
    out = []
    for colour, weight in zip(colours, weights):
        h = H * weight / total
        out.append(el("rect", x=0, y=round(y, 2), width=W, height=round(h + 0.6, 2), fill=colour))
        y += h
    return out


def vstripes(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    x = 0.0
    out = []
    for colour, weight in zip(colours, weights):
        w = W * weight / total
        out.append(el("rect", x=round(x, 2), y=0, width=round(w + 0.6, 2), height=H, fill=colour))
        x += w
    return out


def star(cx, cy, r, colour, rotation=-90.0):
    return el("polygon", points=star_points(cx, cy, r, r * 0.4, rotation=rotation), fill=colour)


def crescent(cx, cy, r, colour, background, shift):
    return [el("circle", cx=cx, cy=cy, r=r, fill=colour), el("circle", cx=cx + shift, cy=cy, r=r * 0.8, fill=background)]


def nordic_cross(background, cross, inner=None):
    out = [el("rect", x=0, y=0, width=W, height=H, fill=background),
           el("rect", x=26, y=0, width=14, height=H, fill=cross), el("rect", x=0, y=25, width=W, height=14, fill=cross)]
    if inner:
        out += [el("rect", x=30, y=0, width=6, height=H, fill=inner), el("rect", x=0, y=29, width=W, height=6, fill=inner)]
    return out


def union_jack(w, h):
    """The union flag in a w x h box at the origin."""
    t = h / 30
    diagonal = f"M0,0 L{w},{h} M{w},0 L0,{h}"
    return [el("rect", x=0, y=0, width=w, height=h, fill=NAVY),
            el("path", d=diagonal, stroke=WHITE, stroke_width=6 * t),
            el("path", d=diagonal, stroke=RED, stroke_width=2 * t),
            el("rect", x=w / 2 - 5 * t, y=0, width=10 * t, height=h, fill=WHITE),
            el("rect", x=0, y=h / 2 - 5 * t, width=w, height=10 * t, fill=WHITE),
            el("rect", x=w / 2 - 3 * t, y=0, width=6 * t, height=h, fill=RED),
            el("rect", x=0, y=h / 2 - 3 * t, width=w, height=6 * t, fill=RED)]


def us():
    out = hstripes([RED if i % 2 == 0 else WHITE for i in range(13)])
    out.append(el("rect", x=0, y=0, width=40, height=H * 7 / 13, fill="#2a3a7a"))
    for row in range(5):
        for col in range(6):
            out.append(star(4 + col * 6.4, 4 + row * 6.6, 2.2, WHITE))
    return out


def korea():
    out = [el("rect", x=0, y=0, width=W, height=H, fill=WHITE)]
    cx, cy, r = 48, 32, 16
    out.append(f'<g transform="rotate(33.7 {cx} {cy})">'
               + el("circle", cx=cx, cy=cy, r=r, fill="#0047a0")
               + el("path", d=f"M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy} A{r / 2},{r / 2} 0 0 1 {cx},{cy} "
                              f"A{r / 2},{r / 2} 0 0 0 {cx - r},{cy} Z", fill="#cd2e3a")
               + "</g>")
    # trigrams: bars broken (True) or whole, from the centre outwards
    trigrams = (((-1, -1), (False, False, False)), ((1, 1), (True, True, True)),
                ((1, -1), (True, False, True)), ((-1, 1), (False, True, False)))
    for (sx, sy), bars in trigrams:
        angle = math.degrees(math.atan2(sy * 1.0, sx * 1.5))
        distance = 30
        ox, oy = cx + distance * math.cos(math.radians(angle)), cy + distance * math.sin(math.radians(angle))
        group = [f'<g transform="translate({ox:.2f} {oy:.2f}) rotate({angle + 90:.2f})">']
        for i, broken in enumerate(bars):
            y = (i - 1) * 4.2 - 1.4
            if broken:
                group += [el("rect", x=-8, y=y, width=7, height=2.8, fill=BLACK),
                          el("rect", x=1, y=y, width=7, height=2.8, fill=BLACK)]
            else:
                group.append(el("rect", x=-8, y=y, width=16, height=2.8, fill=BLACK))
        group.append("</g>")
        out.append("".join(group))
    return out


def china():
    out = [el("rect", x=0, y=0, width=W, height=H, fill="#de2910"), star(16, 16, 10, YELLOW)]
    for x, y in ((32, 6), (38, 12), (38, 21), (32, 27)):
        out.append(star(x, y, 3.4, YELLOW, rotation=math.degrees(math.atan2(16 - y, 16 - x)) - 90 + 180))
    return out


def taiwan():
    out = [el("rect", x=0, y=0, width=W, height=H, fill="#fe0000"), el("rect", x=0, y=0, width=48, height=32, fill="#000095")]
    out.append(el("polygon", points=star_points(24, 16, 12, 7, points=12), fill=WHITE))
    out.append(el("circle", cx=24, cy=16, r=6.4, fill="#000095"))
    out.append(el("circle", cx=24, cy=16, r=5.2, fill=WHITE))
    return out


def india():
    out = hstripes(["#ff9933", WHITE, "#138808"])
    out.append(el("circle", cx=48, cy=32, r=8.5, fill="none", stroke="#000080", stroke_width=1.8))
    for i in range(12):
        a = math.radians(i * 15)
        out.append(el("line", x1=48 - 8 * math.cos(a), y1=32 - 8 * math.sin(a), x2=48 + 8 * math.cos(a),
                      y2=32 + 8 * math.sin(a), stroke="#000080", stroke_width=0.9))
    return out


def philippines():
    out = hstripes(["#0038a8", "#ce1126"])
    out.append(el("polygon", points=f"0,0 {H * 0.866:.2f},32 0,{H}", fill=WHITE))
    out.append(el("polygon", points=star_points(18, 32, 8.5, 4.5, points=8), fill="#fcd116"))
    for x, y in ((5, 7), (5, 57), (45, 32)):
        out.append(star(x, y, 3.4, "#fcd116"))
    return out


def malaysia():
    out = hstripes(["#cc0001" if i % 2 == 0 else WHITE for i in range(14)])
    out.append(el("rect", x=0, y=0, width=48, height=H * 8 / 14, fill="#010066"))
    out += crescent(18, 18, 11, "#ffcc00", "#010066", 3.5)
    out.append(el("polygon", points=star_points(34, 18, 8, 3.6, points=14), fill="#ffcc00"))
    return out


def singapore():
    out = hstripes(["#ef3340", WHITE])
    out += crescent(18, 16, 10, WHITE, "#ef3340", 4)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append(star(27 + 5.5 * math.cos(a), 16 + 5.5 * math.sin(a), 2.1, WHITE))
    return out


def saudi():
    out = [el("rect", x=0, y=0, width=W, height=H, fill="#006c35")]
    for x, w in ((22, 16), (42, 10), (56, 18)):
        out.append(el("path", d=f"M{x},26 q{w / 4},-8 {w / 2},0 t{w / 2},0", stroke=WHITE, stroke_width=2.4,
                      fill="none", stroke_linecap="round"))
    out.append(el("path", d="M20,40 H72 L78,37 V43 L72,44 H20 Z", fill=WHITE))
    out.append(el("rect", x=26, y=38, width=3, height=8, fill=WHITE))
    return out


def emirates():
    return hstripes(["#00732f", WHITE, BLACK]) + [el("rect", x=0, y=0, width=26, height=H, fill="#ff0000")]


def iran():
    out = hstripes(["#239f40", WHITE, "#da0000"])
    for y in (21, 42):
        for i in range(11):
            out.append(el("rect", x=4 + i * 8.3, y=y - 1.2, width=5, height=1.6, fill=WHITE))
    out.append(el("path", d="M48,24 Q42,28 44,36 Q46,40 48,40 Q50,40 52,36 Q54,28 48,24 Z M48,26 V40", fill="#da0000",
                  stroke="#da0000", stroke_width=1))
    return out


def turkey():
    return ([el("rect", x=0, y=0, width=W, height=H, fill="#e30a17")] + crescent(36, 32, 16, WHITE, "#e30a17", 4.2)
            + [star(58, 32, 8, WHITE, rotation=180)])


def egypt():
    out = hstripes(["#ce1126", WHITE, BLACK])
    out.append(el("path", d="M48,24 L54,28 L54,36 L48,41 L42,36 L42,28 Z", fill="#c09300"))
    out.append(el("path", d="M42,28 L34,26 L40,34 Z M54,28 L62,26 L56,34 Z", fill="#c09300"))
    return out


def spain():
    out = hstripes(["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])
    out.append(el("rect", x=22, y=24, width=12, height=16, rx=3, fill="#aa151b", stroke="#c09300", stroke_width=1.5))
    return out


def portugal():
    out = vstripes(["#046a38", "#da291c"], [2, 3])
    out.append(el("circle", cx=38.4, cy=32, r=12, fill="none", stroke="#ffe900", stroke_width=3))
    out.append(el("rect", x=33.4, y=25, width=10, height=13, rx=3, fill=WHITE, stroke="#da291c", stroke_width=2))
    return out


def brazil():
    return [el("rect", x=0, y=0, width=W, height=H, fill="#009c3b"),
            el("polygon", points="48,6 88,32 48,58 8,32", fill="#ffdf00"),
            el("circle", cx=48, cy=32, r=14, fill="#002776"),
            el("path", d="M35,28 Q48,25 61,36", stroke=WHITE, stroke_width=2.6, fill="none")]


def mexico():
    out = vstripes(["#006847", WHITE, "#ce1126"])
    out.append(el("ellipse", cx=48, cy=33, rx=7, ry=8, fill="#8c5a2b"))
    out.append(el("path", d="M40,40 Q48,46 56,40", stroke="#006847", stroke_width=2, fill="none"))
    return out


def argentina():
    out = hstripes(["#74acdf", WHITE, "#74acdf"])
    out.append(el("polygon", points=star_points(48, 32, 8, 5, points=16), fill="#f6b40e"))
    out.append(el("circle", cx=48, cy=32, r=4.4, fill="#f6b40e", stroke="#85340a", stroke_width=0.6))
    return out


MAPLE = ((0, -1), (0.12, -0.75), (0.3, -0.82), (0.25, -0.4), (0.55, -0.62), (0.5, -0.45), (0.85, -0.5),
         (0.72, -0.25), (0.82, -0.18), (0.45, 0.12), (0.52, 0.3), (0.08, 0.24), (0.06, 0.62), (-0.06, 0.62),
         (-0.08, 0.24), (-0.52, 0.3), (-0.45, 0.12), (-0.82, -0.18), (-0.72, -0.25), (-0.85, -0.5), (-0.5, -0.45),
         (-0.55, -0.62), (-0.25, -0.4), (-0.3, -0.82), (-0.12, -0.75))


def canada():
    out = vstripes(["#d52b1e", WHITE, "#d52b1e"], [1, 2, 1])
    out.append(el("polygon", points=" ".join(f"{48 + 17 * x:.2f},{30 + 17 * y:.2f}" for x, y in MAPLE), fill="#d52b1e"))
    return out


def australia():
    out = [el("rect", x=0, y=0, width=W, height=H, fill=NAVY)] + union_jack(48, 32)
    out.append(el("polygon", points=star_points(24, 48, 7, 3.2, points=7), fill=WHITE))
    for x, y, r in ((72, 14, 3.4), (62, 30, 3.4), (82, 27, 3.4), (72, 52, 3.8), (77, 37, 2)):
        out.append(el("polygon", points=star_points(x, y, r, r * 0.45, points=7), fill=WHITE))
    return out


def none_flag(svg):
    out = [el("rect", x=0, y=0, width=W, height=H, fill=svg.gradient(("#7d8aa6", "#3e4862")))]
    return out


FLAGS = {
    "US": lambda: us(),
    "GB": lambda: union_jack(W, H),
    "KR": korea,
    "JP": lambda: [el("rect", x=0, y=0, width=W, height=H, fill=WHITE), el("circle", cx=48, cy=32, r=19, fill="#bc002d")],
    "CN": china,
    "TW": taiwan,
    "IN": india,
    "ID": lambda: hstripes(["#ce1126", WHITE]),
    "TH": lambda: hstripes(["#a51931", WHITE, "#2d2a4a", WHITE, "#a51931"], [1, 1, 2, 1, 1]),
    "VN": lambda: [el("rect", x=0, y=0, width=W, height=H, fill="#da251d"), star(48, 33, 19, "#ffcd00")],
    "PH": philippines,
    "MY": malaysia,
    "SG": singapore,
    "SA": saudi,
    "AE": emirates,
    "IR": iran,
    "TR": turkey,
    "EG": egypt,
    "RU": lambda: hstripes([WHITE, "#0039a6", "#d52b1e"]),
    "UA": lambda: hstripes(["#0057b7", "#ffd700"]),
    "PL": lambda: hstripes([WHITE, "#dc143c"]),
    "DE": lambda: hstripes([BLACK, "#dd0000", "#ffce00"]),
    "FR": lambda: vstripes(["#0055a4", WHITE, "#ef4135"]),
    "IT": lambda: vstripes(["#009246", WHITE, "#ce2b37"]),
    "ES": spain,
    "PT": portugal,
    "NL": lambda: hstripes(["#ae1c28", WHITE, "#21468b"]),
    "SE": lambda: nordic_cross("#006aa7", "#fecc00"),
    "BR": brazil,
    "MX": mexico,
    "AR": argentina,
    "CA": canada,
    "AU": australia,
}


def flag_picture(parts, overlay=None):
    svg = Svg(W, H)
    clip = svg.define("flag_edge", f'<clipPath id="flag_edge"><rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="7"/>'
                                   "</clipPath>")
    parts = parts(svg) if callable(parts) else parts
    svg.add(f'<g clip-path="url(#{clip})">' + "".join(parts)
            + el("rect", x=0, y=0, width=W, height=H * 0.45, fill="#ffffff", opacity=0.12) + "</g>")
    if overlay:
        overlay(svg)
    svg.add(el("rect", x=2, y=2, width=W - 4, height=H - 4, rx=7, fill="none", stroke=OUTLINE, stroke_width=3.5))
    return svg


def sprites():
    out = {f"Flag/{code}": flag_picture(draw()) for code, draw in FLAGS.items()}
    out["Flag/none"] = flag_picture(none_flag, overlay=lambda svg: draw_glyph(svg, glyphs.globe(), 28, 12, 40,
                                                                             fill="#e3e8f0", outline_px=2.5))
    return out
