"""Currency pictures (coins and jewels in growing heaps for the shops and rewards) and the
players' pictures."""
import math

from svg_style import OUTLINE, Svg, el, gloss, star_points

GEM_COLOURS = (("#a8f6ff", "#0fb3dd"), ("#b5fff0", "#12c9a6"), ("#c4d8ff", "#3a7bff"))


def coin_face(svg, cx, cy, r):
    svg.add(el("circle", cx=cx, cy=cy + r * 0.12, r=r, fill="#b07400", stroke=OUTLINE, stroke_width=r * 0.16))
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=svg.gradient("gold"), stroke=OUTLINE, stroke_width=r * 0.16))
    svg.add(el("circle", cx=cx, cy=cy, r=r * 0.7, fill="none", stroke="#c98a00", stroke_width=r * 0.1))
    svg.add(el("polygon", points=star_points(cx, cy + r * 0.04, r * 0.45, r * 0.19), fill="#fff6b8",
               stroke="#c98a00", stroke_width=r * 0.06))


def coin_stack(svg, cx, bottom, r, count):
    """Coins seen from the side, `count` high, standing on `bottom`."""
    thickness = r * 0.28
    ry = r * 0.42
    for i in range(count):
        y = bottom - ry - i * thickness
        svg.add(el("path", d=f"M{cx - r},{y} v{thickness} a{r},{ry} 0 0 0 {2 * r},0 v{-thickness} Z",
                   fill="#c98a00", stroke=OUTLINE, stroke_width=r * 0.12, stroke_linejoin="round"))
        svg.add(el("ellipse", cx=cx, cy=y, rx=r, ry=ry, fill=svg.gradient("gold"), stroke=OUTLINE,
                   stroke_width=r * 0.12))
    top = bottom - ry - (count - 1) * thickness
    svg.add(el("ellipse", cx=cx, cy=top, rx=r * 0.6, ry=ry * 0.55, fill="none", stroke="#c98a00",
               stroke_width=r * 0.08))


def gem(svg, cx, cy, size, colour=0, angle=0.0):
    s = size / 100
    pts = [(-24, -38), (24, -38), (44, -14), (0, 42), (-44, -14)]
    rot = math.radians(angle)

    def at(x, y):
        return (f"{cx + s * (x * math.cos(rot) - y * math.sin(rot)):.2f},"
                f"{cy + s * (x * math.sin(rot) + y * math.cos(rot)):.2f}")

    svg.add(el("polygon", points=" ".join(at(x, y) for x, y in pts), fill=svg.gradient(GEM_COLOURS[colour]),
               stroke=OUTLINE, stroke_width=size * 0.07, stroke_linejoin="round"))
    svg.add(el("polygon", points=" ".join(at(x, y) for x, y in ((-24, -38), (-12, -14), (12, -14), (24, -38))),
               fill="#ffffff", opacity=0.45))
    svg.add(el("polyline", points=" ".join(at(x, y) for x, y in ((-44, -14), (44, -14))), stroke=OUTLINE,
               stroke_width=size * 0.03, opacity=0.45, fill="none"))
    svg.add(el("polyline", points=" ".join(at(x, y) for x, y in ((-12, -14), (0, 42), (12, -14))), stroke=OUTLINE,
               stroke_width=size * 0.03, opacity=0.45, fill="none"))


def sack(svg, colour=("#d9a066", "#8a5a2b")):
    svg.add(el("path", d="M40,44 Q14,66 18,94 Q22,120 64,120 Q106,120 110,94 Q114,66 88,44 Z",
               fill=svg.gradient(colour), stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    svg.add(el("path", d="M44,46 Q64,54 84,46", stroke="#5a3a1a", stroke_width=6, fill="none",
               stroke_linecap="round"))


def chest(svg, lid_open_fill):
    svg.add(el("rect", x=14, y=70, width=100, height=50, rx=6, fill=svg.gradient(("#c07a3a", "#6e3f16")),
               stroke=OUTLINE, stroke_width=6))
    lid_open_fill()
    svg.add(el("rect", x=14, y=70, width=100, height=12, fill=svg.gradient("gold"), stroke=OUTLINE, stroke_width=4))
    svg.add(el("rect", x=56, y=78, width=16, height=20, rx=3, fill=svg.gradient("gold"), stroke=OUTLINE,
               stroke_width=4))


def gold_picture(level):
    svg = Svg(128, 128)
    svg.add(el("ellipse", cx=64, cy=118, rx=54, ry=7, fill=OUTLINE, opacity=0.3))
    if level == 1:
        coin_stack(svg, 64, 116, 34, 2)
        coin_face(svg, 58, 56, 30)
    elif level == 2:
        coin_stack(svg, 44, 118, 28, 4)
        coin_face(svg, 86, 76, 28)
    elif level == 3:
        coin_stack(svg, 38, 118, 26, 4)
        coin_stack(svg, 90, 118, 26, 6)
        coin_face(svg, 62, 90, 22)
    elif level == 4:
        coin_stack(svg, 30, 118, 24, 5)
        coin_stack(svg, 98, 118, 24, 5)
        coin_stack(svg, 64, 112, 26, 8)
        coin_face(svg, 36, 94, 18)
    elif level == 5:
        for x, y, r in ((44, 40, 16), (84, 36, 16), (64, 26, 18)):
            coin_face(svg, x, y, r)
        sack(svg)
        coin_face(svg, 64, 88, 20)
    else:
        def gold_heap():
            for x, y, r in ((34, 62, 16), (94, 62, 16), (52, 50, 17), (78, 48, 17), (64, 38, 18)):
                coin_face(svg, x, y, r)
        chest(svg, gold_heap)
        coin_face(svg, 100, 104, 14)
    return svg


def jewel_picture(level):
    svg = Svg(128, 128)
    svg.add(el("ellipse", cx=64, cy=118, rx=54, ry=7, fill=OUTLINE, opacity=0.3))
    heaps = {
        1: ((64, 64, 96, 0, 0),),
        2: ((44, 70, 72, 0, -12), (86, 60, 76, 2, 10)),
        3: ((36, 80, 60, 2, -14), (92, 80, 60, 1, 14), (64, 52, 70, 0, 0)),
        4: ((28, 92, 48, 1, -10), (64, 94, 50, 0, 6), (100, 92, 48, 2, 12), (46, 60, 52, 2, -6), (84, 58, 54, 0, 8)),
        5: ((22, 100, 40, 0, -8), (52, 102, 42, 2, 4), (80, 102, 42, 1, -6), (108, 100, 40, 0, 10),
            (38, 72, 44, 1, 12), (72, 70, 46, 0, -8), (58, 42, 50, 2, 0)),
    }
    if level in heaps:
        for cx, cy, size, colour, angle in heaps[level]:
            gem(svg, cx, cy, size, colour, angle)
    elif level == 6:
        svg.add(el("path", d="M10,70 H118 Q114,116 64,118 Q14,116 10,70 Z", fill=svg.gradient("violet"),
                   stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
        for cx, cy, size, colour, angle in ((32, 58, 40, 0, -10), (64, 50, 46, 2, 4), (96, 58, 40, 1, 12),
                                            (48, 36, 36, 1, 0), (80, 34, 36, 0, -6)):
            gem(svg, cx, cy, size, colour, angle)
        svg.add(el("path", d="M10,70 H118 Q114,116 64,118 Q14,116 10,70 Z", fill="none", stroke=OUTLINE,
                   stroke_width=6, stroke_linejoin="round"))
        gloss(svg, 64, 84, 40, 6, opacity=0.3)
    elif level == 7:
        for cx, cy, size, colour, angle in ((42, 36, 34, 0, -10), (84, 34, 34, 2, 8), (64, 24, 38, 1, 0)):
            gem(svg, cx, cy, size, colour, angle)
        sack(svg, colour=("#8fb0ff", "#2a4fa8"))
        gem(svg, 64, 90, 42, 0, 0)
    else:
        def gem_heap():
            for cx, cy, size, colour, angle in ((30, 60, 36, 0, -12), (98, 60, 36, 1, 12), (50, 48, 40, 2, -4),
                                                (80, 46, 40, 0, 6), (64, 34, 44, 1, 0)):
                gem(svg, cx, cy, size, colour, angle)
        chest(svg, gem_heap)
        gem(svg, 104, 104, 30, 2, 14)
    return svg


def coin_icon():
    svg = Svg(64, 64)
    coin_face(svg, 32, 30, 26)
    return svg


def gem_icon():
    svg = Svg(64, 64)
    gem(svg, 32, 33, 62)
    return svg


# (background, suit, helmet, stripe, visor) of each player picture
PLAYER_LOOKS = (
    ("#1d5ae0", "#1b1f2e", "#ffffff", "#e5323b", "#25304d"),
    ("#e5323b", "#2a2f45", "#ffd23a", "#1b1f2e", "#1a2238"),
    ("#22ad47", "#1e3a2a", "#f27800", "#ffffff", "#1c2a3a"),
    ("#6a34dc", "#2b1f4a", "#0fb3dd", "#ffd23a", "#101a33"),
    ("#f27800", "#3a2410", "#1d5ae0", "#ffffff", "#1a2030"),
    ("#0fb3dd", "#0e2a3a", "#e5323b", "#ffd23a", "#2a1018"),
    ("#ffd23a", "#3a2e10", "#22ad47", "#1b1f2e", "#0c2014"),
    ("#3a4256", "#111522", "#ff5fa8", "#ffffff", "#2a1030"),
)


def player_picture(background, suit, helmet, stripe, visor):
    svg = Svg(128, 128)
    svg.add(el("rect", x=4, y=4, width=120, height=120, rx=24, fill=svg.gradient((background, "#0e1220"))))
    svg.add(el("path", d="M18,124 Q18,92 64,88 Q110,92 110,124 Z", fill=suit, stroke=OUTLINE, stroke_width=5))
    svg.add(el("path", d="M52,90 L64,110 L76,90", fill="none", stroke=stripe, stroke_width=5))
    svg.add(el("path", d="M28,62 Q28,18 64,18 Q100,18 100,62 Q100,92 64,94 Q28,92 28,62 Z", fill=helmet,
               stroke=OUTLINE, stroke_width=5))
    svg.add(el("path", d="M58,19 Q64,18 70,19 V92 Q64,93 58,92 Z", fill=stripe))
    svg.add(el("path", d="M34,50 Q64,40 94,50 Q96,66 88,72 Q64,80 40,72 Q32,66 34,50 Z", fill=visor,
               stroke=OUTLINE, stroke_width=4))
    svg.add(el("path", d="M42,52 Q60,46 76,48 Q60,52 46,60 Z", fill="#ffffff", opacity=0.45))
    svg.add(el("rect", x=4, y=4, width=120, height=120, rx=24, fill="none", stroke=OUTLINE, stroke_width=6))
    svg.add(el("rect", x=9, y=9, width=110, height=110, rx=20, fill="none", stroke="#ffffff", stroke_width=2,
               opacity=0.35))
    return svg


def sprites():
    ui = {"shop_gold_thumbnail": coin_icon(), "shop_jewel_thumbnail": gem_icon()}
    for level in range(1, 7):
        ui[f"shop_gold_{level}"] = gold_picture(level)
    for level in range(1, 9):
        ui[f"shop_jewel_{level}"] = jewel_picture(level)
    for number, look in enumerate(PLAYER_LOOKS, start=1):
        ui[f"p_0{number:02d}"] = player_picture(*look)
    return {f"UI/{name}": svg for name, svg in ui.items()}
