"""The house style of the game's sprites: palette, gradients, outlines and the SVG writer.

Every sprite is flat shapes with a subtle top-to-bottom gradient and a dark outline. Glyphs
(the white symbols on buttons and badges) are drawn twice, first as a widened dark silhouette
and then as the fill, so that overlapping parts share one outer outline.
"""

OUTLINE = "#1b1f2e"

# name: (top, bottom) of the gradient
PALETTE = {
    "green": ("#8cf59c", "#22ad47"),    # fuel
    "orange": ("#ffc766", "#f27800"),   # nitro
    "white": ("#ffffff", "#d3dbe8"),    # score
    "cyan": ("#a2f5ff", "#0fb3dd"),     # jewels
    "gold": ("#fff08a", "#eea800"),     # gold
    "red": ("#ff8f85", "#dc2430"),
    "blue": ("#74b6ff", "#1d5ae0"),
    "violet": ("#c9a3ff", "#6a34dc"),
    "grey": ("#e3e8f0", "#8a94a6"),
    "navy": ("#3b5799", "#142450"),
    "dark": ("#414a60", "#151924"),
    "glass": ("#3a4566", "#0e1220"),
}


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = f"{value:.2f}".rstrip("0").rstrip(".")
        parts.append(f'{key}="{value}"')
    return " ".join(parts)


def el(tag, **attrs):
    """One SVG element; a trailing underscore or inner underscores in a name become dashes."""
    return f"<{tag} {_attrs(attrs)}/>"


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = {}
        self._body = []

    def add(self, *elements):
        self._body.extend(elements)

    def gradient(self, colour, horizontal=False):
        """The palette gradient of `colour` (a palette name or a (top, bottom) pair)."""
        top, bottom = PALETTE[colour] if isinstance(colour, str) else colour
        key = f"g{len(self._defs)}"
        for existing, (gradient, _) in self._defs.items():
            if gradient == (top, bottom, horizontal):
                return f"url(#{existing})"
        x2, y2 = ("1", "0") if horizontal else ("0", "1")
        self._defs[key] = ((top, bottom, horizontal),
                           f'<linearGradient id="{key}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
                           f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                           f"</linearGradient>")
        return f"url(#{key})"

    def define(self, element_id, text):
        """Any other definition (a clip path, a pattern) under its own id."""
        self._defs[element_id] = ((element_id,), text)
        return element_id

    def radial(self, inner, outer, inner_opacity=1.0, outer_opacity=1.0, cx=0.5, cy=0.5, r=0.5):
        key = f"g{len(self._defs)}"
        self._defs[key] = ((inner, outer, inner_opacity, outer_opacity, cx, cy, r),
                           f'<radialGradient id="{key}" cx="{cx}" cy="{cy}" r="{r}">'
                           f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
                           f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/>'
                           f"</radialGradient>")
        return f"url(#{key})"

    def text(self, note):
        defs = "".join(d for _, d in self._defs.values())
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f"<!-- {note} -->\n"
                + (f"<defs>{defs}</defs>\n" if defs else "")
                + "\n".join(self._body) + "\n</svg>\n")


def outlined(svg, shape_tag, fill, width=6, **attrs):
    """A filled shape with the dark outline (stroke centred on the edge)."""
    svg.add(el(shape_tag, fill=fill, stroke=OUTLINE, stroke_width=width, stroke_linejoin="round", **attrs))


def gloss(svg, cx, cy, rx, ry, opacity=0.22):
    """The soft highlight across the top of a button or badge."""
    svg.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#ffffff", opacity=opacity))


class Glyph:
    """A symbol in a 100x100 box: areas (filled), lines (stroked with their own width) and
    details (drawn on top in their own colour, outside the shared outline)."""

    def __init__(self):
        self.areas = []
        self.lines = []      # (element, width)
        self.details = []    # element with its own paint

    def area(self, tag, **attrs):
        self.areas.append(el(tag, **attrs))
        return self

    def line(self, d, width):
        self.lines.append((d, width))
        return self

    def detail(self, tag, **attrs):
        self.details.append(el(tag, **attrs))
        return self


def draw_glyph(svg, glyph, x, y, size, fill="white", outline_px=4.0, outline=True):
    """Places `glyph` with its box's top-left at (x, y), `size` pixels wide, with an outer dark
    outline `outline_px` thick. `fill` is a palette name or a plain colour."""
    scale = size / 100.0
    unit_outline = outline_px / scale
    paint = svg.gradient(fill) if fill in PALETTE else fill
    parts = [f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})">']
    if outline:
        parts.append(f'<g fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{2 * unit_outline:.2f}" '
                     f'stroke-linejoin="round" stroke-linecap="round">')
        parts.extend(glyph.areas)
        parts.append("</g>")
        for d, width in glyph.lines:
            parts.append(el("path", d=d, fill="none", stroke=OUTLINE, stroke_width=width + 2 * unit_outline,
                            stroke_linecap="round", stroke_linejoin="round"))
    parts.append(f'<g fill="{paint}">')
    parts.extend(glyph.areas)
    parts.append("</g>")
    line_paint = PALETTE[fill][0] if fill in PALETTE else fill
    for d, width in glyph.lines:
        parts.append(el("path", d=d, fill="none", stroke=line_paint, stroke_width=width,
                        stroke_linecap="round", stroke_linejoin="round"))
    parts.extend(glyph.details)
    parts.append("</g>")
    svg.add("".join(parts))


def round_base(svg, cx, cy, r, colour, outline_px=6, alpha=1.0):
    """A round button or badge: gradient disc, dark rim and the top highlight."""
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=svg.gradient(colour), stroke=OUTLINE,
               stroke_width=outline_px, opacity=alpha if alpha < 1 else None))
    svg.add(el("circle", cx=cx, cy=cy, r=r - outline_px * 1.2, fill="none", stroke="#ffffff",
               stroke_width=outline_px * 0.5, opacity=0.35))
    gloss(svg, cx, cy - r * 0.45, r * 0.62, r * 0.3)


def tile_base(svg, x, y, w, h, colour, radius=22, outline_px=6):
    """A rounded-square tile (item pictures)."""
    svg.add(el("rect", x=x, y=y, width=w, height=h, rx=radius, fill=svg.gradient(colour), stroke=OUTLINE,
               stroke_width=outline_px))
    svg.add(el("rect", x=x + outline_px, y=y + outline_px, width=w - 2 * outline_px, height=h - 2 * outline_px,
               rx=radius - outline_px, fill="none", stroke="#ffffff", stroke_width=outline_px * 0.5, opacity=0.35))
    gloss(svg, x + w / 2, y + h * 0.22, w * 0.38, h * 0.14)


def star_points(cx, cy, outer, inner, points=5, rotation=-90.0):
    import math
    coords = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / points)
        coords.append(f"{cx + radius * math.cos(angle):.2f},{cy + radius * math.sin(angle):.2f}")
    return " ".join(coords)
