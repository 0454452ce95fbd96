"""The symbols of the game's buttons, badges and icons, each in a 100x100 box."""
import math

from svg_style import OUTLINE, Glyph, star_points

DARK = OUTLINE


def note():
    g = Glyph()
    g.area("ellipse", cx=30, cy=76, rx=15, ry=11, transform="rotate(-20 30 76)")
    g.area("ellipse", cx=72, cy=66, rx=15, ry=11, transform="rotate(-20 72 66)")
    g.area("rect", x=37, y=20, width=9, height=56)
    g.area("rect", x=79, y=10, width=9, height=56)
    g.area("polygon", points="37,18 88,6 88,24 37,36")
    return g


def speaker():
    g = Glyph()
    g.area("polygon", points="8,38 28,38 50,18 50,82 28,62 8,62")
    return g


def speaker_waves():
    g = speaker()
    g.line("M62,36 Q70,50 62,64", 7)
    g.line("M72,24 Q88,50 72,76", 7)
    return g




def gear():
    teeth = 8
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        radius = 46 if i % 4 in (0, 1) else 34
        points.append(f"{50 + radius * math.cos(angle):.2f},{50 + radius * math.sin(angle):.2f}")
    g = Glyph()
    g.area("polygon", points=" ".join(points), transform="rotate(-6 50 50)")
    g.detail("circle", cx=50, cy=50, r=14, fill=DARK)
    return g


def play():
    return Glyph().area("polygon", points="30,16 84,50 30,84")


def pause():
    g = Glyph()
    g.area("rect", x=22, y=18, width=20, height=64, rx=4)
    g.area("rect", x=58, y=18, width=20, height=64, rx=4)
    return g


def restart():
    g = Glyph()
    g.line("M69.3,31 A30,30 0 1 0 78.2,64.3", 13)
    g.area("polygon", points="84,44 76,14 54,40")
    return g


def home():
    return Glyph().area("polygon", points="50,10 92,48 80,48 80,88 60,88 60,64 40,64 40,88 20,88 20,48 8,48")


def lock():
    g = Glyph()
    g.line("M33,46 V34 A17,17 0 0 1 67,34 V46", 11)
    g.area("rect", x=18, y=44, width=64, height=48, rx=9)
    g.detail("circle", cx=50, cy=63, r=7, fill=DARK)
    g.detail("rect", x=46.5, y=64, width=7, height=16, rx=3, fill=DARK)
    return g


def check():
    return Glyph().line("M16,52 L40,76 L84,26", 17)


def plus():
    g = Glyph()
    g.area("rect", x=38, y=10, width=24, height=80, rx=6)
    g.area("rect", x=10, y=38, width=80, height=24, rx=6)
    return g


def cross():
    g = Glyph()
    g.line("M24,24 L76,76", 17)
    g.line("M76,24 L24,76", 17)
    return g


def arrow_up():
    return Glyph().area("polygon", points="50,8 90,50 64,50 64,92 36,92 36,50 10,50")


def arrow_left():
    return Glyph().area("polygon", points="8,50 48,10 48,34 92,34 92,66 48,66 48,90")


def arrow_right():
    return Glyph().area("polygon", points="92,50 52,10 52,34 8,34 8,66 52,66 52,90")


def chevrons():
    g = Glyph()
    g.area("polygon", points="8,18 34,18 62,50 34,82 8,82 36,50")
    g.area("polygon", points="40,18 66,18 94,50 66,82 40,82 68,50")
    return g


def lightning():
    return Glyph().area("polygon", points="60,4 16,58 44,58 34,96 84,38 56,38 68,4")


def jerrycan():
    g = Glyph()
    g.area("path", d="M22,30 H60 L80,50 V90 Q80,94 76,94 H26 Q22,94 22,90 Z")
    g.area("path", d="M26,30 V14 Q26,10 30,10 H52 Q56,10 56,14 V30 Z")
    g.detail("rect", x=31, y=15, width=20, height=9, rx=3, fill=DARK)
    g.detail("path", d="M34,50 L66,82 M66,50 L34,82", stroke=DARK, stroke_width=6, stroke_linecap="round",
             fill="none", opacity=0.55)
    return g


def fuel_pump():
    g = Glyph()
    g.area("rect", x=14, y=10, width=46, height=82, rx=7)
    g.line("M60,30 H70 Q80,30 80,40 V72 Q80,80 86,76 V52", 7)
    g.area("rect", x=8, y=84, width=58, height=10, rx=3)
    g.detail("rect", x=22, y=20, width=30, height=22, rx=3, fill=DARK)
    return g


def nitro_bottle():
    g = Glyph()
    g.area("rect", x=30, y=28, width=40, height=66, rx=15)
    g.area("rect", x=41, y=14, width=18, height=18, rx=3)
    g.area("rect", x=32, y=6, width=36, height=10, rx=4)
    g.detail("rect", x=30, y=52, width=40, height=16, fill=DARK, opacity=0.75)
    g.detail("polygon", points="50,54 44,62 50,62 48,68 56,59 50,59 53,54", fill="#ffffff")
    return g


def speedometer(needle_angle=-35.0):
    g = Glyph()
    g.line("M16,70 A36,36 0 1 1 84,70", 11)
    radians = math.radians(needle_angle - 90)
    tip_x, tip_y = 50 + 34 * math.cos(radians), 62 + 34 * math.sin(radians)
    side = math.radians(needle_angle)
    sx, sy = 6 * math.cos(side), 6 * math.sin(side)
    g.area("polygon", points=f"{50 - sx:.2f},{62 - sy:.2f} {tip_x:.2f},{tip_y:.2f} {50 + sx:.2f},{62 + sy:.2f}")
    g.area("circle", cx=50, cy=62, r=10)
    g.detail("circle", cx=50, cy=62, r=4, fill=DARK)
    return g


def shield():
    g = Glyph()
    g.area("path", d="M50,6 L88,20 V48 Q88,78 50,96 Q12,78 12,48 V20 Z")
    g.detail("path", d="M50,18 L76,28 V48 Q76,70 50,84 Z", fill=DARK, opacity=0.18)
    return g






def camera():
    g = Glyph()
    g.area("rect", x=8, y=28, width=84, height=58, rx=10)
    g.area("rect", x=32, y=16, width=36, height=18, rx=4)
    g.detail("circle", cx=50, cy=57, r=19, fill=DARK)
    g.detail("circle", cx=50, cy=57, r=10, fill="#9fb8e8")
    return g


def steering_wheel():
    g = Glyph()
    g.line("M50,10 A40,40 0 1 1 49.9,10", 12)
    g.area("polygon", points="12,46 40,44 50,58 60,44 88,46 88,56 62,60 56,88 44,88 38,60 12,56")
    g.area("circle", cx=50, cy=52, r=13)
    g.detail("circle", cx=50, cy=52, r=5, fill=DARK)
    return g




def calendar():
    g = Glyph()
    g.area("rect", x=10, y=18, width=80, height=74, rx=9)
    g.detail("path", d="M10,40 V27 Q10,18 19,18 H81 Q90,18 90,27 V40 Z", fill="#e5323b")
    for x in (30, 70):
        g.detail("rect", x=x - 5, y=8, width=10, height=20, rx=4, fill=DARK)
    for row in range(3):
        for col in range(4):
            g.detail("rect", x=18 + col * 17, y=48 + row * 14, width=11, height=9, rx=2, fill=DARK, opacity=0.55)
    return g


def clipboard():
    g = Glyph()
    g.area("rect", x=16, y=12, width=68, height=82, rx=8)
    g.detail("rect", x=34, y=5, width=32, height=16, rx=5, fill="#8a94a6", stroke=DARK, stroke_width=4)
    for i, y in enumerate((36, 54, 72)):
        g.detail("path", d=f"M26,{y} l6,6 l10,-11", stroke="#22ad47", stroke_width=5, fill="none",
                 stroke_linecap="round", stroke_linejoin="round")
        g.detail("rect", x=48, y=y - 3, width=28, height=7, rx=3, fill=DARK, opacity=0.5)
    return g


def share():
    g = Glyph()
    g.line("M26,50 L72,24 M26,50 L72,76", 8)
    for cx, cy in ((26, 50), (72, 24), (72, 76)):
        g.area("circle", cx=cx, cy=cy, r=14)
    return g


def grid():
    g = Glyph()
    for x in (12, 54):
        for y in (12, 54):
            g.area("rect", x=x, y=y, width=34, height=34, rx=8)
    return g


def tv_play():
    g = Glyph()
    g.line("M36,6 L50,20 L64,6", 6)
    g.area("rect", x=6, y=20, width=88, height=66, rx=10)
    g.detail("rect", x=14, y=28, width=72, height=50, rx=5, fill=DARK)
    g.detail("polygon", points="42,38 64,53 42,68", fill="#ffd23a")
    return g


def info():
    g = Glyph()
    g.area("circle", cx=50, cy=20, r=11)
    g.area("rect", x=40, y=38, width=20, height=54, rx=5)
    return g


def question():
    g = Glyph()
    g.line("M30,34 Q30,12 50,12 Q70,12 70,32 Q70,46 50,52 V62", 14)
    g.area("circle", cx=50, cy=84, r=9)
    return g


def door_out():
    g = Glyph()
    g.area("path", d="M14,8 H60 V30 H50 V18 H24 V82 H50 V70 H60 V92 H14 Z")
    g.area("polygon", points="94,50 70,26 70,40 40,40 40,60 70,60 70,74")
    return g


def wrench():
    g = Glyph()
    g.line("M40,40 L82,82", 17)
    g.area("circle", cx=30, cy=30, r=23)
    g.detail("polygon", points="18,4 34,20 28,30 18,34 2,18 10,8", fill=DARK)
    return g


def globe():
    g = Glyph()
    g.area("circle", cx=50, cy=50, r=42)
    for d in ("M8,50 H92", "M14,30 H86", "M14,70 H86", "M50,8 V92"):
        g.detail("path", d=d, stroke=DARK, stroke_width=3.5, fill="none", opacity=0.6)
    g.detail("ellipse", cx=50, cy=50, rx=20, ry=42, stroke=DARK, stroke_width=3.5, fill="none", opacity=0.6)
    return g


def trophy():
    g = Glyph()
    g.line("M26,24 H12 Q10,46 32,52", 7)
    g.line("M74,24 H88 Q90,46 68,52", 7)
    g.area("path", d="M24,10 H76 V34 Q76,62 50,66 Q24,62 24,34 Z")
    g.area("rect", x=43, y=62, width=14, height=16)
    g.area("rect", x=28, y=76, width=44, height=16, rx=4)
    g.detail("polygon", points=star_points(50, 34, 13, 5.5), fill="#ffffff", opacity=0.8)
    return g


def pointing_hand():
    g = Glyph()
    g.area("rect", x=38, y=4, width=19, height=56, rx=9.5)
    g.area("path", d="M26,48 Q26,40 34,40 H74 Q84,40 84,52 V70 Q84,96 60,96 H48 Q30,96 26,80 Z")
    g.area("rect", x=14, y=50, width=20, height=30, rx=10, transform="rotate(-25 24 65)")
    for x in (57, 70):
        g.detail("path", d=f"M{x},42 V58", stroke=DARK, stroke_width=3, opacity=0.45, fill="none")
    return g


def chequered_flag():
    g = Glyph()
    g.area("rect", x=12, y=6, width=8, height=90, rx=3)
    g.area("path", d="M20,10 Q40,4 56,12 Q72,20 90,12 V56 Q72,64 56,56 Q40,48 20,54 Z")
    for row in range(4):
        for col in range(6):
            if (row + col) % 2 == 0:
                x = 20 + col * 11.7
                y = 11 + row * 11 + 3 * math.sin(col / 5 * math.pi)
                g.detail("rect", x=x, y=y, width=11.7, height=11, fill=DARK)
    return g


def box_gift():
    g = Glyph()
    g.area("rect", x=12, y=40, width=76, height=52, rx=5)
    g.area("rect", x=6, y=26, width=88, height=18, rx=4)
    g.line("M50,26 Q34,4 24,14 Q18,24 50,26 Q66,4 76,14 Q82,24 50,26", 6)
    g.detail("rect", x=44, y=26, width=12, height=66, fill="#e5323b")
    return g


def card_star():
    g = Glyph()
    g.area("rect", x=20, y=8, width=60, height=84, rx=9, transform="rotate(8 50 50)")
    g.detail("polygon", points=star_points(52, 52, 22, 9), fill="#ffd23a", stroke=DARK, stroke_width=3,
             stroke_linejoin="round")
    return g


def car_side():
    """A small side-on car, facing right."""
    g = Glyph()
    g.area("path", d="M6,62 Q6,50 16,48 L34,44 Q44,30 58,30 H70 Q80,30 88,44 Q96,46 96,56 V64 Q96,68 92,68 H10 Q6,68 6,62 Z")
    for cx in (28, 76):
        g.detail("circle", cx=cx, cy=68, r=11, fill=DARK)
        g.detail("circle", cx=cx, cy=68, r=4.5, fill="#c9d1dc")
    g.detail("path", d="M40,45 Q48,35 58,35 H66 V45 Z", fill="#8fd8ff", opacity=0.9)
    g.detail("path", d="M70,35 Q78,35 83,45 H70 Z", fill="#8fd8ff", opacity=0.9)
    return g


def tilt_phone():
    g = Glyph()
    g.area("rect", x=30, y=14, width=40, height=72, rx=8, transform="rotate(-20 50 50)")
    g.detail("rect", x=35, y=22, width=30, height=52, rx=3, fill=DARK, transform="rotate(-20 50 50)")
    g.line("M10,70 Q4,48 16,30", 6)
    g.line("M90,30 Q96,52 84,70", 6)
    g.area("polygon", points="8,22 24,26 12,38")
    g.area("polygon", points="92,78 76,74 88,62")
    return g


def pad_buttons(split):
    """A phone held sideways with its two steering buttons: side by side at the left (`split`
    False) or one at each end (`split` True)."""
    g = Glyph()
    g.area("rect", x=2, y=20, width=96, height=60, rx=10)
    g.detail("rect", x=9, y=27, width=82, height=46, rx=4, fill=DARK)
    right_tip = 84 if split else 58
    g.detail("polygon", points="16,50 36,36 36,64", fill="#ffffff")
    g.detail("polygon", points=f"{right_tip},50 {right_tip - 20},36 {right_tip - 20},64", fill="#ffffff")
    return g






def up_level():
    g = Glyph()
    g.area("polygon", points="50,6 90,46 66,46 66,70 34,70 34,46 10,46")
    g.area("rect", x=22, y=78, width=56, height=14, rx=5)
    return g


def rank_medal():
    g = Glyph()
    g.area("polygon", points="28,4 48,4 58,36 42,42")
    g.area("polygon", points="72,4 52,4 42,36 58,42")
    g.area("circle", cx=50, cy=64, r=30)
    g.detail("polygon", points=star_points(50, 65, 17, 7), fill="#ffffff", opacity=0.85)
    return g
