"""Icons, badges and buttons of the lobby, the pause popup and the HUD."""
import glyphs
from svg_style import OUTLINE, Svg, draw_glyph, el, round_base, star_points, tile_base


def badge(colour, glyph, glyph_fill="white", size=128):
    svg = Svg(size, size)
    round_base(svg, size / 2, size / 2, size / 2 - 5, colour, outline_px=size / 21)
    inset = size * 0.22
    draw_glyph(svg, glyph, inset, inset, size - 2 * inset, fill=glyph_fill, outline_px=size / 32)
    return svg


def muted_badge(glyph):
    """A switched-off setting: grey badge, the symbol, and a red bar across."""
    svg = badge("grey", glyph)
    svg.add(el("line", x1=30, y1=30, x2=98, y2=98, stroke=OUTLINE, stroke_width=20, stroke_linecap="round"))
    svg.add(el("line", x1=30, y1=30, x2=98, y2=98, stroke=svg.gradient("red"), stroke_width=11,
               stroke_linecap="round"))
    return svg


def item_tile(colour, glyph, glyph_fill="white"):
    svg = Svg(128, 128)
    tile_base(svg, 6, 6, 116, 116, colour)
    draw_glyph(svg, glyph, 24, 22, 80, fill=glyph_fill, outline_px=4)
    return svg


def symbol(glyph, fill="white", size=128, outline_px=None):
    """A symbol on its own, to lie on a button base or a panel."""
    svg = Svg(size, size)
    margin = size * 0.06
    draw_glyph(svg, glyph, margin, margin, size - 2 * margin, fill=fill, outline_px=outline_px or size / 24)
    return svg


def wide_button(colour, width=256, height=88):
    svg = Svg(width, height)
    radius = height * 0.3
    svg.add(el("rect", x=4, y=8, width=width - 8, height=height - 10, rx=radius, fill=OUTLINE, opacity=0.35))
    svg.add(el("rect", x=4, y=3, width=width - 8, height=height - 11, rx=radius, fill=svg.gradient(colour),
               stroke=OUTLINE, stroke_width=5))
    svg.add(el("rect", x=11, y=9, width=width - 22, height=(height - 11) * 0.38, rx=radius * 0.6, fill="#ffffff",
               opacity=0.22))
    return svg


def round_button(colour, size=128):
    svg = Svg(size, size)
    round_base(svg, size / 2, size / 2, size / 2 - 5, colour, outline_px=size / 21)
    return svg


def hud_round_button(glyph, size=96):
    """A see-through dark round button for the race screen."""
    svg = Svg(size, size)
    svg.add(el("circle", cx=size / 2, cy=size / 2, r=size / 2 - 4, fill=svg.gradient("glass"), stroke="#ffffff",
               stroke_width=4, opacity=0.85))
    inset = size * 0.26
    draw_glyph(svg, glyph, inset, inset, size - 2 * inset, outline_px=3)
    return svg


def title_emblem():
    """The game's emblem for the title screen: a planet with a racing orbit round it (the
    name itself is set in text by the scene)."""
    w, h = 320, 200
    cx, cy = 160, 104
    svg = Svg(w, h)
    ring = f'transform="rotate(-12 {cx} {cy})"'
    back_half = f"M{cx - 146},{cy} A146,42 0 0 1 {cx + 146},{cy}"
    front_half = f"M{cx - 146},{cy} A146,42 0 0 0 {cx + 146},{cy}"
    orbit = svg.gradient(("#ffd166", "#f06000"))
    for d, paint in ((back_half, orbit),):
        svg.add(f"<g {ring}>" + el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=20)
                + el("path", d=d, fill="none", stroke=paint, stroke_width=12) + "</g>")
    svg.add(el("circle", cx=cx, cy=cy, r=72, fill=svg.gradient(("#7fd0ff", "#1d4fc4")), stroke=OUTLINE,
               stroke_width=7))
    svg.add(el("path", d=f"M{cx - 60},{cy - 20} Q{cx - 20},{cy - 34} {cx + 10},{cy - 14} T{cx + 66},{cy - 18}",
               fill="none", stroke="#ffffff", stroke_width=9, opacity=0.25, stroke_linecap="round"))
    svg.add(el("path", d=f"M{cx - 66},{cy + 22} Q{cx - 24},{cy + 8} {cx + 16},{cy + 28} T{cx + 62},{cy + 30}",
               fill="none", stroke="#0e1a40", stroke_width=9, opacity=0.25, stroke_linecap="round"))
    svg.add(el("ellipse", cx=cx - 18, cy=cy - 42, rx=36, ry=14, fill="#ffffff", opacity=0.3))
    svg.add(f"<g {ring}>" + el("path", d=front_half, fill="none", stroke=OUTLINE, stroke_width=20)
            + el("path", d=front_half, fill="none", stroke=orbit, stroke_width=12)
            + el("path", d=front_half, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.5,
                 stroke_dasharray="18 14") + "</g>")
    for y, length in ((122, 60), (134, 40), (110, 34)):
        svg.add(el("line", x1=190 - length, y1=y, x2=190, y2=y - 4, stroke="#ffffff", stroke_width=5,
                   stroke_linecap="round", opacity=0.7))
    draw_glyph(svg, glyphs.car_side(), 188, 64, 84, fill="red", outline_px=4)
    for x, y, r in ((36, 40, 10), (282, 34, 8), (262, 168, 7), (52, 160, 6)):
        svg.add(el("polygon", points=star_points(x, y, r, r * 0.3, points=4, rotation=0), fill="#fff6b0",
                   stroke=OUTLINE, stroke_width=1.5))
    return svg


def sprites():
    ui = {
        # abilities (upgrade rows and the level-up effect)
        "icon_speed_s": badge("red", glyphs.speedometer()),
        "icon_accel_s": badge("blue", glyphs.chevrons()),
        "icon_booster_s": badge("orange", glyphs.nitro_bottle()),
        "icon_fuel_s": badge("green", glyphs.jerrycan()),
        "icon_durability_s": badge("violet", glyphs.shield()),
        # pre-race items
        "img_turbo": item_tile("violet", glyphs.lightning(), glyph_fill="gold"),
        "img_nitro": item_tile("orange", glyphs.nitro_bottle()),
        "img_max_speed": item_tile("red", glyphs.speedometer(needle_angle=60.0)),
        "img_fuel": item_tile("green", glyphs.jerrycan()),
        # music and sound switches
        "icon_bgm": badge("blue", glyphs.note()),
        "icon_bgm_off": muted_badge(glyphs.note()),
        "icon_sound": badge("blue", glyphs.speaker_waves()),
        "icon_sound_off": muted_badge(glyphs.speaker()),
        # steering schemes
        "icon_control_pad1": symbol(glyphs.pad_buttons(split=False)),
        "icon_control_pad2": symbol(glyphs.pad_buttons(split=True)),
        "icon_control": symbol(glyphs.tilt_phone()),
        "icon_control_handle": symbol(glyphs.steering_wheel()),
        # symbols to lay over a button base or a panel
        "icon_play": symbol(glyphs.play()),
        "icon_pause": symbol(glyphs.pause()),
        "icon_restart": symbol(glyphs.restart()),
        "icon_home": symbol(glyphs.home()),
        "icon_gear": symbol(glyphs.gear()),
        "icon_share": symbol(glyphs.share()),
        "icon_more_games": symbol(glyphs.grid()),
        "icon_mission": symbol(glyphs.clipboard()),
        "icon_star_card": symbol(glyphs.card_star()),
        "icon_calendar": symbol(glyphs.calendar()),
        "icon_info": symbol(glyphs.info()),
        "icon_help": symbol(glyphs.question()),
        "icon_exit": symbol(glyphs.door_out()),
        "icon_wrench": symbol(glyphs.wrench()),
        "icon_level_up": symbol(glyphs.up_level(), fill="green"),
        "icon_arrow_up": symbol(glyphs.arrow_up(), size=64),
        "icon_arrow_left": symbol(glyphs.arrow_left()),
        "icon_arrow_right": symbol(glyphs.arrow_right()),
        "icon_plus": symbol(glyphs.plus(), fill="green", size=64),
        "icon_check": symbol(glyphs.check(), fill="green", size=96),
        "icon_cross": symbol(glyphs.cross(), fill="red", size=96),
        "icon_lock": symbol(glyphs.lock(), fill="gold", size=96),
        "icon_ad_video": symbol(glyphs.tv_play()),
        "icon_globe": symbol(glyphs.globe(), fill="cyan", size=96),
        "icon_trophy": symbol(glyphs.trophy(), fill="gold"),
        "icon_medal": symbol(glyphs.rank_medal(), fill="gold", size=96),
        "icon_finish_flag": symbol(glyphs.chequered_flag(), size=96),
        "icon_gift": symbol(glyphs.box_gift()),
        "icon_car": symbol(glyphs.car_side(), fill="orange"),
        "icon_fuel_pump": symbol(glyphs.fuel_pump(), size=64),
        "icon_tutorial_hand": symbol(glyphs.pointing_hand()),
        "logo_emblem": title_emblem(),
        # button bases
        "btn_round_blue": round_button("blue"),
        "btn_round_green": round_button("green"),
        "btn_round_orange": round_button("orange"),
        "btn_round_red": round_button("red"),
        "btn_round_grey": round_button("grey"),
        "btn_wide_green": wide_button("green"),
        "btn_wide_blue": wide_button("blue"),
        "btn_wide_orange": wide_button("orange"),
        "btn_wide_violet": wide_button("violet"),
        "btn_wide_grey": wide_button("grey"),
        # complete small buttons
        "btn_pause": hud_round_button(glyphs.pause()),
        "btn_camera": hud_round_button(glyphs.camera()),
        "btn_back": badge("blue", glyphs.arrow_left(), size=96),
        "btn_close": badge("red", glyphs.cross(), size=80),
    }
    return {f"UI/{name}": svg for name, svg in ui.items()}
