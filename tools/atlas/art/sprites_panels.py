"""Panels, frames and bars shared by the popups and the lobby screens."""
from svg_style import OUTLINE, Svg, el, gloss, star_points


def popup_panel():
    w, h = 640, 420
    header = 76
    svg = Svg(w, h)
    svg.add(el("rect", x=4, y=10, width=w - 8, height=h - 12, rx=30, fill=OUTLINE, opacity=0.35))
    svg.add(el("rect", x=4, y=4, width=w - 8, height=h - 12, rx=30, fill=svg.gradient("navy"), stroke=OUTLINE,
               stroke_width=6))
    svg.add(el("path", d=f"M7,{header} V34 Q7,7 34,7 H{w - 34} Q{w - 7},7 {w - 7},34 V{header} Z",
               fill=svg.gradient("blue")))
    svg.add(el("line", x1=7, y1=header, x2=w - 7, y2=header, stroke=OUTLINE, stroke_width=4))
    svg.add(el("rect", x=14, y=14, width=w - 28, height=h - 26, rx=22, fill="none", stroke="#ffffff",
               stroke_width=2.5, opacity=0.3))
    gloss(svg, w / 2, 26, w * 0.4, 12, opacity=0.18)
    return svg


def card_panel():
    w, h = 240, 280
    svg = Svg(w, h)
    svg.add(el("rect", x=4, y=9, width=w - 8, height=h - 11, rx=22, fill=OUTLINE, opacity=0.3))
    svg.add(el("rect", x=4, y=4, width=w - 8, height=h - 11, rx=22, fill=svg.gradient("white"), stroke=OUTLINE,
               stroke_width=5))
    svg.add(el("rect", x=14, y=14, width=w - 28, height=h * 0.55, rx=14, fill=svg.gradient(("#dfe8f7", "#bccbe4"))))
    return svg


def row_panel():
    """White so that the scene can tint it (the missions colour their rows)."""
    w, h = 600, 72
    svg = Svg(w, h)
    svg.add(el("rect", x=3, y=3, width=w - 6, height=h - 6, rx=14, fill=svg.gradient(("#ffffff", "#d9dee8")),
               stroke=OUTLINE, stroke_width=4))
    svg.add(el("rect", x=10, y=8, width=w - 20, height=14, rx=7, fill="#ffffff", opacity=0.5))
    return svg


def counter_panel():
    w, h = 240, 64
    svg = Svg(w, h)
    svg.add(el("rect", x=3, y=6, width=w - 6, height=h - 12, rx=(h - 12) / 2, fill=svg.gradient("glass"),
               stroke=OUTLINE, stroke_width=4, opacity=0.9))
    svg.add(el("circle", cx=h / 2, cy=h / 2, r=h / 2 - 3, fill=svg.gradient("navy"), stroke=OUTLINE, stroke_width=4))
    return svg


def selection_frame():
    size = 176
    svg = Svg(size, size)
    svg.add(el("rect", x=6, y=6, width=size - 12, height=size - 12, rx=24, fill="none", stroke="#ffd23a",
               stroke_width=12, opacity=0.35))
    svg.add(el("rect", x=10, y=10, width=size - 20, height=size - 20, rx=20, fill="none", stroke=OUTLINE,
               stroke_width=9))
    svg.add(el("rect", x=10, y=10, width=size - 20, height=size - 20, rx=20, fill="none",
               stroke=svg.gradient("gold"), stroke_width=5))
    return svg


def level_badge():
    size = 64
    svg = Svg(size, size)
    svg.add(el("polygon", points=star_points(32, 32, 30, 25, points=12, rotation=0), fill=svg.gradient("gold"),
               stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"))
    svg.add(el("circle", cx=32, cy=32, r=19, fill=svg.gradient(("#ffcf4d", "#d98e00"))))
    return svg


BAR_TRACK = (320, 28)
BAR_FILL = (312, 20)


def bar_track():
    w, h = BAR_TRACK
    svg = Svg(w, h)
    svg.add(el("rect", x=2, y=2, width=w - 4, height=h - 4, rx=(h - 4) / 2, fill="#0b0e18", stroke=OUTLINE,
               stroke_width=3, fill_opacity=0.85))
    return svg


def bar_fill(colour):
    w, h = BAR_FILL
    svg = Svg(w, h)
    svg.add(el("rect", x=0, y=0, width=w, height=h, rx=h / 2, fill=svg.gradient(colour)))
    svg.add(el("rect", x=6, y=3, width=w - 12, height=5, rx=2.5, fill="#ffffff", opacity=0.4))
    return svg


def star_box(big):
    size = 192
    svg = Svg(size, size)
    body, lid, ribbon = (("violet", "blue", "gold") if not big else (("#ffd86b", "#c77a00"), "orange", "red"))
    bx, by, bw, bh = 30, 84, 132, 92
    svg.add(el("ellipse", cx=96, cy=180, rx=78, ry=9, fill=OUTLINE, opacity=0.3))
    svg.add(el("rect", x=bx, y=by, width=bw, height=bh, rx=10, fill=svg.gradient(body), stroke=OUTLINE,
               stroke_width=6))
    svg.add(el("rect", x=bx - 10, y=by - 30, width=bw + 20, height=36, rx=9, fill=svg.gradient(lid), stroke=OUTLINE,
               stroke_width=6))
    svg.add(el("rect", x=84, y=by - 30, width=24, height=bh + 30, fill=svg.gradient(ribbon), stroke=OUTLINE,
               stroke_width=4))
    svg.add(el("path", d="M96,54 Q70,16 56,34 Q50,50 96,54 Q122,16 136,34 Q142,50 96,54 Z",
               fill=svg.gradient(ribbon), stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    svg.add(el("polygon", points=star_points(96, 130, 22 if not big else 26, 9 if not big else 11),
               fill=svg.gradient("gold") if not big else "#ffffff", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    if big:
        for x, y in ((34, 40), (162, 62), (150, 24)):
            svg.add(el("polygon", points=star_points(x, y, 10, 3, points=4, rotation=0), fill="#fff6b0",
                       stroke=OUTLINE, stroke_width=1.5))
    gloss(svg, 96, by - 20, 60, 6, opacity=0.3)
    return svg


def sprites():
    ui = {
        "panel_popup": popup_panel(),
        "panel_card": card_panel(),
        "panel_row": row_panel(),
        "panel_counter": counter_panel(),
        "slot_select": selection_frame(),
        "badge_level": level_badge(),
        "bar_track": bar_track(),
        "bar_fill_gold": bar_fill("gold"),
        "bar_fill_cyan": bar_fill("cyan"),
        "bar_fill_green": bar_fill("green"),
        "box_normal": star_box(big=False),
        "box_big": star_box(big=True),
    }
    return {f"UI/{name}": svg for name, svg in ui.items()}
