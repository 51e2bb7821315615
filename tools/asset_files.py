"""What every asset generator shares: the assets folder it writes into, the JSON layout of the files
it writes, and PNG pictures.

Every generator takes the assets folder as its first argument (default: the repository's assets/),
so that tools/check_generated.py can run it into a temporary folder and compare.

The JSON layout is compact and diff-friendly:
- a scene object (a template's root and every child below it) starts a line with its own keys (name,
  active, layer, transform or rect, in this order) and, when the line stays within WIDTH columns,
  its components; otherwise each component gets a line of its own. Its children follow, one per
  line, indented by two, and "]}" closes them on a line of its own. Adding, removing or changing
  one object or one component touches one line.
- anything else (and a component that is longer than WIDTH on its own) is written on one line when
  it fits in WIDTH columns, else one entry per line, each entry laid out the same way.
"""
import json
import os
import struct
import sys
import zlib

WIDTH = 160
OBJECT_KEYS = ("name", "active", "layer", "transform", "rect", "components")  # in this order, children last
REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def assets_folder(argv=None):
    """The assets folder given as the first command-line argument, else the repository's."""
    argv = sys.argv if argv is None else argv
    return os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(REPOSITORY, "assets")


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout(value, indent=0, used=None):
    """`value` on one line if it fits in WIDTH columns (`used` of them taken already, default the
    indent), else one entry per line."""
    flat = _flat(value)
    used = indent if used is None else used
    if used + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, item in value.items():
            head = pad + json.dumps(key, ensure_ascii=False) + ": "
            items.append(head + layout(item, indent + 2, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + layout(item, indent + 2) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def layout_object(obj, indent=0):
    """A scene object: its own keys on its first line, its children below it (see the module notes)."""
    pad = " " * indent
    own = {k: obj[k] for k in OBJECT_KEYS if k in obj}
    own.update((k, v) for k, v in obj.items() if k not in own and k != "children")
    children = obj.get("children")
    line = _flat(own)
    components = own.get("components")
    opener = ', "children": [' if children else ""
    if indent + len(line) + len(opener) > WIDTH and components:
        head = _flat({k: v for k, v in own.items() if k != "components"})
        opening = head[:-1] + (", " if len(own) > 1 else "") + '"components": [\n'
        text = pad + opening + ",\n".join(pad + "  " + layout(c, indent + 2) for c in components) + "\n" + pad + "]"
        text += "}" if not children else ', "children": [\n'
    elif not children:
        return pad + line
    else:
        text = pad + line[:-1] + (", " if own else "") + '"children": [\n'
    if children:
        text += ",\n".join(layout_object(c, indent + 2) for c in children) + "\n" + pad + "]}"
    return text


def _checked(text, data):
    text += "\n"
    if json.loads(text) != data:
        raise ValueError("the layout changed a value")
    return text


def template_text(obj):
    """The file text of a template: one scene object at the top level."""
    return _checked(layout_object(obj), obj)


def json_text(data):
    """The file text of any other JSON value (materials, clips, sidecars)."""
    return _checked(layout(data), data)


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_template(path, obj):
    write_text(path, template_text(obj))


def write_json(path, data):
    write_text(path, json_text(data))


def write_png(path, width, height, rgba):
    """An 8-bit RGBA PNG; `rgba` holds the rows top to bottom, 4 bytes per pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
