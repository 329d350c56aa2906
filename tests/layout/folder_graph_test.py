#!/usr/bin/env python3
"""The folders of src/ include one another without a loop, and components reach no backend.

Usage: folder_graph_test.py (run by ctest). Folders are compared as units: the device folders
(belt/, crestpad/, gun/, variants/), shell/, util/, catalogue/, app/, backend/ and platform/; and
inside platform/, its subfolders (animation/, assets/, audio/, scene/, ui/) among themselves. The
engine's own files at platform/'s top are the core those subfolders stand on and reach into.
"""
import pathlib
import re
import sys
import unittest

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"
COMPONENTS = ("belt", "crestpad", "gun", "variants", "shell", "util", "catalogue")
FORBIDDEN_IN_COMPONENTS = re.compile(r'#include [<"](backend/|SDL|AL/|sndfile|nlohmann/|simdjson)')


def includes(path):
    return re.findall(r'#include "([^"]+)"', path.read_text(encoding="utf-8", errors="replace"))


def graph(unit_of):
    edges = {}
    for path in SRC.rglob("*"):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = unit_of(path.relative_to(SRC).parent.as_posix())
        for inc in includes(path):
            target = unit_of(pathlib.PurePosixPath(inc).parent.as_posix())
            if source and target and source != target:
                edges.setdefault(source, set()).add(target)
    return edges


def a_loop(edges):
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def top_folder(folder):
    return folder.split("/")[0] if folder != "." else None


def platform_subfolder(folder):
    parts = folder.split("/")
    return parts[1] if len(parts) > 1 and parts[0] == "platform" else None


class FolderGraph(unittest.TestCase):
    def test_no_folder_reaches_back_to_itself(self):
        for name, unit in (("src/", top_folder), ("src/platform/", platform_subfolder)):
            with self.subTest(name):
                loop = a_loop(graph(unit))
                self.assertIsNone(loop, f"include loop in {name}: {' -> '.join(loop or [])}")

    def test_components_include_no_backend_and_no_media_or_json_library(self):
        for folder in COMPONENTS:
            for path in (SRC / folder).rglob("*"):
                if path.suffix in (".h", ".cpp"):
                    found = FORBIDDEN_IN_COMPONENTS.search(path.read_text(encoding="utf-8", errors="replace"))
                    self.assertIsNone(found, f"{path.relative_to(SRC)} includes {found and found.group(0)}")

    def test_the_loop_finder_finds_a_loop(self):
        self.assertEqual(a_loop({"a": {"b"}, "b": {"c"}, "c": {"a"}}), ["a", "b", "c", "a"])
        self.assertIsNone(a_loop({"a": {"b", "c"}, "b": {"c"}}))


if __name__ == "__main__":
    unittest.main()
