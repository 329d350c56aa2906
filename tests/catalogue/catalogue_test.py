#!/usr/bin/env python3
"""The catalogue's generator: a new card is one row, and a row it cannot use stops the build.

Usage: catalogue_test.py CXX_COMPILER (run by ctest). Every case works on a copy of the shipped
catalogue in a folder of its own.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "catalogue" / "catalogue.py"
CXX = sys.argv.pop(1) if len(sys.argv) > 1 else "c++"

NEW_CARD = "Modern1_Z\tForm\tModern1\tModern1_Z_Sound\tModern1_Z_EEF\t\tModern 1 / Z\tModern one zed"

# Compiled against the tables made from the catalogue with NEW_CARD: the card is in the roster and
# the read chain, its voice and effect are fields of their own, its effect has a button, and every
# count grew by what the row brings.
CHECK = r'''
#include "catalogue/belt_roster.h"
using namespace vantor::catalogue;
constexpr std::size_t at(std::string_view id) {
    for (std::size_t i = 0; i < kBeltRoster.size(); ++i) if (kBeltRoster[i].id == id) return i;
    throw "missing";
}
constexpr std::size_t z = at("Modern1_Z");
static_assert(kBeltCardCount == SHIPPED_CARDS + 1);
static_assert(kBeltSoundCount == SHIPPED_SOUNDS + 1 && kEffectCount == SHIPPED_EFFECTS + 1);
static_assert(kEffectButtonCount == SHIPPED_EFFECTS);  // one more effect, one more button, FVAF's still none
static_assert(kBeltCardSounds[kBeltReadChain[z].sound] == "Modern1_Z_Sound");
static_assert(kBeltSoundWords[kBeltReadChain[z].sound] == "Modern one zed");
static_assert(kEffects[*kBeltReadChain[z].effect] == "Modern1_Z_EEF");
static_assert(kEffectButtons[kEffectButtonCount - 1] == "Modern1_Z_EEF_Button");
static_assert(kBeltTitleCalls[kBeltReadChain[z].title].kind == CardKind::Form);
static_assert(kBeltRoster[z].name == "Modern 1\nZ");
int main() {}
'''


def generate(catalogue, out):
    return subprocess.run([sys.executable, str(GENERATOR), str(catalogue), str(out)],
                          capture_output=True, text=True)


class Catalogue(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="catalogue-test-"))
        self.addCleanup(shutil.rmtree, self.dir)
        self.catalogue = self.dir / "catalogue"
        shutil.copytree(ROOT / "assets" / "catalogue", self.catalogue)

    def edit(self, table, change):
        path = self.catalogue / table
        path.write_text(change(path.read_text(encoding="utf-8")), encoding="utf-8")

    def shipped_count(self, name):
        made = generate(self.catalogue, self.dir / "shipped")
        self.assertEqual(made.returncode, 0, made.stderr)
        text = (self.dir / "shipped" / "catalogue" / "belt_table.h").read_text(encoding="utf-8")
        line = next(l for l in text.splitlines() if f" {name} = " in l)
        return int(line.split("=")[1].strip(" ;"))

    def test_a_new_card_with_its_own_voice_and_effect_is_one_row(self):
        counts = {k: self.shipped_count(k) for k in ("kBeltCardCount", "kBeltSoundCount", "kEffectCount")}
        self.edit("belt_cards.tsv", lambda t: t.replace("\nFFR_Modern1\t", "\n" + NEW_CARD + "\nFFR_Modern1\t", 1))
        made = generate(self.catalogue, self.dir / "out")
        self.assertEqual(made.returncode, 0, made.stderr)
        check = self.dir / "check.cpp"
        check.write_text(CHECK, encoding="utf-8")
        compiled = subprocess.run(
            [CXX, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
             f"-DSHIPPED_CARDS={counts['kBeltCardCount']}", f"-DSHIPPED_SOUNDS={counts['kBeltSoundCount']}",
             f"-DSHIPPED_EFFECTS={counts['kEffectCount']}",
             f"-I{ROOT / 'src'}", f"-I{self.dir / 'out'}", str(check)],
            capture_output=True, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)

    def test_a_row_the_generator_cannot_use_stops_it_naming_the_file_and_line(self):
        cases = [
            ("unknown kind", "belt_cards.tsv", lambda t: t.replace("\nModern1_G\tForm\t", "\nModern1_G\tShape\t", 1),
             "belt_cards.tsv:5: unknown kind 'Shape'"),
            ("empty required cell", "belt_cards.tsv", lambda t: t.replace("\nModern1_G\tForm\tModern1\t", "\nModern1_G\tForm\t\t", 1),
             "belt_cards.tsv:5: 'group' is empty"),
            ("a card twice", "belt_cards.tsv", lambda t: t + t.splitlines()[1] + "\n",
             "card 'Modern1' is in the table twice"),
            ("one voice, two sets of words", "belt_cards.tsv",
             lambda t: t.replace("Modern 1 / FAR\tModern 1!", "Modern 1 / FAR\tModern one!", 1),
             "'Modern1_DJ' says 'Modern one!' here and 'Modern 1!' before"),
            ("a listed effect no card names", "belt_effect_order.txt", lambda t: t + "Nobody_EEF\n",
             "'Nobody_EEF' is named by no card"),
            ("a quote in a cell", "belt_cards.tsv", lambda t: t.replace("Modern 1 / G\t", 'Modern "1" / G\t', 1),
             "belt_cards.tsv:5: quotes and backslashes are not allowed"),
            ("a wait that is no number", "gun_cards.tsv", lambda t: t.replace("\t1.6\t", "\tsoon\t", 1),
             "gun_cards.tsv:3: title_wait 'soon' is no number of seconds"),
            ("columns out of order", "gun_cards.tsv", lambda t: t.replace("id\tkind\t", "kind\tid\t", 1),
             "gun_cards.tsv:1: the columns must be"),
        ]
        for name, table, change, says in cases:
            with self.subTest(name):
                shutil.rmtree(self.catalogue)
                shutil.copytree(ROOT / "assets" / "catalogue", self.catalogue)
                self.edit(table, change)
                made = generate(self.catalogue, self.dir / "bad")
                self.assertEqual(made.returncode, 1, made.stderr)
                self.assertIn(says, made.stderr)
                self.assertEqual(len(made.stderr.strip().splitlines()), 1, made.stderr)


if __name__ == "__main__":
    unittest.main()
