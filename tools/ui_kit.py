"""The UI kit every screen generator builds with: one palette, one set of text sizes, the layers
the screens draw on, a small tree builder that writes template JSON, and the widgets (rects,
images, texts, buttons, cards, groups, a turning 3D model) so that every screen is built the same
way.

    from ui_kit import *
"""

# ---- palette and type sizes ----------------------------------------------------------------------

INK = "#1b2836"         # dark text on light cards
INK_SOFT = "#51657a"
WHITE = "#ffffff"
GOLD = "#ffd23f"
GOLD_DEEP = "#f5a000"
GREEN = "#7be05a"
RED = "#e84a3c"
SKY = "#63c2ff"
DIM = [0, 0, 0, 0.62]
OUTLINE_DARK = [0.05, 0.09, 0.16, 0.9]

TITLE = 52
HEADING = 40
BODY = 30
SMALL = 24

CENTER = 4  # TextAnchor.MiddleCenter
LEFT = 3    # TextAnchor.MiddleLeft
RIGHT = 5   # TextAnchor.MiddleRight
BOLD = 1
OVERFLOW = 1
SIMPLE, SLICED, FILLED = 0, 1, 3


# ---- a small tree builder -----------------------------------------------------------------------

class Ref:
    """A reference to another object of the same file, resolved to its path when written."""

    def __init__(self, node):
        self.node = node


class Node:
    def __init__(self, name, rect=None, components=None, children=None, active=True):
        self.name = name
        self.rect = rect
        self.components = components or []
        self.children = []
        self.parent = None
        self.active = active
        for c in children or []:
            self.add(c)

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def ref(self):
        return Ref(self)

    def find(self, name):
        if self.name == name:
            return self
        for c in self.children:
            found = c.find(name)
            if found:
                return found
        return None

    def __getitem__(self, name):
        found = self.find(name)
        if not found:
            raise KeyError(name)
        return found

    def to_json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.rect is not None:
            out["rect"] = self.rect
        if self.components:
            out["components"] = [resolve(c) for c in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def resolve(value):
    if isinstance(value, Ref):
        return {"path": value.node.path()}
    if isinstance(value, dict):
        return {k: resolve(v) for k, v in value.items()}
    if isinstance(value, list):
        return [resolve(v) for v in value]
    return value


# ---- rects and widgets --------------------------------------------------------------------------

def at(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5), scale=None, euler=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
         "sizeDelta": [w, h], "anchoredPosition": [x, y]}
    if scale is not None:
        r["localScale"] = scale if isinstance(scale, list) else [scale, scale, scale]
    if euler is not None:
        r["localEulerAngles"] = euler
    return r


def stretch(left=0, bottom=0, right=0, top=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, bottom], "offsetMax": [-right, -top]}


def image(sprite=None, color=None, kind=SIMPLE, raycast=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    if kind != SIMPLE:
        c["imageType"] = kind
    c["raycastTarget"] = raycast
    c.update(extra)
    return c


def text(value, size=BODY, color=WHITE, align=CENTER, bold=False, overflow=False, outline=None, raycast=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": raycast}
    if bold:
        c["fontStyle"] = BOLD
    if overflow:
        c["horizontalOverflow"] = OVERFLOW
    comps = [c]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline[0], "effectDistance": outline[1]})
    return comps


def label(name, value, x, y, w, h, **kw):
    return Node(name, at(x, y, w, h), text(value, **kw))


def picture(name, sprite, x, y, w, h, color=None, active=True, **kw):
    return Node(name, at(x, y, w, h, **kw), [image(sprite, color)], active=active)


def button(name, x, y, w, h, skin="button_green", caption=None, size=BODY + 6, icon=None, active=True,
           caption_name=None, press=True):
    comps = [image(skin, None, SLICED, raycast=True), {"type": "Button"}]
    if press:
        comps.append({"type": "ButPressedEffect"})
    node = Node(name, at(x, y, w, h), comps, active=active)
    text_x = 0
    if icon:
        node.add(picture("Icon", icon, -w / 2 + h * 0.55, 2, h * 0.62, h * 0.62))
        text_x = h * 0.3
    if caption is not None:
        node.add(Node(caption_name or "Text", at(text_x, 4, w - 20, h - 10),
                      text(caption, size, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2]))))
    return node


def close_button(name, x, y, size=84):
    return Node(name, at(x, y, size, size), [image("icon_close", raycast=True), {"type": "Button"},
                                              {"type": "ButPressedEffect"}])


def card(name, x, y, w, h, dark=False):
    return Node(name, at(x, y, w, h), [image("panel_dark" if dark else "panel", None, SLICED, raycast=True)])


# Sorting orders of the canvases that must draw above the UI root's own layer (where the match
# banners appear): the PVE panel's results and pause dialog, the fade, the pop-ups of the progression
# (bow gifts, unlock notice, luck wheel, sign-in, daily supply, rate-us; above a result screen, under
# the message box) and the reward panel above them, the message box, the offers, the developer
# panel, the busy overlay, the flash (110, or 0 under the offers), and the notice that progress
# cannot be saved, which nothing may hide.
ORDER_RESULT = 50
ORDER_FADE = 60
ORDER_POPUP = 70
ORDER_REWARD = 80
ORDER_DIALOG = 90
ORDER_OFFER = 100
ORDER_DEVELOPER = 105
ORDER_BUSY = 108
ORDER_FLASH = 110
ORDER_NOTICE = 120


def on_top(order):
    return {"type": "Canvas", "overrideSorting": True, "sortingOrder": order}


def dim(name, active=False, components=None):
    return Node(name, stretch(), [image("white", DIM, raycast=True)] + (components or []), active=active)


def group(name, x, y, w, h, alpha=1.0, children=None):
    return Node(name, at(x, y, w, h), [{"type": "CanvasGroup", "alpha": alpha}], children)


class Plain(Node):
    """A scene object without a rect (a camera, a light)."""

    def __init__(self, name, layer=None, euler=None, components=None, children=None):
        super().__init__(name, None, components, children)
        self.layer = layer
        self.euler = euler

    def to_json(self):
        out = super().to_json()
        if self.layer is not None:
            out["layer"] = self.layer
        if self.euler is not None:
            out["transform"] = {"localEulerAngles": self.euler}
        return out


PREVIEW_LAYER = 12  # RawImageFor3DBow::kPreviewLayer


def model_preview(name, x, y, w, h):
    """A turning 3D model in the UI (RawImageFor3DBow on a RawImage): its camera, which draws the
    preview layer, and the camera's own lamp. Set3DBow(mesh name, kind) shows a model in it."""
    node = Node(name, at(x, y, w, h), [{"type": "RawImage", "raycastTarget": False}])
    camera = node.add(Plain("CameraFor3DBow", layer=PREVIEW_LAYER, components=[{
        # The model's holder stands 1.28 below the camera's axis, 10 in front: the view is shifted
        # down to it and is 3.2 high there, room for a model at its breath's largest.
        "type": "Camera", "fieldOfView": 18.2, "lensShift": [0, -0.4], "nearClipPlane": 1, "farClipPlane": 40,
        "clearFlags": 2, "backgroundColor": [0, 0, 0, 0], "cullingMask": 1 << PREVIEW_LAYER, "depth": -10}]))
    camera.add(Plain("Lamp", layer=PREVIEW_LAYER, euler=[35, -40, 0], components=[{
        "type": "Light", "color": "#fff8ee", "intensity": 1.05, "ownCamera": camera.ref()}]))
    node.components.append({"type": "RawImageFor3DBow", "CameraFor3DBow": camera.ref()})
    return node


class Placed(Node):
    """A template placed by name (a `{"template": ...}` entry): a screen that lives in its own template
    file. Its root keeps the template's root name, so the placing file refers into it by that name."""

    def __init__(self, template, root_name=None, overrides=None):
        super().__init__(root_name or template)
        self.template = template
        self.overrides = overrides or []

    def to_json(self):
        out = {"template": self.template}
        if self.overrides:
            out["overrides"] = [resolve(o) for o in self.overrides]
        return out
