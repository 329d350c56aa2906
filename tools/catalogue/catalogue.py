#!/usr/bin/env python3
"""Derives the C++ card tables from the catalogue in assets/catalogue/.

Usage: catalogue.py CATALOGUE_DIR OUTPUT_DIR

The catalogue is a card a row (belt_cards.tsv, gun_cards.tsv) and two lists that keep the order
in which the belt declares its effects and the gun its reader slots (the scenes' field contract);
a name the rows bring that a list does not hold yet comes after the listed ones, in catalogue
order, so a new card is one row. Every count, every field table and the words of every voice
follow from these files. A row that names an unknown kind, leaves a required column empty, or
gives one voice two different sets of words stops the build with the file and line.
"""
import pathlib
import sys

KINDS = ("Hero", "Form", "Attack", "FFR", "FAR", "FVAF", "Monster", "Change")
BELT_COLUMNS = ("id", "kind", "group", "sound", "effect", "deck_control", "name", "words", "held_voice", "held_words")
BELT_REQUIRED = ("id", "kind", "group", "sound", "name", "words")
GUN_COLUMNS = ("id", "kind", "button", "title", "title_wait", "voice", "loop", "reader_stem", "name", "words")
GUN_REQUIRED = ("id", "kind", "button", "title", "title_wait", "loop", "name")


class CatalogueError(Exception):
    pass


def read_rows(path, columns, required, what="card"):
    """The table's rows as dicts; the first line names the columns, '#' starts a comment line."""
    lines = path.read_text(encoding="utf-8").splitlines()
    header = lines[0].split("\t") if lines else []
    if tuple(header) != columns[: len(header)] or not set(required) <= set(header):
        raise CatalogueError(f"{path}:1: the columns must be {chr(9).join(columns)}")
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if len(cells) > len(header):
            raise CatalogueError(f"{path}:{number}: {len(cells)} cells, the table has {len(header)} columns")
        row = dict(zip(columns, cells + [""] * (len(columns) - len(cells))))
        row["line"] = f"{path}:{number}"
        for column in required:
            if not row[column]:
                raise CatalogueError(f"{row['line']}: '{column}' is empty")
        if "kind" in header and row["kind"] not in KINDS:
            raise CatalogueError(f"{row['line']}: unknown kind '{row['kind']}' (one of {', '.join(KINDS)})")
        for cell in cells:
            if '"' in cell or "\\" in cell:
                raise CatalogueError(f"{row['line']}: quotes and backslashes are not allowed")
        rows.append(row)
    key = columns[0]
    keys = [r[key] for r in rows]
    for row in rows:
        if keys.count(row[key]) > 1:
            raise CatalogueError(f"{row['line']}: {what} '{row[key]}' is in the table twice")
    return rows


def read_order(path):
    return [line.strip() for line in path.read_text(encoding="utf-8").splitlines()
            if line.strip() and not line.startswith("#")]


def first_seen(names):
    out = []
    for name in names:
        if name and name not in out:
            out.append(name)
    return out


def declared_order(listed, named, path):
    """The listed names in their order, then those the rows name that the list lacks."""
    for name in listed:
        if name not in named:
            raise CatalogueError(f"{path}: '{name}' is named by no card")
    return listed + [n for n in first_seen(named) if n not in listed]


def voice_words(pairs):
    """One entry per voice, in first-seen order; a voice whose rows disagree on its words fails."""
    words = {}
    for voice, said, line in pairs:
        if not voice:
            continue
        if voice in words and words[voice] != said:
            raise CatalogueError(f"{line}: '{voice}' says '{said}' here and '{words[voice]}' before")
        words.setdefault(voice, said)
    return words


def text(s):
    return '"' + s + '"'


def string_table(name, values, per_line=3):
    body = ",\n".join("    " + ", ".join(text(v) for v in values[i:i + per_line])
                      for i in range(0, len(values), per_line))
    return f"inline constexpr std::array<std::string_view, {len(values)}> {name}{{\n{body},\n}};\n"


def card_lines(name):
    return name.replace(" / ", "\\n")


def belt_header(rows, effect_order, order_path):
    sounds = []
    for row in rows:
        sounds += [row["sound"], row["held_voice"]]
    sounds = first_seen(sounds)
    words = voice_words([(r["sound"], r["words"], r["line"]) for r in rows] +
                        [(r["held_voice"], r["held_words"], r["line"]) for r in rows])
    for voice in sounds:
        if not words.get(voice):
            raise CatalogueError(f"{order_path.parent / 'belt_cards.tsv'}: no words for the voice '{voice}'")
    effects = declared_order(effect_order, [r["effect"] for r in rows], order_path)
    no_button = {r["effect"] for r in rows if r["kind"] == "FVAF"}
    buttons = [e + "_Button" for e in effects if e not in no_button]
    groups = first_seen(r["group"] for r in rows)
    roster = "\n".join(
        f'    {{{text(r["id"])}, K::{r["kind"]}, {text(r["group"])}, {text(r["sound"])}, {text(r["effect"])}, '
        f'{text(r["deck_control"])}, {text(card_lines(r["name"]))}}},' for r in rows)
    return (
        f"inline constexpr std::size_t kBeltCardCount = {len(rows)};\n"
        f"inline constexpr std::size_t kBeltSoundCount = {len(sounds)};\n"
        f"inline constexpr std::size_t kEffectCount = {len(effects)};\n"
        f"inline constexpr std::size_t kEffectButtonCount = {len(buttons)};\n"
        f"inline constexpr std::size_t kHeroCallCount = {len(groups)};\n\n"
        "namespace belt_rows {\nusing K = CardKind;\n"
        f"inline constexpr std::array<BeltCard, kBeltCardCount> kRoster{{{{\n{roster}\n}}}};\n}}  // namespace belt_rows\n\n"
        "// The belt's card voices and hero calls in the order it declares them: the order the cards first\n"
        "// play them in, a voice held but never played at its card's place.\n"
        + string_table("kBeltCardSounds", sounds)
        + "\n// What each of those says, in the same order.\n"
        + string_table("kBeltSoundWords", [words[s] for s in sounds], 4)
        + "\n// Effect objects in declaration order.\n" + string_table("kEffects", effects)
        + "\n// One button per effect object except the FVAF cards' effects, in the same order.\n"
        + string_table("kEffectButtons", buttons)
        + "\n// One call per hero group, in group order.\n"
        + string_table("kHeroCalls", [g + "_DJ" for g in groups], 5)
    )


def gun_header(rows, reader_order, order_path):
    for row in rows:
        try:
            float(row["title_wait"])
        except ValueError:
            raise CatalogueError(f"{row['line']}: title_wait '{row['title_wait']}' is no number of seconds")
        if row["voice"] and not row["words"]:
            raise CatalogueError(f"{row['line']}: the voice '{row['voice']}' has no words")
    voices = first_seen(r["voice"] for r in rows)
    words = voice_words([(r["voice"], r["words"], r["line"]) for r in rows])
    stems = declared_order(reader_order, [r["reader_stem"] or r["id"] for r in rows], order_path)
    roster = "\n".join(
        f'    {{{text(r["id"])}, K::{r["kind"]}, {text(r["button"])}, {text(r["title"])}, {float(r["title_wait"])!r}, '
        f'{text(r["voice"])}, {text(r["loop"])}, {text(card_lines(r["name"]))}}},' for r in rows)
    return (
        f"inline constexpr std::size_t kGunCardCount = {len(rows)};\n"
        f"inline constexpr std::size_t kGunVoiceCount = {len(voices)};\n\n"
        "namespace gun_rows {\nusing K = CardKind;\n"
        f"inline constexpr std::array<GunCard, kGunCardCount> kRoster{{{{\n{roster}\n}}}};\n}}  // namespace gun_rows\n\n"
        "// Card voices and hero calls in the order the gun declares them: the order its cards first\n"
        "// play them in.\n"
        + string_table("kGunVoices", voices)
        + "\n// What each of those says, in the same order.\n"
        + string_table("kGunVoiceWords", [words[v] for v in voices], 4)
        + "\n// The gun reader's card stems: its reader images `<stem>_Raer` and deck controls\n"
          "// `<stem>_Control`, in the reader's own order and spelling.\n"
        + string_table("kGunReaderStems", stems, 4)
    )


def wrap(card_header, body):
    return (
        "// Made by tools/catalogue/catalogue.py from assets/catalogue/: edit the catalogue, not this file.\n"
        "#pragma once\n#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
        f'#include "catalogue/{card_header}"\n\nnamespace vantor::catalogue {{\n\n{body}\n}}  // namespace vantor::catalogue\n'
    )


def main(argv):
    if len(argv) != 3:
        print("usage: catalogue.py CATALOGUE_DIR OUTPUT_DIR", file=sys.stderr)
        return 2
    source, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    try:
        belt = read_rows(source / "belt_cards.tsv", BELT_COLUMNS, BELT_REQUIRED)
        gun = read_rows(source / "gun_cards.tsv", GUN_COLUMNS, GUN_REQUIRED)
        belt_text = belt_header(belt, read_order(source / "belt_effect_order.txt"), source / "belt_effect_order.txt")
        gun_text = gun_header(gun, read_order(source / "gun_reader_order.txt"), source / "gun_reader_order.txt")
    except (CatalogueError, OSError) as e:
        print(f"catalogue: {e}", file=sys.stderr)
        return 1
    (out / "catalogue").mkdir(parents=True, exist_ok=True)
    (out / "catalogue" / "belt_table.h").write_text(wrap("belt_card.h", belt_text), encoding="utf-8")
    (out / "catalogue" / "gun_table.h").write_text(wrap("gun_card.h", gun_text), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
