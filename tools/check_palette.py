#!/usr/bin/env python3
"""Lists every colour used by the sprites that is not in the palette.

Every SVG under content/art must draw only with the named colours of
content/art/palette.json, and every particle preset under content/effects
must tint only with them, so the game keeps one consistent look. Prints one
line per stray colour (file, where, colour) and exits 1 if there is any.

    python3 tools/check_palette.py [repo-root]
"""

import json
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

COLOUR_PROPERTIES = {
    "fill",
    "stroke",
    "stop-color",
    "flood-color",
    "lighting-color",
    "color",
}
# Values that are not colours at all and so never break the palette.
NON_COLOURS = {"none", "transparent", "currentcolor", "inherit", ""}
HEX = re.compile(r"#[0-9a-fA-F]{3,8}\b")
URL_REF = re.compile(r"^url\(#[^)]*\)")


def normalise(value):
    """Returns a colour as lower-case #rrggbb where it is a hex colour."""
    value = value.strip().lower()
    if re.fullmatch(r"#[0-9a-f]{3}", value):
        return "#" + "".join(c * 2 for c in value[1:])
    return value


def load_palette(root):
    path = root / "content" / "art" / "palette.json"
    with open(path, encoding="utf-8") as file:
        named = json.load(file)
    bad = [k for k, v in named.items() if not re.fullmatch(r"#[0-9a-fA-F]{6}", v)]
    if bad:
        sys.exit(f"{path}: entries are not #rrggbb colours: {', '.join(bad)}")
    return {normalise(v) for v in named.values()}


def style_declarations(style):
    for declaration in style.split(";"):
        if ":" in declaration:
            name, value = declaration.split(":", 1)
            yield name.strip().lower(), value.strip()


def colour_values(element):
    """Yields (property, value) for every colour an element sets."""
    for name, value in element.attrib.items():
        name = name.split("}")[-1].lower()
        if name in COLOUR_PROPERTIES:
            yield name, value
        elif name == "style":
            for prop, prop_value in style_declarations(value):
                if prop in COLOUR_PROPERTIES:
                    yield prop, prop_value
    # Colours in a <style> sheet are found by their hex form.
    if element.tag.split("}")[-1] == "style" and element.text:
        for match in HEX.findall(element.text):
            yield "style", match


def check_svg(path, palette):
    try:
        tree = ET.parse(path)
    except ET.ParseError as error:
        return [f"{path}: not well-formed XML: {error}"]
    problems = []
    for element in tree.iter():
        tag = element.tag.split("}")[-1]
        if tag == "image":
            problems.append(f"{path}: <image>: embedded bitmaps are not allowed")
        for prop, value in colour_values(element):
            value = URL_REF.sub("", value).strip()
            colour = normalise(value)
            if colour in NON_COLOURS or colour in palette:
                continue
            problems.append(f"{path}: <{tag}> {prop}: {value}")
    return problems


def check_preset(path, palette):
    try:
        with open(path, encoding="utf-8") as file:
            preset = json.load(file)
    except (OSError, ValueError) as error:
        return [f"{path}: unreadable preset: {error}"]
    colours = preset.get("colors", []) if isinstance(preset, dict) else []
    return [
        f"{path}: colors: {c}"
        for c in colours
        if not isinstance(c, str) or normalise(c) not in palette
    ]


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    palette = load_palette(root)
    problems = []
    for svg in sorted((root / "content" / "art").rglob("*.svg")):
        problems += check_svg(svg, palette)
    for preset in sorted((root / "content" / "effects").glob("*.json")):
        problems += check_preset(preset, palette)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
