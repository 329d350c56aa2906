#!/usr/bin/env python3
"""Derives the looks' C++ table from assets/catalogue/looks.tsv and pad_looks.tsv.

Usage: looks.py CATALOGUE_DIR OUTPUT_DIR [ART_DIR]   (ART_DIR defaults to CATALOGUE_DIR/../art)

A look is a row: the device choice the menu offers (its name is ChangeDriver's argument), the
sprite fields it dresses the device with and the drawings the scenes fill them from, what else
it replaces (clear plate, card pictures, the pitch of the belt's sounds), the main scale and the
crest pad's look it wears. A pad look is a row too: its base, the hero each pad button takes on,
and the colours of the buttons and their lights. The first pad look is the pad's own, as the
scene draws it. The switcher's sprite and clip fields are named from these rows, so a new look
is a row (and its drawings) and a row it cannot use stops the build with the file and line.
"""
import pathlib
import re
import sys

from catalogue import CatalogueError, read_rows

LOOK_COLUMNS = ("name", "device", "label", "fields", "art", "colour", "parts", "clear_plate", "card", "pitch",
                "scale", "pad")
LOOK_REQUIRED = ("name", "device", "label", "fields", "art", "colour", "pitch", "scale", "pad")
PAD_COLUMNS = ("name", "art", "colour", "base", "heroes", "button_colour", "led_colour", "overlay_colour")
PAD_REQUIRED = ("name",)

# The parts a device's looks dress, in the order a look fills their picture lists unless its row
# says otherwise: each the part's field suffix and its drawing's name.
DEVICE_PARTS = {
    "belt": (("Front2Plate", "front2_plate"), ("FrontPlate", "front_plate"), ("LButton", "l_button"),
             ("RButton", "r_button"), ("RaerPlate", "raer_plate")),
    "gun": (("Base", "base"), ("Plate", "plate"), ("Top", "top"), ("TopPlate", "top_plate"),
            ("TriggerButton", "trigger_button")),
}
# Devices and the parts they dress: the crest pad beside the belt dresses the belt.
DEVICES = {"belt": ("Belt", "belt"), "pad": ("CrestPad", "belt"), "gun": ("Gun", "gun")}
# The crest pad's buttons whose pictures, lights and players a pad look reuses, in slot order;
# the lead hero's (the last) has no summon call.
PAD_SLOTS = ("Modern1", "Modern2", "Modern3", "Modern4", "Modern5", "Modern6", "Modern7", "Modern8", "Vantor")
NAME = re.compile(r"[A-Za-z][A-Za-z0-9_]*$")
COLOUR = re.compile(r"#[0-9a-fA-F]{6}$")


def number(row, column, low, high):
    try:
        value = float(row[column])
    except ValueError:
        raise CatalogueError(f"{row['line']}: {column} '{row[column]}' is no number")
    if not low < value <= high:
        raise CatalogueError(f"{row['line']}: {column} {row[column]} is out of range ({low} to {high})")
    return value


def identifier(row, column, value):
    if not NAME.match(value):
        raise CatalogueError(f"{row['line']}: {column} '{value}' is no field name (letters, digits, _)")
    return value


def art_folder(row, art, device_art):
    folder = row["art"]
    if not folder.endswith("/") or not folder.startswith(device_art + "/") or ".." in folder:
        raise CatalogueError(f"{row['line']}: art '{folder}' must be a folder under {device_art}/ ending in /")
    if not (art / folder).is_dir():
        raise CatalogueError(f"{row['line']}: art '{folder}' names no folder of drawings under {art}")
    return folder


class Fields:
    """Sprite fields in first-seen order; two rows may share one only with the same drawing."""

    def __init__(self):
        self.names, self.drawn = [], {}

    def index(self, row, name, drawing):
        if name in self.drawn and self.drawn[name] != drawing:
            raise CatalogueError(f"{row['line']}: '{name}' is drawn as {' '.join(drawing)} here and "
                                 f"{' '.join(self.drawn[name])} before")
        if name not in self.drawn:
            self.names.append(name)
            self.drawn[name] = drawing
        return self.names.index(name)


def pad_looks(rows, heroes_known):
    if not rows or any(rows[0][c] for c in PAD_COLUMNS[1:]):
        raise CatalogueError(f"{rows[0]['line'] if rows else 'pad_looks.tsv'}: the first pad look is the pad's own "
                             "and has only its name")
    heroes, summoned, bases, looks = [], set(), [], []
    for row in rows[1:]:
        for column in PAD_COLUMNS:
            if not row[column]:
                raise CatalogueError(f"{row['line']}: '{column}' is empty")
        if not COLOUR.match(row["colour"]):
            raise CatalogueError(f"{row['line']}: colour '{row['colour']}' is no #rrggbb")
        identifier(row, "base", row["base"])
        cast = row["heroes"].split()
        if len(cast) != len(PAD_SLOTS):
            raise CatalogueError(f"{row['line']}: {len(cast)} heroes, the pad has {len(PAD_SLOTS)} buttons "
                                 f"({' '.join(PAD_SLOTS)})")
        for hero in cast:
            identifier(row, "heroes", hero)
            if hero in PAD_SLOTS or hero == "Modern9":
                raise CatalogueError(f"{row['line']}: hero '{hero}' is one of the pad's own buttons")
            if hero not in heroes_known:
                raise CatalogueError(f"{row['line']}: hero '{hero}' is no card of the catalogue")
            if hero not in heroes:
                heroes.append(hero)
        summoned.update(cast[:-1])
        colours = []
        for column in ("button_colour", "led_colour", "overlay_colour"):
            channels = row[column].split()
            if len(channels) != 4 or not all(c.isdigit() for c in channels):
                raise CatalogueError(f"{row['line']}: {column} '{row[column]}' is not four channels 0 to 255")
            colours.append([int(c) for c in channels])
        if row["base"] not in bases:
            bases.append(row["base"])
        looks.append((row, cast, colours))
    names = [r["name"] for r in rows]
    return names, heroes, summoned, bases, looks


def looks_table(rows, pad_names, art):
    fields = Fields()
    looks = []
    for row in rows:
        if row["device"] not in DEVICES:
            raise CatalogueError(f"{row['line']}: unknown device '{row['device']}' (one of {', '.join(DEVICES)})")
        device, parts_of = DEVICES[row["device"]]
        parts = dict(DEVICE_PARTS[parts_of])
        prefix = identifier(row, "fields", row["fields"])
        folder = art_folder(row, art, parts_of)
        if not COLOUR.match(row["colour"]):
            raise CatalogueError(f"{row['line']}: colour '{row['colour']}' is no #rrggbb")
        order = row["parts"].split() or list(parts)
        fills = []
        for entry in order:
            part, _, worn_from = entry.partition(":")
            if part not in parts:
                raise CatalogueError(f"{row['line']}: unknown part '{part}' (one of {', '.join(parts)})")
            fills.append((part, worn_from))
        if sorted(p for p, _ in fills) != sorted(parts):
            raise CatalogueError(f"{row['line']}: parts must name each of {', '.join(parts)} once")
        looks.append(dict(row=row, device=device, parts_of=parts_of, prefix=prefix, folder=folder, fills=fills))
    by_prefix = {}
    for look in looks:
        by_prefix.setdefault((look["prefix"], look["parts_of"]), look)
    table = []
    for look in looks:
        row, parts = look["row"], dict(DEVICE_PARTS[look["parts_of"]])
        indexes = []
        for part, worn_from in look["fills"]:
            owner = look
            if worn_from:
                owner = by_prefix.get((worn_from, look["parts_of"]))
                if owner is None:
                    raise CatalogueError(f"{row['line']}: '{part}:{worn_from}' names no look whose fields are "
                                         f"'{worn_from}'")
            list_index = list(parts).index(part)
            indexes.append((list_index, fields.index(row, owner["prefix"] + part, (owner["folder"] + parts[part], owner["row"]["colour"]))))
        extras = []
        for column, drawing in (("clear_plate", "clear_plate"), ("card", "card")):
            if row[column] and look["parts_of"] != "belt":
                raise CatalogueError(f"{row['line']}: only a belt look sets the {column.replace('_', ' ')}")
            extras.append(fields.index(row, identifier(row, column, row[column]), (look["folder"] + drawing, row["colour"]))
                          if row[column] else None)
        pitch = number(row, "pitch", 0, 4)
        if pitch != 1 and look["parts_of"] != "belt":
            raise CatalogueError(f"{row['line']}: only a belt look sets the pitch (the gun's sounds stand apart)")
        scale = number(row, "scale", 0, 10)
        if row["pad"] not in pad_names:
            raise CatalogueError(f"{row['line']}: unknown pad look '{row['pad']}' (one of {', '.join(pad_names)})")
        pad = pad_names.index(row["pad"])
        if look["device"] == "Gun" and pad == 0:
            raise CatalogueError(f"{row['line']}: a gun look wears a pad look of the gun's heroes, not the pad's own")
        table.append((look, indexes, extras, pitch, scale, pad))
    return fields, table


def text(s):
    return '"' + s + '"'


def texts(values):
    return "{" + ", ".join(text(v) for v in values) + "}"


def header(fields, table, pad):
    pad_names, heroes, summoned, bases, pad_rows = pad
    none = "kNoLookField"
    look_lines = []
    for look, indexes, extras, pitch, scale, pad_look in table:
        row = look["row"]
        fills = ", ".join(f"{{{li}, {fi}}}" for li, fi in indexes)
        clear, card = (str(e) if e is not None else none for e in extras)
        look_lines.append(
            f'    {{{text(row["name"])}, LookDevice::{look["device"]}, {text(row["label"])}, {text(look["folder"])}, '
            f'{text(row["colour"])}, {{{{{fills}}}}}, {clear}, {card}, {pitch!r}f, {scale!r}f, {pad_look}}},')
    pad_lines = ['    {"' + pad_names[0] + '", "", "", 0, {}, {}, {}, {}},']
    for row, cast, colours in pad_rows:
        slots = ", ".join(str(heroes.index(h)) for h in cast)
        colour_text = ", ".join("{" + ", ".join(str(c) for c in cs) + "}" for cs in colours)
        pad_lines.append(f'    {{{text(row["name"])}, {text(row["art"])}, {text(row["colour"])}, '
                         f'{bases.index(row["base"])}, {{{slots}}}, {colour_text}}},')
    hero_lines = ", ".join(f'{{{text(h)}, {"true" if h in summoned else "false"}}}' for h in heroes)
    return (
        "// Made by tools/catalogue/looks.py from assets/catalogue/: edit the looks, not this file.\n"
        "#pragma once\n#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
        '#include "catalogue/look.h"\n\nnamespace vantor::catalogue {\n\n'
        f"inline constexpr std::size_t kLookCount = {len(table)};\n"
        f"inline constexpr std::size_t kLookSpriteFieldCount = {len(fields.names)};\n"
        f"inline constexpr std::size_t kPadLookCount = {len(pad_names)};\n"
        f"inline constexpr std::size_t kPadHeroCount = {len(heroes)};\n"
        f"inline constexpr std::size_t kPadBaseCount = {len(bases)};\n\n"
        "// The sprite fields the looks dress the devices with, in the order the looks first wear them,\n"
        "// each with the sprite the scenes fill it with and the colour a drawing is tinted by.\n"
        "inline constexpr std::array<LookSprite, kLookSpriteFieldCount> kLookSprites{{\n"
        + "\n".join(f"    {{{text(n)}, {text(fields.drawn[n][0])}, {text(fields.drawn[n][1])}}}," for n in fields.names)
        + "\n}};\n\n"
        "// The parts' field names, in the order of the devices' picture lists (Vantor<part>List and\n"
        "// OstrelDriver<part>List).\n"
        f"inline constexpr std::array<std::string_view, kLookParts> kBeltParts{texts(p for p, _ in DEVICE_PARTS['belt'])};\n"
        f"inline constexpr std::array<std::string_view, kLookParts> kGunParts{texts(p for p, _ in DEVICE_PARTS['gun'])};\n\n"
        "// The looks in menu order.\n"
        f"inline constexpr std::array<Look, kLookCount> kLooks{{{{\n" + "\n".join(look_lines) + "\n}};\n\n"
        "// The heroes the pad looks put on the pad's buttons; a hero on one of the eight hero buttons has\n"
        "// a summon call too.\n"
        f"inline constexpr std::array<PadHero, kPadHeroCount> kPadHeroes{{{{{hero_lines}}}}};\n"
        f"inline constexpr std::array<std::string_view, kPadBaseCount> kPadBaseFields{texts(bases)};\n"
        "// The pad looks; the first is the pad's own.\n"
        f"inline constexpr std::array<PadLook, kPadLookCount> kPadLooks{{{{\n" + "\n".join(pad_lines) + "\n}};\n\n"
        "}  // namespace vantor::catalogue\n"
    )


def known_heroes(catalogue):
    ids = set()
    for table in ("belt_cards.tsv", "gun_cards.tsv"):
        path = catalogue / table
        if path.exists():
            ids.update(line.split("\t")[0] for line in path.read_text(encoding="utf-8").splitlines()[1:])
    return ids


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: looks.py CATALOGUE_DIR OUTPUT_DIR [ART_DIR]", file=sys.stderr)
        return 2
    source, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    art = pathlib.Path(argv[3]) if len(argv) == 4 else source.parent / "art"
    try:
        pad = pad_looks(read_rows(source / "pad_looks.tsv", PAD_COLUMNS, PAD_REQUIRED, "pad look"), known_heroes(source))
        looks = read_rows(source / "looks.tsv", LOOK_COLUMNS, LOOK_REQUIRED, "look")
        fields, table = looks_table(looks, pad[0], art)
    except (CatalogueError, OSError) as e:
        print(f"looks: {e}", file=sys.stderr)
        return 1
    (out / "catalogue").mkdir(parents=True, exist_ok=True)
    (out / "catalogue" / "looks_table.h").write_text(header(fields, table, pad), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
