#!/usr/bin/env python3
"""The looks' table: a new look is one row plus its drawings, and a row it cannot use stops the build.

Usage: looks_test.py CXX SCENEGEN SIM SEVENTH_DIR (run by ctest). SCENEGEN and SIM are the scene
generator and the program built from the shipped catalogue with fixtures/seventh_look.tsv appended
to its looks (seventh_look.cmake); SEVENTH_DIR holds that catalogue and the drawings with the
row's own. Every case works in a folder of its own.
"""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "catalogue" / "looks.py"
ARGS = sys.argv[1:5]
del sys.argv[1:5]
CXX, SCENEGEN, SIM, SEVENTH = (ARGS + ["c++", "", "", ""])[:4]

# The row fixtures/seventh_look.tsv adds: a belt look of its own colour with one drawing of its
# own (its front plate), the belt's sounds a little lower, a smaller main scale, and the gun's
# heroes on the crest pad beside it.
NEW_LOOK = "SkyVantor"
PAD = "Canvas/Stage/Device/Fit/VantorCrestPad"
BELT = "Canvas/Stage/Device/Fit/Vantor/VantorDriver"

# Compiled against the table made with one more look and one more pad look: both are rows of their
# own, the look's sprite fields and the pad look's heroes are fields of the switcher's, and the
# counts grew by what the rows bring.
CHECK = r'''
#include "catalogue/looks_table.h"
using namespace vantor::catalogue;
constexpr std::size_t at(std::string_view name) {
    for (std::size_t i = 0; i < kLooks.size(); ++i) if (kLooks[i].name == name) return i;
    throw "missing";
}
constexpr const Look& sky = kLooks[at("Sky Vantor")];
static_assert(kLookCount == SHIPPED_LOOKS + 1 && kPadLookCount == SHIPPED_PAD_LOOKS + 1);
static_assert(kLookSpriteFieldCount == SHIPPED_FIELDS + 5);
static_assert(kLookSprites[sky.fills[1].sprite].field == "SkyVantorFrontPlate");
static_assert(kLookSprites[sky.fills[1].sprite].sprite == "belt/sky/front_plate");
static_assert(sky.pitch == 0.9f && sky.scale == 1.1f && sky.device == LookDevice::Belt);
static_assert(kPadLooks[sky.padLook].name == "Sky" && kPadLooks[sky.padLook].buttonColour[3] == 99);
static_assert(kPadHeroes[kPadLooks[sky.padLook].heroes[0]].id == "Modern3AllyK");
int main() {}
'''
SKY_ROW = "Sky Vantor\tbelt\tSky belt\tSkyVantor\tbelt/sky/\t#3a9ad0\t\t\t\t0.9\t1.1\tSky\n"
SKY_PAD = ("Sky\tpad/sky/\t#3a9ad0\tSkyCrestPadBase\tModern3AllyK Modern2AllyC Modern4AllyD Modern5AllyD "
           "Modern6AllyJ Modern7AllyI Modern9AllyD NeoModern1AllyB Ostrel\t10 20 30 99\t0 0 255 0\t0 0 255 0\n")


def generate(catalogue, out, art):
    return subprocess.run([sys.executable, str(GENERATOR), str(catalogue), str(out), str(art)],
                          capture_output=True, text=True)


def count(header, name):
    line = next(l for l in header.splitlines() if f" {name} = " in l)
    return int(line.split("=")[1].strip(" ;"))


class Table(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="looks-test-"))
        self.addCleanup(shutil.rmtree, self.dir)
        self.catalogue, self.art = self.dir / "catalogue", self.dir / "art"
        shutil.copytree(ROOT / "assets" / "catalogue", self.catalogue)
        shutil.copytree(ROOT / "assets" / "art", self.art)

    def edit(self, table, change):
        path = self.catalogue / table
        path.write_text(change(path.read_text(encoding="utf-8")), encoding="utf-8")

    def test_a_look_and_a_pad_look_are_a_row_each(self):
        made = generate(self.catalogue, self.dir / "shipped", self.art)
        self.assertEqual(made.returncode, 0, made.stderr)
        shipped = (self.dir / "shipped" / "catalogue" / "looks_table.h").read_text(encoding="utf-8")
        self.edit("looks.tsv", lambda t: t + SKY_ROW)
        self.edit("pad_looks.tsv", lambda t: t + SKY_PAD)
        (self.art / "belt" / "sky").mkdir()
        (self.art / "pad" / "sky").mkdir()
        made = generate(self.catalogue, self.dir / "out", self.art)
        self.assertEqual(made.returncode, 0, made.stderr)
        check = self.dir / "check.cpp"
        check.write_text(CHECK, encoding="utf-8")
        compiled = subprocess.run(
            [CXX, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
             f"-DSHIPPED_LOOKS={count(shipped, 'kLookCount')}", f"-DSHIPPED_PAD_LOOKS={count(shipped, 'kPadLookCount')}",
             f"-DSHIPPED_FIELDS={count(shipped, 'kLookSpriteFieldCount')}",
             f"-I{ROOT / 'src'}", f"-I{self.dir / 'out'}", str(check)],
            capture_output=True, text=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)

    def test_a_row_the_generator_cannot_use_stops_it_naming_the_file_and_line(self):
        dark = "DarkVantor\tbelt\tDark belt\tDarkVantor\tbelt/dark/\t#3a2a48\tFront2Plate FrontPlate LButton RaerPlate:Vantor RButton"
        cases = [
            ("a misspelt column", "looks.tsv", lambda t: t.replace("\tpitch\t", "\tpitsh\t", 1), "looks.tsv:1: the columns must be"),
            ("an unknown device", "looks.tsv", lambda t: t.replace("NeoVantor\tbelt\t", "NeoVantor\tbike\t", 1),
             "looks.tsv:3: unknown device 'bike'"),
            ("a folder of drawings that is not there", "looks.tsv", lambda t: t.replace("belt/neo/", "belt/noe/", 1),
             "looks.tsv:3: art 'belt/noe/' names no folder of drawings"),
            ("a folder outside the device's", "looks.tsv", lambda t: t.replace("belt/neo/", "gun/neo/", 1),
             "looks.tsv:3: art 'gun/neo/' must be a folder under belt/"),
            ("a part the device has not", "looks.tsv", lambda t: t.replace("LButton RaerPlate", "LButon RaerPlate", 1),
             "looks.tsv:4: unknown part 'LButon'"),
            ("a part worn from no look", "looks.tsv", lambda t: t.replace("RaerPlate:Vantor", "RaerPlate:Vanter", 1),
             "looks.tsv:4: 'RaerPlate:Vanter' names no look whose fields are 'Vanter'"),
            ("a part left out", "looks.tsv", lambda t: t.replace(" RButton\t", "\t", 1), "looks.tsv:4: parts must name each of"),
            ("one field drawn two ways", "looks.tsv", lambda t: t.replace("Crest pad\tVantor\tbelt/\t#b02a2a", "Crest pad\tVantor\tbelt/\t#ffffff", 1),
             "looks.tsv:5: 'VantorFront2Plate' is drawn as belt/front2_plate #ffffff here and belt/front2_plate #b02a2a before"),
            ("a pitch that is no number", "looks.tsv", lambda t: t.replace("\t0.875\t", "\tlow\t", 1), "looks.tsv:4: pitch 'low' is no number"),
            ("a clear plate on a gun", "looks.tsv", lambda t: t.replace("gun/neo/\t#7a5ab0\t\t\t", "gun/neo/\t#7a5ab0\t\tGunClearPlate\t", 1),
             "looks.tsv:7: only a belt look sets the clear plate"),
            ("a pitch on a gun", "looks.tsv", lambda t: t.replace("\t1\t0.85\tGun\n", "\t0.9\t0.85\tGun\n", 1),
             "looks.tsv:6: only a belt look sets the pitch"),
            ("an unknown pad look", "looks.tsv", lambda t: t.replace("0.85\tGun\n", "0.85\tGnu\n", 1), "looks.tsv:6: unknown pad look 'Gnu'"),
            ("a gun on the pad's own look", "looks.tsv", lambda t: t.replace("0.85\tGun\n", "0.85\tBelt\n", 1),
             "looks.tsv:6: a gun look wears a pad look of the gun's heroes"),
            ("a look twice", "looks.tsv", lambda t: t + dark + "\t\t\t1\t1.15\tBelt\n", "look 'DarkVantor' is in the table twice"),
            ("a hero that is no card", "pad_looks.tsv", lambda t: t.replace("Modern3AllyK", "Modern3AllyZ", 1),
             "pad_looks.tsv:3: hero 'Modern3AllyZ' is no card of the catalogue"),
            ("a hero too few", "pad_looks.tsv", lambda t: t.replace("Modern3AllyK ", "", 1), "pad_looks.tsv:3: 8 heroes, the pad has 9 buttons"),
            ("a hero that is a pad button", "pad_looks.tsv", lambda t: t.replace("Modern3AllyK", "Modern3", 1),
             "pad_looks.tsv:3: hero 'Modern3' is one of the pad's own buttons"),
            ("a colour of three channels", "pad_looks.tsv", lambda t: t.replace("77 143 147 39", "77 143 147", 1),
             "pad_looks.tsv:3: button_colour '77 143 147' is not four channels 0 to 255"),
            ("the pad's own look with a drawing", "pad_looks.tsv", lambda t: t.replace("\nBelt\n", "\nBelt\tpad/gun/\n", 1),
             "pad_looks.tsv:2: the first pad look is the pad's own and has only its name"),
        ]
        for name, table, change, says in cases:
            with self.subTest(name):
                shutil.rmtree(self.catalogue)
                shutil.copytree(ROOT / "assets" / "catalogue", self.catalogue)
                self.edit(table, change)
                made = generate(self.catalogue, self.dir / "bad", self.art)
                self.assertEqual(made.returncode, 1, made.stderr)
                self.assertIn(says, made.stderr)
                self.assertEqual(len(made.stderr.strip().splitlines()), 1, made.stderr)


def rect_of(node):
    return node.get("rect", [0, 0, 0, 0])


@unittest.skipUnless(SCENEGEN and SIM, "needs the programs built with the seventh look")
class SeventhLook(unittest.TestCase):
    """The scene generator and the program built from the table with fixtures/seventh_look.tsv."""

    @classmethod
    def setUpClass(cls):
        cls.dir = pathlib.Path(tempfile.mkdtemp(prefix="seventh-look-"))
        shutil.copytree(pathlib.Path(SEVENTH) / "art", cls.dir / "assets" / "art")
        made = subprocess.run([SCENEGEN, str(cls.dir / "assets")], capture_output=True, text=True)
        if made.returncode != 0:
            raise AssertionError(made.stderr)
        cls.sprites = json.loads((cls.dir / "assets" / "manifests" / "scenes.sprites.json").read_text(encoding="utf-8"))
        # The scene is written with templates; what it makes is what the program reads.
        expanded = subprocess.run([SCENEGEN, "--expand", str(cls.dir / "assets" / "scenes" / "Main.json")],
                                  capture_output=True, text=True)
        if expanded.returncode != 0:
            raise AssertionError(expanded.stderr)
        cls.scene = json.loads(expanded.stdout)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def test_its_sprites_are_its_drawing_or_the_belts_in_its_colour(self):
        own = self.sprites["belt/sky/front_plate"]
        self.assertEqual(own["art"], "art/belt/sky/front_plate.svg")
        for part in ("front2_plate", "l_button", "r_button", "raer_plate"):
            entry = self.sprites["belt/sky/" + part]
            self.assertEqual(entry["art"], f"art/belt/{part}.svg", part)
            self.assertEqual(entry["fill"], "#3a9ad0", part)

    def test_the_menu_pages_and_nothing_overlaps_title_or_quit(self):
        canvas = next(o for o in self.scene["objects"] if o["name"] == "Canvas")
        menu = next(c for c in canvas["children"] if c["name"] == "Menu")
        children = {c["name"]: c for c in menu["children"]}
        looks = [c for c in menu["children"] if c["name"].startswith("Device_")]
        self.assertEqual(len(looks), 7)
        self.assertIn("Device_" + NEW_LOOK, children)
        more = [c for c in menu["children"] if c["name"].startswith("MoreLooks_")]
        self.assertEqual(len(more), 2)
        foot = min(rect_of(children[n])[1] for n in ("BackToTitle", "Quit"))
        title = rect_of(children["Title"])
        # What each page shows: the first page is on at start, a More button shows the next.
        first = [c for c in looks + more if c.get("active", True)]
        second = [c for c in looks + more if not c.get("active", True)]
        self.assertEqual([c["name"] for c in more if c.get("active", True)], ["MoreLooks_1"])
        for page in (first, second):
            spans = sorted((rect_of(c)[1], rect_of(c)[1] + rect_of(c)[3]) for c in page)
            for c in page:
                self.assertGreaterEqual(rect_of(c)[3], 118, c["name"])
            for (top, bottom), (next_top, _) in zip(spans, spans[1:]):
                self.assertLessEqual(bottom, next_top, spans)
            self.assertGreaterEqual(spans[0][0], title[1] + title[3])
            self.assertLessEqual(spans[-1][1], foot)

    def test_the_switch_dresses_the_belt_lowers_its_sounds_and_puts_its_pad_look_on(self):
        pack = self.dir / "pack"
        for name in self.sprites:
            if name.startswith("belt/sky/"):
                (pack / "sprites" / (name + ".png")).parent.mkdir(parents=True, exist_ok=True)
                (pack / "sprites" / (name + ".png")).write_bytes(b"")
        script = self.dir / "sky.script"
        script.write_text("0.10 click Canvas/Menu/MoreLooks_1\n0.20 click Canvas/Menu/Device_" + NEW_LOOK + "\n"
                          "0.50 click Canvas/Controls/DriverSwipImg\n1.00 quit\n", encoding="utf-8")
        ran = subprocess.run([SIM, "--headless", "--scene-file", str(self.dir / "assets" / "scenes" / "Main.json"),
                              "--assets", str(pack), "--script", str(script)], capture_output=True, text=True)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        lines = [l.split(" ", 1)[1] for l in ran.stdout.splitlines() if l.startswith(("0.200 ", "0.500 "))]
        dressed = [l for l in lines if l.startswith("image.sprite " + BELT)]
        self.assertEqual(dressed, [f"image.sprite {BELT}/Front2Plate belt/sky/front2_plate",
                                   f"image.sprite {BELT}/Rotate/FrontPlate belt/sky/front_plate",
                                   f"image.sprite {BELT}/VantorLeftPart/LButton belt/sky/l_button",
                                   f"image.sprite {BELT}/VantorRightPart/RButton belt/sky/r_button",
                                   f"image.sprite {BELT}/Rotate/RaerPlate belt/sky/raer_plate"])
        self.assertIn("sound.pitch Sounds/Belt/VantorOn 0.900", lines)
        self.assertIn("sound.pitch Sounds/Pad/CrestPadOn 0.900", lines)
        self.assertFalse([l for l in lines if l.startswith("sound.pitch GunSounds/")])
        self.assertIn("slider.value Canvas/Controls/MainScale 1.100", lines)
        # Beside the belt the pad wears the gun's heroes and colours, and keeps its ninth hero and
        # that hero's name.
        for line in (f"image.sprite {PAD}/CrestPadBase pad/gun_base",
                     f"image.sprite {PAD}/Modern1Button/Modern1_Image pad/gun/Modern2AllyC",
                     f"image.sprite {PAD}/VantorButton/Vantor_LED_Image pad/gun/Ostrel_led",
                     "sound.clip Sounds/Pad/Modern8FinalSound pad/gun/NeoModern1AllyB_final",
                     f"image.color {PAD}/VantorButton/Vantor_Image 0.302 0.561 0.576 0.153",
                     f"object.active {PAD}/Modern1Button/GunLabel true",
                     f"object.active {PAD}/Modern9Button/BeltLabel true"):
            self.assertIn(line, lines)
        self.assertFalse([l for l in lines if "Modern9Button false" in l])


if __name__ == "__main__":
    unittest.main()
