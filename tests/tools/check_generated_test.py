"""The generated-assets check (tools/check_generated.py) catches what it is there for: a hand edit of
a generated file, a file its tool no longer writes, a file with two writers, an output no group
gives to its tool. The tools run once; each test checks its own copy of the assets folder."""
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(REPOSITORY, "tools"))
import check_generated as cg  # noqa: E402


def png_recompressed(data, level):
    """The same PNG with its image data compressed at another zlib level."""
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    out = data[:8]
    for kind, body in chunks:
        if kind == b"IDAT":
            body = zlib.compress(zlib.decompress(body), level)
        out += struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return out


class CheckGeneratedTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        root = os.environ.get("QF_TEST_TMP")
        if root:
            os.makedirs(root, exist_ok=True)
        cls.scratch = tempfile.mkdtemp(prefix="check-generated-", dir=root)
        with open(os.path.join(REPOSITORY, ".gitattributes"), encoding="utf-8") as f:
            cls.owners, problems = cg.parse_attributes(f.read())
        assert not problems, problems
        fast = [t for t in cls.owners if t not in cg.SLOW]
        cls.outputs, failures = cg.run_tools(fast, os.path.join(cls.scratch, "written"))
        assert not failures, failures

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.assets = tempfile.mkdtemp(prefix="assets-", dir=self.scratch)
        shutil.rmtree(self.assets)
        shutil.copytree(os.path.join(REPOSITORY, "assets"), self.assets)

    def problems(self, owners=None):
        return cg.check(self.assets, self.owners if owners is None else owners, self.outputs)

    def path(self, rel):
        return os.path.join(self.assets, rel)

    def test_the_committed_assets_are_as_generated(self):
        self.assertEqual(self.problems(), [])

    def test_a_hand_edit_is_named_with_its_lines(self):
        with open(self.path("prefabs/World_Map3.json"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn('"color": "#5b8a3c"', text)
        with open(self.path("prefabs/World_Map3.json"), "w", encoding="utf-8") as f:
            f.write(text.replace('"color": "#5b8a3c"', '"color": "#5b8a3d"', 1))
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("assets/prefabs/World_Map3.json is not what tools/world/make_world.py writes", problems[0])
        # One component per line: the edit is one line of difference.
        self.assertIn("@@ -3 +3 @@", problems[0])
        self.assertIn('"color": "#5b8a3d"}},\n', problems[0])

    def test_a_missing_file_and_a_file_no_tool_writes(self):
        os.remove(self.path("prefabs/Target_6.json"))
        shutil.copy(self.path("prefabs/Target_7.json"), self.path("prefabs/Target_99.json"))
        problems = self.problems()
        self.assertEqual(problems, [
            "tools/targets/make_target_prefabs.py writes assets/prefabs/Target_6.json, which is missing: "
            "run tools/targets/make_target_prefabs.py",
            "assets/prefabs/Target_99.json is one of tools/targets/make_target_prefabs.py's files, but it does not "
            "write it: remove the file or the pattern"])

    def test_a_file_with_two_writers(self):
        owners = {tool: list(patterns) for tool, patterns in self.owners.items()}
        owners["tools/make_match_ui.py"].append("assets/prefabs/World_Scenery.json")
        problems = self.problems(owners)
        self.assertTrue(any(p.startswith("assets/prefabs/World_Scenery.json belongs to ") and
                            "tools/make_match_ui.py" in p and "tools/world/make_world.py" in p for p in problems),
                        problems)

    def test_an_output_that_is_not_the_tools_own(self):
        owners = {tool: [p for p in patterns if p != "assets/prefabs/effects/*.json"]
                  for tool, patterns in self.owners.items()}
        problems = self.problems(owners)
        self.assertIn("tools/make_match_ui.py writes assets/prefabs/effects/finish.json, which .gitattributes does "
                      "not give to it", problems)

    def test_pictures_compare_by_their_pixels(self):
        picture = self.path("sprites/world/World_Mark30.png")
        with open(picture, "rb") as f:
            data = f.read()
        with open(picture, "wb") as f:
            f.write(png_recompressed(data, 1))
        self.assertEqual(self.problems(), [], "another compression of the same pixels")
        header, pixels = cg.png_pixels(data)
        changed = bytearray(pixels)
        changed[200] ^= 0xFF
        body = zlib.compress(bytes(changed), 9)
        idat = struct.pack(">I", len(body)) + b"IDAT" + body + struct.pack(">I", zlib.crc32(b"IDAT" + body) & 0xFFFFFFFF)
        ihdr = struct.pack(">I", len(header)) + b"IHDR" + header + struct.pack(">I", zlib.crc32(b"IHDR" + header) & 0xFFFFFFFF)
        with open(picture, "wb") as f:
            f.write(data[:8] + ihdr + idat + struct.pack(">I", 0) + b"IEND" + struct.pack(">I", zlib.crc32(b"IEND")))
        problems = self.problems()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("assets/sprites/world/World_Mark30.png is not what tools/world/make_world.py writes", problems[0])


class PatternTest(unittest.TestCase):
    def test_patterns_match_like_gitattributes(self):
        cases = [
            ("assets/prefabs/Target_*.json", "assets/prefabs/Target_6.json", True),
            ("assets/prefabs/Target_*.json", "assets/prefabs/shooting/Target_6.json", False),
            ("assets/prefabs/*.json", "assets/prefabs/effects/finish.json", False),
            ("assets/prefabs/**/*.json", "assets/prefabs/effects/finish.json", True),
            ("assets/prefabs/**/*.json", "assets/prefabs/Target_6.json", True),
            ("assets/animations/Take?001.json", "assets/animations/Take 001.json", True),
            ("assets/sprites/panel.*", "assets/sprites/panel_dark.png", False),
            ("assets/sprites/panel.*", "assets/sprites/panel.json", True),
        ]
        for pattern, path, expected in cases:
            with self.subTest(pattern=pattern, path=path):
                self.assertEqual(cg.matches(pattern, path), expected)

    def test_groups_of_gitattributes(self):
        owners, problems = cg.parse_attributes(
            "# Notes about the groups\n"
            "*.png binary\n"
            "assets/orphan.json linguist-generated=true\n"
            "# tools/a.py\n"
            "assets/a/*.json linguist-generated=true diff=generated\n"
            "assets/a/hand.json -diff\n"
            "loose.json linguist-generated\n")
        self.assertEqual(owners, {"tools/a.py": ["assets/a/*.json"]})
        self.assertEqual(problems, [
            ".gitattributes:3: assets/orphan.json is generated, but no tool is named above it",
            ".gitattributes:7: loose.json: write generated patterns from the repository root"])


if __name__ == "__main__":
    unittest.main()
