#!/usr/bin/python3
"""Draws the skin engine's built-in pictures into skin/images/: the night-sky
window background, the title-button glyphs, the check box faces and the small
arrows. Same output on every run (fixed seed, no clock, no environment).

Needs Debian's python3 with:
    apt-get install -y python3-pil fonts-dancingscript
Run:
    /usr/bin/python3 tools/make_skin_images.py
"""

import math
import os
import random
import sys

try:
    from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont
except ImportError:
    sys.exit("make_skin_images: PIL missing; apt-get install -y python3-pil "
             "and run with /usr/bin/python3")

SCRIPT_FONT = "/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf"
SCRIPT_FONT_PACKAGE = "fonts-dancingscript"

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "skin", "images")

WHITE = (255, 255, 255)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(lerp(a, b, t) for a, b in zip(c0, c1))


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def ramp(stops, t):
    # stops: [(position, colour)], positions ascending.
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, smooth((t - p0) / (p1 - p0)))
    return stops[-1][1]


class Canvas:
    """Float RGB buffer, so that faint layers add up without early rounding."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0] for _ in range(w * h)]

    def add(self, x, y, colour, amount):
        if 0 <= x < self.w and 0 <= y < self.h:
            p = self.px[y * self.w + x]
            for i in range(3):
                p[i] += colour[i] * amount

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            p = self.px[y * self.w + x]
            for i in range(3):
                p[i] = lerp(p[i], colour[i], alpha)

    def blend_mask(self, mask, colour, scale=1.0):
        # mask: an "L" image; its grey level is the coverage.
        data = mask.load()
        for y in range(mask.height):
            for x in range(mask.width):
                a = data[x, y]
                if a:
                    self.blend(x, y, colour, a / 255.0 * scale)

    def add_mask(self, mask, colour, scale=1.0):
        data = mask.load()
        for y in range(mask.height):
            for x in range(mask.width):
                a = data[x, y]
                if a:
                    self.add(x, y, colour, a / 255.0 * scale)

    def snapshot(self):
        img = Image.new("RGB", (self.w, self.h))
        img.putdata([tuple(min(255, max(0, int(round(c)))) for c in p) for p in self.px])
        return img

    def to_image(self, rng, noise):
        # Slight noise before quantising keeps the long gradients free of bands.
        out = []
        for p in self.px:
            n = rng.gauss(0.0, noise)
            out.append(tuple(min(255, max(0, int(round(c + n)))) for c in p))
        img = Image.new("RGB", (self.w, self.h))
        img.putdata(out)
        return img


def cloud_texture(rng, w, h, cells_x, cells_y, blur):
    # Low-frequency value noise: a few random cells blown up and softened.
    small = Image.new("L", (cells_x, cells_y))
    small.putdata([rng.randrange(256) for _ in range(cells_x * cells_y)])
    big = small.resize((w, h), Image.BICUBIC)
    return big.filter(ImageFilter.GaussianBlur(blur))


# ---------------------------------------------------------------- background

BG_W, BG_H = 500, 335
HORIZON = 300          # where the street line meets the water
WATER_TOP = 306
MOON = (418.5, 74.5, 9.5)   # centre and radius
BAND_CENTRE = (250, 150)    # the milky way's axis passes here...
BAND_ANGLE = math.radians(-20)  # ...rising to the right


def band_distance(x, y):
    return (-(x - BAND_CENTRE[0]) * math.sin(BAND_ANGLE)
            + (y - BAND_CENTRE[1]) * math.cos(BAND_ANGLE))


def sky(canvas):
    stops = [
        (0.00, (6, 9, 28)),
        (0.16, (10, 14, 42)),
        (0.45, (26, 24, 72)),
        (0.70, (48, 34, 92)),
        (0.84, (86, 48, 104)),
        (0.92, (150, 84, 108)),
        (1.00, (196, 122, 112)),
    ]
    for y in range(BG_H):
        row = ramp(stops, y / HORIZON)
        for x in range(BG_W):
            # A touch lighter towards the centre of the skyline glow.
            dx = (x - 280) / 260.0
            glow = max(0.0, 1.0 - dx * dx) * smooth((y - 170) / 130.0)
            p = canvas.px[y * BG_W + x]
            p[0] = row[0] + 14 * glow
            p[1] = row[1] + 6 * glow
            p[2] = row[2] + 10 * glow


def milky_way(canvas, rng):
    # A faint diagonal band, broken up by cloud texture so it is not a stripe.
    tex = cloud_texture(rng, BG_W, BG_H, 26, 18, 6).load()
    fine = cloud_texture(rng, BG_W, BG_H, 70, 48, 2).load()
    for y in range(BG_H):
        for x in range(BG_W):
            d = band_distance(x, y)
            band = math.exp(-(d / 42.0) ** 2)
            if band < 0.01:
                continue
            # Keep the caption band and the horizon calm.
            fade = smooth((y - 40) / 60.0) * (1 - smooth((y - 230) / 40.0))
            t = tex[x, y] / 255.0
            f = fine[x, y] / 255.0
            amount = band * fade * (0.35 + 0.9 * t * t) * (0.7 + 0.6 * f)
            canvas.add(x, y, (34, 28, 52), amount)
    return tex


def stars(canvas, rng, tex):
    def put(x, y, bright, tint):
        canvas.blend(x, y, tint, bright)

    tints = [(255, 255, 255), (220, 230, 255), (255, 240, 220), (200, 210, 255)]
    count = 0
    while count < 520:
        x = rng.randrange(BG_W)
        y = int(rng.random() * 250)
        # Thin out towards the glowing horizon.
        if rng.random() < smooth((y - 150) / 110.0):
            continue
        if math.hypot(x - MOON[0], y - MOON[1]) < 3 * MOON[2]:
            continue  # lost in the moonlight
        count += 1
        tint = rng.choice(tints)
        r = rng.random()
        if y < 46:
            # Only faint ones behind the caption text.
            put(x, y, rng.uniform(0.1, 0.4), tint)
            continue
        if r < 0.80:
            put(x, y, rng.uniform(0.12, 0.45), tint)
        elif r < 0.96:
            put(x, y, rng.uniform(0.5, 0.8), tint)
        else:
            # A few bright ones get a small cross of light.
            b = rng.uniform(0.85, 1.0)
            put(x, y, b, tint)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                put(x + dx, y + dy, b * 0.35, tint)
    # Dust of very faint stars inside the milky way.
    for _ in range(900):
        x = rng.randrange(BG_W)
        y = rng.randrange(40, 230)
        d = band_distance(x, y)
        if math.hypot(x - MOON[0], y - MOON[1]) < 3 * MOON[2]:
            continue
        if rng.random() < math.exp(-(d / 36.0) ** 2) * tex[x, y] / 255.0:
            put(x, y, rng.uniform(0.08, 0.3), (230, 225, 255))


def moon(canvas):
    cx, cy, r = MOON
    for y in range(BG_H):
        for x in range(BG_W):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d < 120:
                # Wide faint halo, then a brighter rim of light close in.
                halo = 0.10 * math.exp(-(d / 45.0) ** 2) + 0.30 * math.exp(
                    -((d - r) / 5.0) ** 2) * (d > r)
                canvas.add(x, y, (150, 150, 190), halo)
    # The disc with a limb softened over two pixels: a hard edge rings badly
    # once JPEG has quantised it. A few faint mare shadows.
    for y in range(int(cy - r) - 2, int(cy + r) + 3):
        for x in range(int(cx - r) - 2, int(cx + r) + 3):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - cx, py - cy)
            cov = smooth((r + 1.0 - d) / 2.0)
            if cov <= 0:
                continue
            m = 0.0
            for mx, my, mr in ((-3, -2, 3.5), (2.5, 2.5, 3.0), (3, -3.5, 2.0)):
                dd = math.hypot(px - cx - mx, py - cy - my) / mr
                m = max(m, 0.10 * max(0.0, 1 - dd * dd))
            canvas.blend(x, y, (250 - 120 * m, 246 - 120 * m, 232 - 100 * m), cov)


def skyline_masks(rng):
    far = Image.new("L", (BG_W, BG_H))
    near = Image.new("L", (BG_W, BG_H))
    fd = ImageDraw.Draw(far)
    nd = ImageDraw.Draw(near)
    windows = []

    # Far layer: taller, hazy towers.
    x = -4
    while x < BG_W:
        w = rng.randrange(12, 30)
        top = rng.randrange(226, 272)
        fd.rectangle([x, top, x + w - 1, HORIZON], fill=255)
        if rng.random() < 0.35:
            # Stepped crown.
            inset = rng.randrange(2, max(3, w // 3))
            fd.rectangle([x + inset, top - rng.randrange(4, 10), x + w - 1 - inset, top], fill=255)
        if rng.random() < 0.2:
            ax = x + w // 2
            fd.line([ax, top - rng.randrange(8, 16), ax, top], fill=255)
        for wy in range(top + 4, HORIZON - 3, 4):
            for wx in range(x + 2, x + w - 2, 3):
                if rng.random() < 0.12:
                    windows.append((wx, wy, 1, 2, 0.45))
        x += w + rng.randrange(-3, 3)

    # Near layer: lower, darker blocks in front, with a couple of landmarks.
    x = -6
    while x < BG_W:
        w = rng.randrange(16, 42)
        top = rng.randrange(258, 292)
        nd.rectangle([x, top, x + w - 1, HORIZON], fill=255)
        kind = rng.random()
        if kind < 0.18:
            # Slim spire.
            sx = x + w // 2
            nd.polygon([(sx - 3, top), (sx + 3, top), (sx, top - rng.randrange(16, 26))], fill=255)
            nd.line([sx, top - 30, sx, top], fill=255)
        elif kind < 0.26:
            # Rounded roof.
            nd.pieslice([x + 3, top - w // 4, x + w - 4, top + w // 4], 180, 360, fill=255)
        elif kind < 0.5:
            inset = rng.randrange(3, max(4, w // 3))
            nd.rectangle([x + inset, top - rng.randrange(5, 12), x + w - 1 - inset, top], fill=255)
        # Even coordinates keep each 2 x 2 window inside one JPEG chroma
        # block, so its warm colour survives subsampling.
        for wy in range((top + 4) & ~1, HORIZON - 3, 4):
            for wx in range((x + 3) & ~1, x + w - 3, 4):
                if rng.random() < 0.22:
                    windows.append((wx, wy, 2, 2, 1.0))
        x += w + rng.randrange(-2, 4)
    return far, near, windows


def skyline(canvas, rng):
    far, near, windows = skyline_masks(rng)
    canvas.blend_mask(far, (34, 26, 58))
    # Horizon light spills over the far layer's base.
    for y in range(240, HORIZON + 1):
        t = smooth((y - 250) / (HORIZON - 250))
        for x in range(BG_W):
            if far.getpixel((x, y)):
                canvas.add(x, y, (60, 30, 40), t * 0.5)
    canvas.blend_mask(near, (10, 9, 22))

    # Over-saturated on purpose: JPEG's coarse chroma greys out tiny lights.
    warm = [(255, 170, 60), (255, 140, 40), (255, 196, 96), (255, 124, 50), (176, 200, 255)]
    lit = []
    for wx, wy, ww, wh, strength in windows:
        layer = near if ww == 2 else far
        if not (0 <= wx < BG_W - 1 and 0 <= wy < BG_H - 1):
            continue
        if layer.getpixel((wx, wy)) == 0:
            continue
        if ww == 1 and (near.getpixel((wx, wy)) or near.getpixel((wx, wy + 1))):
            continue  # hidden behind a near building
        c = rng.choice(warm)
        b = rng.uniform(0.6, 1.0) * strength
        for dy in range(wh):
            for dx in range(ww):
                if layer.getpixel((wx + dx, wy + dy)):
                    canvas.blend(wx + dx, wy + dy, c, b)
        lit.append((wx, wy, ww, wh, c, b))
    return lit


def water(canvas, lit, rng):
    # The skyline mirrored, softened and darkened, each row nudged sideways
    # so it reads as rippling water rather than glass.
    snap = canvas.snapshot()
    rows = BG_H - HORIZON
    mirror = snap.crop((0, HORIZON - rows, BG_W, HORIZON)).transpose(Image.FLIP_TOP_BOTTOM)
    mirror = mirror.filter(ImageFilter.GaussianBlur(1.1)).load()
    phase = rng.uniform(0, math.tau)
    base = (12, 11, 28)
    for y in range(WATER_TOP, BG_H):
        depth = (y - WATER_TOP) / (BG_H - 1 - WATER_TOP)
        shift = int(round(math.sin(phase + y * 1.7) * (1 + 2 * depth)))
        k = 0.55 * (1 - 0.55 * depth) * (0.85 + 0.3 * ((y * 7) % 3 == 0))
        for x in range(BG_W):
            src = mirror[min(BG_W - 1, max(0, x + shift)), y - HORIZON]
            p = canvas.px[y * BG_W + x]
            for i in range(3):
                p[i] = lerp(base[i], src[i], k)
    # Glints of window light stretched sideways on the ripples.
    for wx, wy, ww, wh, c, b in lit:
        if wy < HORIZON - 34 or rng.random() < 0.5:
            continue
        my = 2 * HORIZON - wy + rng.randrange(0, 3)
        if my < WATER_TOP + 1 or my >= BG_H:
            continue
        half = rng.randrange(1, 4)
        for dx in range(-half, half + 1):
            canvas.blend(wx + dx, my, c, b * 0.3 * (1 - abs(dx) / (half + 1)))
    # The quay: a thin dark edge with a row of lamps.
    for y in range(HORIZON, WATER_TOP):
        for x in range(BG_W):
            canvas.blend(x, y, (8, 8, 18), 0.92)
    for x in range(3, BG_W, 12):
        canvas.blend(x + rng.randrange(0, 4), HORIZON + 1, (255, 206, 130), 0.75)


def handwriting(canvas):
    text = "Songs under the stars"
    font = ImageFont.truetype(SCRIPT_FONT, 46)
    left, top, right, bottom = font.getbbox(text)
    pad = 24
    w, h = right - left + 2 * pad, bottom - top + 2 * pad
    mask = Image.new("L", (w, h))
    ImageDraw.Draw(mask).text((pad - left, pad - top), text, font=font, fill=255)
    mask = mask.rotate(4, resample=Image.BICUBIC, expand=True)
    full = Image.new("L", (BG_W, BG_H))
    cx, cy = 250, 148
    full.paste(mask, (cx - mask.width // 2, cy - mask.height // 2))
    # A dark veil under the line keeps it readable once the edit box washes
    # the sky lighter; then a faint glow and the ink.
    canvas.blend_mask(full.filter(ImageFilter.GaussianBlur(6)), (8, 8, 30), 0.75)
    canvas.add_mask(full.filter(ImageFilter.GaussianBlur(3)), (170, 170, 220), 0.35)
    canvas.blend_mask(full, WHITE)


def background():
    rng = random.Random(20240611)
    canvas = Canvas(BG_W, BG_H)
    sky(canvas)
    tex = milky_way(canvas, rng)
    stars(canvas, rng, tex)
    moon(canvas)
    lit = skyline(canvas, rng)
    water(canvas, lit, rng)
    handwriting(canvas)
    img = canvas.to_image(rng, 0.9)
    img.save(os.path.join(OUT, "background.jpg"), "JPEG", quality=80,
             progressive=False, optimize=False, subsampling=2)


# ------------------------------------------------------------- title glyphs

def glyph_mask(w, h, art):
    # Pixel art ('#' set), centred in w x h on whole pixels so strokes stay sharp.
    x0 = (w - max(len(r) for r in art)) // 2
    y0 = (h - len(art)) // 2
    m = Image.new("L", (w, h))
    for j, row in enumerate(art):
        for i, ch in enumerate(row):
            if ch == "#":
                m.putpixel((x0 + i, y0 + j), 255)
    return m


def gloss(w, h):
    g = Image.new("RGBA", (w, h))
    for y in range(h):
        a = int(round(lerp(0x50, 0x0C, y / (h - 1))))
        for x in range(w):
            g.putpixel((x, y), (255, 255, 255, a))
    return g


def shadowed(mask, with_gloss=False):
    w, h = mask.size
    # A dark copy one pixel down and right plus a faint halo all round, so
    # the white strokes keep an edge on light ground too.
    off = ImageChops.offset(mask, 1, 1)
    shadow_a = ImageChops.lighter(
        off.filter(ImageFilter.GaussianBlur(0.8)).point(lambda v: min(255, int(v * 1.2))),
        off.point(lambda v: int(v * 0.7)))
    halo = mask.filter(ImageFilter.GaussianBlur(1.0)).point(lambda v: min(255, int(v * 0.6)))
    shadow_a = ImageChops.lighter(shadow_a, halo)
    shadow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    shadow.putalpha(shadow_a)
    ink = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    ink.putalpha(mask)
    base = gloss(w, h) if with_gloss else Image.new("RGBA", (w, h))
    return Image.alpha_composite(Image.alpha_composite(base, shadow), ink)


HELP = [
    " ############ ",
    "#            #",
    "#    ####    #",
    "#   ##  ##   #",
    "#       ##   #",
    "#      ##    #",
    "#     ##     #",
    "#            #",
    "#     ##     #",
    " ##  ######### ",
    "  # #          ",
    "  ##           ",
    "  #            ",
]

MENU = [
    "############    ",
    "############    ",
    "#          #    ",
    "# ######   #    ",
    "#          #    ",
    "# ######   #    ",
    "#        #      ",
    "# ####   ##     ",
    "#        ###    ",
    "######## ####   ",
    "         #####  ",
    "         ###    ",
    "         #  #   ",
    "             #  ",
]

MINIMIZE = [
    "          ",
    "          ",
    "          ",
    "          ",
    "          ",
    "          ",
    "##########",
    "##########",
]

MAXIMIZE = [
    "##########",
    "##########",
    "#        #",
    "#        #",
    "#        #",
    "#        #",
    "#        #",
    "##########",
]

RESTORE = [
    "  ########",
    "  ########",
    "  #      #",
    "######## #",
    "######## #",
    "#      ###",
    "#      #",
    "#      #",
    "########",
]

CLOSE = [
    "##      ##",
    "###    ###",
    " ###  ### ",
    "  ######  ",
    "   ####   ",
    "  ######  ",
    " ###  ### ",
    "###    ###",
    "##      ##",
]


def save_png(img, name):
    # Straight 8-bit RGBA (colour type 6), never a palette.
    img.save(os.path.join(OUT, name), "PNG", optimize=False)


def title_glyphs():
    save_png(shadowed(glyph_mask(26, 18, HELP), with_gloss=True), "help.png")
    save_png(shadowed(glyph_mask(26, 18, MENU)), "menu.png")
    save_png(shadowed(glyph_mask(26, 18, MINIMIZE)), "minimize.png")
    save_png(shadowed(glyph_mask(26, 18, MAXIMIZE)), "maximize.png")
    save_png(shadowed(glyph_mask(26, 18, RESTORE)), "restore.png")
    save_png(shadowed(glyph_mask(38, 18, CLOSE), with_gloss=True), "close.png")


# ------------------------------------------------------------- check boxes

CHECK_TOP = (0xF4, 0xF2, 0xEE)
CHECK_BOTTOM = (0xDC, 0xD8, 0xD0)


def check_face(border):
    img = Image.new("RGBA", (13, 13))
    for y in range(13):
        c = tuple(int(round(v)) for v in mix(CHECK_TOP, CHECK_BOTTOM, (y - 1) / 10.0))
        for x in range(13):
            if x in (0, 12) or y in (0, 12):
                img.putpixel((x, y), border)
            else:
                img.putpixel((x, y), c + (255,))
    return img


def check_mark():
    # Drawn eight times larger and boxed down, for clean anti-aliased edges.
    ss = 8
    big = Image.new("L", (13 * ss, 13 * ss))
    # Both arms at exactly 45 degrees along pixel diagonals, so the edges stay even.
    pts = [(2.5, 5.5), (5.5, 8.5), (10.5, 3.5)]
    ImageDraw.Draw(big).line([(x * ss, y * ss) for x, y in pts], fill=255,
                             width=2 * ss, joint="curve")
    return big.resize((13, 13), Image.BOX)


def check_boxes():
    off = check_face((0x14, 0x12, 0x10, 0xB0))
    save_png(off, "check_off.png")
    on = check_face((0x1C, 0x3C, 0x78, 0xFF))
    mark = Image.new("RGBA", (13, 13), (0x12, 0x86, 0x7C, 0))
    mark.putalpha(check_mark())
    save_png(Image.alpha_composite(on, mark), "check_on.png")


# ------------------------------------------------------------------ arrows

def arrows():
    down = Image.new("RGBA", (7, 4), (0, 0, 0, 0))
    for row in range(4):
        for x in range(row, 7 - row):
            down.putpixel((x, row), (0, 0, 0, 255))
    pictures = {
        "arrow_down.png": down,
        "arrow_up.png": down.transpose(Image.FLIP_TOP_BOTTOM),
        # Turning the down arrow a quarter anticlockwise puts its tip at the right.
        "arrow_right.png": down.transpose(Image.ROTATE_90),
    }
    pictures["arrow_left.png"] = pictures["arrow_right.png"].transpose(Image.FLIP_LEFT_RIGHT)
    for name, img in pictures.items():
        save_png(img, name)


def main():
    # Checked first, so a missing font does not cost a half-written set.
    if not os.path.exists(SCRIPT_FONT):
        sys.exit("make_skin_images: font %s missing; apt-get install -y %s"
                 % (SCRIPT_FONT, SCRIPT_FONT_PACKAGE))
    os.makedirs(OUT, exist_ok=True)
    background()
    title_glyphs()
    check_boxes()
    arrows()


if __name__ == "__main__":
    main()
