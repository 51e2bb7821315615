#!/usr/bin/env python3
"""Checks that the generated assets are what their generators write, so that a hand edit of a
generated file, or a generator change that nobody re-ran, is caught (`make test` runs it).

.gitattributes says which tool writes which files: a comment line naming a tool ("# tools/x.py")
starts its group, and the `linguist-generated` patterns below it are the files it owns. The check
runs every tool into a temporary assets folder of its own, then:
- every file a tool writes must be one of its own, and be in the assets folder as written;
- every file of a tool's patterns must be written by it (no stale or hand-made files among them);
- no file may belong to two tools.
Pictures are compared by their pixels, so another zlib's compression does not count as a change.

The sprite and sound tools take minutes and depend on the versions of sox and espeak-ng, so they
run only with --all; their files still count for the ownership rules.

    tools/check_generated.py [--all] [--assets DIR] [--attributes FILE]
"""
import argparse
import difflib
import fnmatch
import os
import struct
import subprocess
import sys
import tempfile
import zlib

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SLOW = {"tools/make_sprites.py", "tools/make_match_sprites.py", "tools/make_menu_sprites.py", "tools/make_duel_sprites.py",
        "tools/make_stage_map_sprites.py", "tools/make_challenge_map_sprites.py", "tools/make_audio.sh"}


# ---- who writes what -----------------------------------------------------------------------------

def parse_attributes(text):
    """{tool: [pattern, ...]} from the groups of .gitattributes, and the problems found."""
    owners, problems, tool = {}, [], None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line:
            continue
        if line.startswith("#"):
            words = line[1:].split()
            if len(words) == 1 and words[0].startswith("tools/"):
                tool = words[0]
                owners.setdefault(tool, [])
            continue
        pattern, *attributes = line.split()
        if not any(a == "linguist-generated" or a.startswith("linguist-generated=") for a in attributes):
            continue
        if tool is None:
            problems.append(".gitattributes:%d: %s is generated, but no tool is named above it" % (number, pattern))
        elif "/" not in pattern:
            problems.append(".gitattributes:%d: %s: write generated patterns from the repository root" % (number, pattern))
        else:
            owners[tool].append(pattern.lstrip("/"))
    return owners, problems


def matches(pattern, path):
    """A .gitattributes pattern with a slash against a path from the repository root: `*` and `?`
    stay within one folder, a `**` part stands for any number of folders."""
    def walk(parts, names):
        if not parts:
            return not names
        if parts[0] == "**":
            return any(walk(parts[1:], names[i:]) for i in range(len(names) + 1))
        return bool(names) and fnmatch.fnmatchcase(names[0], parts[0]) and walk(parts[1:], names[1:])
    return walk(pattern.split("/"), path.split("/"))


def files_under(folder, prefix="assets"):
    """Every file below `folder`, as paths from the repository root ("assets/...")."""
    out = set()
    for directory, subfolders, names in os.walk(folder):
        subfolders[:] = [s for s in subfolders if s != "__pycache__"]
        for name in names:
            rel = os.path.relpath(os.path.join(directory, name), folder).replace(os.sep, "/")
            out.add(prefix + "/" + rel)
    return out


# ---- running the tools ---------------------------------------------------------------------------

def run_tools(tools, scratch):
    """Runs every tool into scratch/<n> at once; {tool: its assets folder} and the failures."""
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    running, outputs, problems = [], {}, []
    for n, tool in enumerate(sorted(tools)):
        out = os.path.join(scratch, str(n))
        os.makedirs(out)
        script = os.path.join(REPOSITORY, tool)
        command = ["bash", script, out] if tool.endswith(".sh") else [sys.executable, script, out]
        running.append((tool, out, subprocess.Popen(command, cwd=REPOSITORY, env=env, stdout=subprocess.DEVNULL,
                                                    stderr=subprocess.PIPE)))
    for tool, out, process in running:
        _, errors = process.communicate()
        if process.returncode != 0:
            tail = errors.decode("utf-8", "replace").strip().splitlines()[-5:]
            problems.append("%s failed (exit code %d): %s" % (tool, process.returncode, " / ".join(tail)))
        else:
            outputs[tool] = out
    return outputs, problems


# ---- comparing -----------------------------------------------------------------------------------

def png_pixels(data):
    """The header and the inflated image data of a PNG, or None when it is not one."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def same_content(written, committed):
    if written == committed:
        return True
    a, b = png_pixels(written), png_pixels(committed)
    return a is not None and a == b


def text_difference(written, committed, path, lines=12):
    try:
        a = committed.decode("utf-8").splitlines()
        b = written.decode("utf-8").splitlines()
    except UnicodeDecodeError:
        return ""
    diff = list(difflib.unified_diff(a, b, path + " (committed)", path + " (as generated)", n=0, lineterm=""))
    shown = [line[:200] for line in diff[:lines]]
    if len(diff) > lines:
        shown.append("... %d more lines of difference" % (len(diff) - lines))
    return "\n".join("    " + line for line in shown)


def check(assets, owners, outputs):
    """The problems found, comparing the assets folder with the tools' outputs ({tool: folder}; a
    tool missing from it was not run)."""
    problems = []
    present = files_under(assets)
    for path in sorted(present):
        claimed = [tool for tool, patterns in owners.items() if any(matches(p, path) for p in patterns)]
        if len(claimed) > 1:
            problems.append("%s belongs to %s: give it one writer" % (path, " and ".join(claimed)))
    for tool in sorted(outputs):
        patterns = owners.get(tool, [])
        written = files_under(outputs[tool])
        own = {p for p in present if any(matches(q, p) for q in patterns)}
        for path in sorted(written):
            if not any(matches(q, path) for q in patterns):
                problems.append("%s writes %s, which .gitattributes does not give to it" % (tool, path))
                continue
            if path not in present:
                problems.append("%s writes %s, which is missing: run %s" % (tool, path, tool))
                continue
            with open(os.path.join(outputs[tool], path[len("assets/"):]), "rb") as f:
                new = f.read()
            with open(os.path.join(assets, path[len("assets/"):]), "rb") as f:
                old = f.read()
            if not same_content(new, old):
                message = "%s is not what %s writes: edit the tool, not the file, and run it" % (path, tool)
                shown = text_difference(new, old, path)
                problems.append(message + ("\n" + shown if shown else ""))
        for path in sorted(own - written):
            problems.append("%s is one of %s's files, but it does not write it: remove the file or the pattern"
                            % (path, tool))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--all", action="store_true", help="also run the sprite and sound tools")
    parser.add_argument("--assets", default=os.path.join(REPOSITORY, "assets"), help="the assets folder to check")
    parser.add_argument("--attributes", default=os.path.join(REPOSITORY, ".gitattributes"))
    args = parser.parse_args()

    with open(args.attributes, encoding="utf-8") as f:
        owners, problems = parse_attributes(f.read())
    tools = [t for t in owners if args.all or t not in SLOW]
    missing = [t for t in tools if not os.path.exists(os.path.join(REPOSITORY, t))]
    problems += ["%s is named in .gitattributes but does not exist" % t for t in missing]
    tools = [t for t in tools if t not in missing]
    scratch_root = os.environ.get("QF_TEST_TMP")
    if scratch_root:
        os.makedirs(scratch_root, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="generated-", dir=scratch_root) as scratch:
        outputs, failures = run_tools(tools, scratch)
        problems += failures
        problems += check(os.path.abspath(args.assets), owners, outputs)
        files = sum(len(files_under(folder)) for folder in outputs.values())
    for problem in problems:
        print(problem)
    skipped = sorted(set(owners) - set(tools))
    if problems:
        print("generated assets: %d problems" % len(problems))
        return 1
    print("generated assets: %d files of %d tools are as generated%s" %
          (files, len(outputs), "" if not skipped else " (not run: %s; --all runs them)" % ", ".join(skipped)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
