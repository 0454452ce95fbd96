"""Writes the game's SVG sprites into assets/Sprite. Run after changing any drawing here or the
vehicle data (assets/art/vehicles.json):

    python3 tools/atlas/art/make_sprites.py
    python3 tools/atlas/art/make_sprites.py --check   # only tell whether the files are current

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
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: make_sprites.py [--check]")
    root = pathlib.Path(__file__).resolve().parents[3] / "assets" / "Sprite"
    sprites = all_sprites()
    files = {root / f"{path}.svg": svg.text(NOTE) for path, svg in sprites.items()}
    stale = [file for file in root.rglob("*.svg") if file not in files and NOTE in file.read_text()]
    if check:
        differ = [file for file, text in files.items() if not file.exists() or file.read_text() != text]
        for file in sorted(differ + stale):
            print(f"not as drawn: {file.relative_to(root.parents[1])}")
        if differ or stale:
            sys.exit("the sprites differ from their drawings: run python3 tools/atlas/art/make_sprites.py")
        print(f"{len(sprites)} sprites in {root} are as drawn")
        return
    for file, text in files.items():
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)
    for file in stale:
        file.unlink()
    print(f"{len(sprites)} sprites in {root}")


if __name__ == "__main__":
    main()
