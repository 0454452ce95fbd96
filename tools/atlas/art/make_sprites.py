"""Writes the game's SVG sprites into assets/Sprite. Run after changing any drawing here:

    python3 tools/atlas/art/make_sprites.py

The build renders the written SVG files into the texture atlas; it does not run this script.
Every SVG under assets/Sprite that carries this script's note is rewritten or, when no drawing
makes it any more, removed.
"""
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source folder free of compiled copies

import sprites_cars  # noqa: E402 (after the line above on purpose)
import sprites_flags  # noqa: E402
import sprites_hud  # noqa: E402
import sprites_icons  # noqa: E402
import sprites_panels  # noqa: E402
import sprites_rewards  # noqa: E402

NOTE = "Drawn by tools/atlas/art/make_sprites.py; edit the drawing there and rerun it."


def all_sprites():
    sprites = {}
    for module in (sprites_icons, sprites_hud, sprites_flags, sprites_cars, sprites_panels, sprites_rewards):
        for path, svg in module.sprites().items():
            if path in sprites:
                sys.exit(f"two drawings make {path}")
            sprites[path] = svg
    return sprites


def main():
    root = pathlib.Path(__file__).resolve().parents[3] / "assets" / "Sprite"
    sprites = all_sprites()
    written = set()
    for path, svg in sprites.items():
        file = root / f"{path}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(svg.text(NOTE))
        written.add(file)
    for file in root.rglob("*.svg"):
        if file not in written and NOTE in file.read_text():
            file.unlink()
    print(f"{len(sprites)} sprites in {root}")


if __name__ == "__main__":
    main()
