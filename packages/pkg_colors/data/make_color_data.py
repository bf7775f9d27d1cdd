#!/usr/bin/env python3
"""Writes the colour table data files of pkg_colors.

named.tsv          name, hex: the screen colour names, read from the X11 colour database
formula_guide.tsv  ink, coated hex, uncoated hex, coated flag, uncoated flag (guide order)
cmyk_guide.tsv     page-row, coated hex, uncoated hex

ral.tsv (number, hex) is kept by hand and only read here, so that no generated value repeats one of it.
The screen values of the two print guides are modelled: a smooth walk over hue, saturation and lightness by
ink number or by page, the uncoated value derived from the coated one the way uncoated stock prints (duller,
darks lifted). Rows with a fixed value keep it; any modelled value that another row of any table already holds is
moved by the smallest step that makes it free.

Run from anywhere: python3 make_color_data.py [path of rgb.txt]
(rgb.txt defaults to /usr/share/X11/rgb.txt, Debian package x11-common; only this script needs it, not the build.)
"""

import colorsys
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

NAMED = """AliceBlue AntiqueWhite AntiqueWhite1 AntiqueWhite2 AntiqueWhite3 AntiqueWhite4 aquamarine1 aquamarine2
aquamarine4 azure1 azure2 azure3 azure4 beige bisque1 bisque2 bisque3 bisque4 black BlanchedAlmond blue1 blue2 blue4
BlueViolet brown brown1 brown2 brown3 brown4 burlywood burlywood1 burlywood2 burlywood3 burlywood4 CadetBlue
CadetBlue1 CadetBlue2 CadetBlue3 CadetBlue4 chartreuse1 chartreuse2 chartreuse3 chartreuse4 chocolate chocolate1
chocolate2 chocolate3 coral coral1 coral2 coral3 coral4 CornflowerBlue cornsilk1 cornsilk2 cornsilk3 cornsilk4 cyan1
cyan2 cyan3 cyan4 DarkGoldenrod DarkGoldenrod1 DarkGoldenrod2 DarkGoldenrod3 DarkGoldenrod4 DarkGreen DarkKhaki
DarkOliveGreen DarkOliveGreen1 DarkOliveGreen2 DarkOliveGreen3 DarkOliveGreen4 DarkOrange DarkOrange1 DarkOrange2
DarkOrange3 DarkOrange4 DarkOrchid DarkOrchid1 DarkOrchid2 DarkOrchid3 DarkOrchid4 DarkSalmon DarkSeaGreen
DarkSeaGreen1 DarkSeaGreen2 DarkSeaGreen3 DarkSeaGreen4 DarkSlateBlue DarkSlateGray DarkSlateGray1 DarkSlateGray2
DarkSlateGray3 DarkSlateGray4 DarkTurquoise DarkViolet DeepPink1 DeepPink2 DeepPink3 DeepPink4 DeepSkyBlue1
DeepSkyBlue2 DeepSkyBlue3 DeepSkyBlue4 DimGray DodgerBlue1 DodgerBlue2 DodgerBlue3 DodgerBlue4 firebrick firebrick1
firebrick2 firebrick3 firebrick4 FloralWhite ForestGreen gainsboro GhostWhite gold1 gold2 gold3 gold4 goldenrod
goldenrod1 goldenrod2 goldenrod3 goldenrod4 gray gray1 gray10 gray11 gray12 gray13 gray14 gray15 gray16 gray17 gray18
gray19 gray2 gray20 gray21 gray22 gray23 gray24 gray25 gray26 gray27 gray28 gray29 gray3 gray30 gray31 gray32 gray33
gray34 gray35 gray36 gray37 gray38 gray39 gray4 gray40 gray42 gray43 gray44 gray45 gray46 gray47 gray48 gray49 gray5
gray50 gray51 gray52 gray53 gray54 gray55 gray56 gray57 gray58 gray59 gray6 gray60 gray61 gray62 gray63 gray64 gray65
gray66 gray67 gray68 gray69 gray7 gray70 gray71 gray72 gray73 gray74 gray75 gray76 gray77 gray78 gray79 gray8 gray80
gray81 gray82 gray83 gray84 gray85 gray86 gray87 gray88 gray89 gray9 gray90 gray91 gray92 gray93 gray94 gray95 gray97
gray98 gray99 green1 green2 green3 green4 GreenYellow honeydew1 honeydew2 honeydew3 honeydew4 HotPink HotPink1
HotPink2 HotPink3 HotPink4 IndianRed IndianRed1 IndianRed2 IndianRed3 IndianRed4 ivory1 ivory2 ivory3 ivory4 khaki
khaki1 khaki2 khaki3 khaki4 lavender LavenderBlush1 LavenderBlush2 LavenderBlush3 LavenderBlush4 LawnGreen
LemonChiffon1 LemonChiffon2 LemonChiffon3 LemonChiffon4 light LightBlue LightBlue1 LightBlue2 LightBlue3 LightBlue4
LightCoral LightCyan1 LightCyan2 LightCyan3 LightCyan4 LightGoldenrod1 LightGoldenrod2 LightGoldenrod3
LightGoldenrod4 LightGoldenrodYellow LightGray LightPink LightPink1 LightPink2 LightPink3 LightPink4 LightSalmon1
LightSalmon2 LightSalmon3 LightSalmon4 LightSeaGreen LightSkyBlue LightSkyBlue1 LightSkyBlue2 LightSkyBlue3
LightSkyBlue4 LightSlateBlue LightSlateGray LightSteelBlue LightSteelBlue1 LightSteelBlue2 LightSteelBlue3
LightSteelBlue4 LightYellow1 LightYellow2 LightYellow3 LightYellow4 LimeGreen linen magenta magenta2 magenta3
magenta4 maroon maroon1 maroon2 maroon3 maroon4 MediumAquamarine MediumBlue MediumOrchid MediumOrchid1 MediumOrchid2
MediumOrchid3 MediumOrchid4 MediumPurple MediumPurple1 MediumPurple2 MediumPurple3 MediumPurple4 MediumSeaGreen
MediumSlateBlue MediumSpringGreen MediumTurquoise MediumVioletRed MidnightBlue MintCream MistyRose1 MistyRose2
MistyRose3 MistyRose4 moccasin NavajoWhite1 NavajoWhite2 NavajoWhite3 NavajoWhite4 NavyBlue OldLace OliveDrab
OliveDrab1 OliveDrab2 OliveDrab4 orange1 orange2 orange3 orange4 OrangeRed1 OrangeRed2 OrangeRed3 OrangeRed4 orchid
orchid1 orchid2 orchid3 orchid4 PaleGoldenrod PaleGreen PaleGreen1 PaleGreen2 PaleGreen3 PaleGreen4 PaleTurquoise
PaleTurquoise1 PaleTurquoise2 PaleTurquoise3 PaleTurquoise4 PaleVioletRed PaleVioletRed1 PaleVioletRed2
PaleVioletRed3 PaleVioletRed4 PapayaWhip PeachPuff1 PeachPuff2 PeachPuff3 PeachPuff4 pink pink1 pink2 pink3 pink4
plum plum1 plum2 plum3 plum4 PowderBlue purple purple1 purple2 purple3 purple4 red1 red2 red3 red4 RosyBrown
RosyBrown1 RosyBrown2 RosyBrown3 RosyBrown4 RoyalBlue RoyalBlue1 RoyalBlue2 RoyalBlue3 RoyalBlue4 SaddleBrown salmon
salmon1 salmon2 salmon3 salmon4 SandyBrown SeaGreen1 SeaGreen2 SeaGreen3 SeaGreen4 seashell1 seashell2 seashell3
seashell4 sienna sienna1 sienna2 sienna3 sienna4 SkyBlue SkyBlue1 SkyBlue2 SkyBlue3 SkyBlue4 SlateBlue SlateBlue1
SlateBlue2 SlateBlue3 SlateBlue4 SlateGray SlateGray1 SlateGray2 SlateGray3 SlateGray4 snow1 snow2 snow3 snow4
SpringGreen1 SpringGreen2 SpringGreen3 SpringGreen4 SteelBlue SteelBlue1 SteelBlue2 SteelBlue3 SteelBlue4 tan tan1
tan2 tan3 tan4 thistle thistle1 thistle2 thistle3 thistle4 tomato1 tomato2 tomato3 tomato4 turquoise turquoise1
turquoise2 turquoise3 turquoise4 violet VioletRed VioletRed1 VioletRed2 VioletRed3 VioletRed4 wheat wheat1 wheat2
wheat3 wheat4 white WhiteSmoke yellow1 yellow2 yellow3 yellow4 YellowGreen""".split()

# Names whose value differs from the database, and the one name the database does not have.
NAMED_VALUES = {"gold1": "FFD702", "gray30": "4D4D4E", "light": "EEDD82"}


def read_rgb_txt(path):
    values = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("!"):
                continue
            parts = line.split(None, 3)
            if len(parts) == 4:
                r, g, b = (int(p) for p in parts[:3])
                values[parts[3].strip()] = "%02X%02X%02X" % (r, g, b)
    return values


# ---- colour helpers (channels 0..255 as floats) -------------------------------------------------------------------

def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360.0) / 360.0, min(max(l, 0.0), 1.0), min(max(s, 0.0), 1.0))
    return (r * 255.0, g * 255.0, b * 255.0)


def to_hsl(c):
    h, l, s = colorsys.rgb_to_hls(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)
    return h * 360.0, s, l


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def from_hex(text):
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def to_hex(c):
    return "%02X%02X%02X" % tuple(min(255, max(0, int(math.floor(v + 0.5)))) for v in c)


WHITE = (255.0, 255.0, 255.0)


def uncoated(c):
    """The same ink on uncoated stock: less saturated, darks lifted, lights a touch duller."""
    h, s, l = to_hsl(c)
    return hsl(h, s * 0.8, l + 0.2 * (1.0 - l) * (1.0 - l) - 0.015 * l)


class Registry:
    """Every hex handed out so far, over all tables."""

    def __init__(self):
        self.used = set()

    def reserve(self, text):
        if text in self.used:
            raise SystemExit("fixed value used twice: " + text)
        self.used.add(text)

    def take(self, colour):
        r, g, b = (min(255, max(0, int(math.floor(v + 0.5)))) for v in colour)
        for step in range(0, 40):
            for dr, dg, db in candidates(step):
                text = "%02X%02X%02X" % (clamp(r + dr), clamp(g + dg), clamp(b + db))
                if text not in self.used:
                    self.used.add(text)
                    return text
        raise SystemExit("no free value near " + to_hex(colour))


def clamp(v):
    return min(255, max(0, v))


def candidates(step):
    if step == 0:
        return [(0, 0, 0)]
    # blue first: the weighted distance of the lookups counts it least
    return [(0, 0, step), (0, 0, -step), (0, step, 0), (0, -step, 0), (step, 0, 0), (-step, 0, 0),
            (step, step, step), (-step, -step, -step)]


# ---- formula guide --------------------------------------------------------------------------------------------------

def by(first, last, step=10):
    return list(range(first, last + 1, step))


def chunks(numbers, size):
    return [numbers[i:i + size] for i in range(0, len(numbers), size)]


def interp_hue(a, b, t):
    d = ((b - a + 180.0) % 360.0) - 180.0
    return (a + d * t) % 360.0


def keyed(keys, n):
    """(hue, saturation) at ink number n from keyframes [(number, hue, saturation)], hue on the short arc."""
    if n <= keys[0][0]:
        return keys[0][1], keys[0][2]
    for (n0, h0, s0), (n1, h1, s1) in zip(keys, keys[1:]):
        if n <= n1:
            t = (n - n0) / float(n1 - n0)
            return interp_hue(h0, h1, t), s0 + (s1 - s0) * t
    return keys[-1][1], keys[-1][2]


# Each section: its strips (runs of inks that form one tint-to-shade ladder), which end of a strip is light,
# the lightness range of the ladder, and keyframes of hue and saturation over the ink numbers.
SECTIONS = [
    dict(strips=chunks(list(range(100, 400)), 7), light_first=True, lights=(0.86, 0.30),
         keys=[(100, 56, 1.0), (140, 42, 0.95), (160, 27, 1.0), (180, 6, 0.9), (200, 350, 0.85), (220, 330, 0.8),
               (240, 305, 0.7), (260, 280, 0.6), (270, 250, 0.55), (280, 225, 0.85), (300, 205, 0.95),
               (320, 182, 0.95), (340, 155, 0.9), (360, 122, 0.65), (380, 78, 0.75), (399, 62, 0.85)]),
    dict(strips=chunks(list(range(400, 449)), 7), light_first=True, lights=(0.80, 0.22),
         keys=[(400, 38, 0.08), (412, 30, 0.12), (413, 70, 0.07), (420, 90, 0.05), (421, 210, 0.04),
               (431, 205, 0.12), (432, 205, 0.15), (440, 28, 0.18), (448, 50, 0.25)]),
    dict(strips=chunks(list(range(449, 588)), 7), light_first=True, lights=(0.84, 0.27),
         keys=[(449, 52, 0.55), (460, 46, 0.65), (470, 25, 0.7), (490, 2, 0.55), (500, 350, 0.4), (520, 292, 0.3),
               (535, 220, 0.42), (550, 196, 0.38), (565, 162, 0.42), (580, 112, 0.33), (587, 72, 0.4)]),
    dict(strips=chunks(list(range(600, 733)), 7), light_first=True, lights=(0.90, 0.35),
         keys=[(600, 56, 0.8), (615, 50, 0.5), (620, 150, 0.35), (630, 185, 0.55), (640, 200, 0.85),
               (650, 220, 0.35), (660, 225, 0.6), (670, 318, 0.55), (685, 338, 0.45), (690, 344, 0.5),
               (700, 354, 0.6), (710, 6, 0.8), (720, 30, 0.5), (732, 24, 0.55)]),
    dict(strips=[by(1205, 1265), by(1345, 1405), [1485, 1495, 1505], by(1525, 1595), by(1605, 1685),
                 by(1765, 1815), by(1767, 1817), [1788], by(1895, 1955)],
         light_first=True, lights=(0.84, 0.32),
         keys=[(1205, 55, 1.0), (1345, 42, 1.0), (1485, 30, 1.0), (1525, 24, 0.9), (1685, 14, 0.7),
               (1765, 350, 0.85), (1788, 355, 0.9), (1817, 348, 0.7), (1895, 340, 0.8), (1955, 338, 0.75)]),
    dict(strips=chunks(list(range(2001, 2480)), 7), light_first=True, lights=(0.85, 0.30),
         keys=[(2001, 55, 0.9), (2030, 40, 0.9), (2060, 340, 0.6), (2090, 290, 0.55), (2120, 265, 0.55),
               (2150, 225, 0.5), (2180, 210, 0.7), (2210, 200, 0.8), (2240, 175, 0.75), (2270, 150, 0.6),
               (2300, 110, 0.5), (2320, 70, 0.5), (2340, 40, 0.5), (2360, 20, 0.6), (2380, 210, 0.3),
               (2400, 160, 0.45), (2420, 100, 0.4), (2440, 40, 0.45), (2479, 200, 0.35)]),
    dict(strips=[by(2562, 2622), by(2563, 2623), by(2567, 2627), [2635, 2645, 2655, 2665, 2685, 2695]]
         + [[n for n in range(t + 5, t + 9) if n != 2737] for t in range(2700, 2770, 10)],
         light_first=True, lights=(0.84, 0.26),
         keys=[(2562, 285, 0.45), (2627, 275, 0.4), (2635, 265, 0.5), (2705, 252, 0.5), (2725, 242, 0.7),
               (2745, 235, 0.9), (2768, 225, 0.8)]),
    dict(strips=[by(2905, 2965), by(2975, 3035), by(3105, 3165), by(3242, 3302), by(3245, 3305), by(3248, 3308),
                 by(3375, 3435)],
         light_first=True, lights=(0.84, 0.28),
         keys=[(2905, 200, 0.7), (2965, 200, 0.8), (2975, 190, 0.75), (3035, 195, 0.9), (3105, 185, 0.7),
               (3165, 188, 0.8), (3242, 165, 0.7), (3305, 162, 0.75), (3375, 150, 0.65), (3435, 140, 0.7)]),
    dict(strips=chunks([3500, 3501, 3506, 3507, 3508, 3514, 3515, 3516, 3517, 3519, 3520, 3522, 3523, 3524, 3526,
                        3527, 3529, 3533, 3534, 3535, 3536, 3537, 3538, 3539, 3541, 3542, 3543, 3544, 3545, 3546,
                        3547, 3551, 3553, 3555, 3556, 3557, 3558, 3559, 3560, 3561, 3564, 3566, 3568, 3570, 3572,
                        3574, 3575, 3577, 3581, 3582, 3583, 3584, 3588, 3590, 3591, 3593, 3595, 3596, 3597, 3599], 5),
         light_first=True, lights=(0.78, 0.24),
         keys=[(3500, 30, 0.3), (3530, 200, 0.3), (3560, 120, 0.3), (3599, 350, 0.3)]),
    dict(strips=[by(3935, 3995)], light_first=True, lights=(0.86, 0.40),
         keys=[(3935, 58, 1.0), (3995, 55, 0.6)]),
    dict(strips=chunks(list(range(4001, 4295)), 7), light_first=True, lights=(0.84, 0.30),
         keys=[(4001, 0, 0.6), (4074, 270, 0.55), (4147, 180, 0.55), (4220, 90, 0.55), (4294, 10, 0.6)]),
    dict(strips=[by(4485, 4545), by(4625, 4685), by(4695, 4755), by(4975, 5035), by(5115, 5175), by(5185, 5245),
                 by(5255, 5315), by(5395, 5455), by(5463, 5523), by(5467, 5527), by(5535, 5595), by(5605, 5665),
                 by(5743, 5803), by(5747, 5807), by(5815, 5875)],
         light_first=False, lights=(0.86, 0.24),
         keys=[(4485, 35, 0.5), (4625, 20, 0.5), (4975, 5, 0.4), (5115, 330, 0.3), (5315, 250, 0.2),
               (5395, 215, 0.5), (5455, 210, 0.25), (5463, 185, 0.45), (5527, 170, 0.3), (5535, 160, 0.3),
               (5665, 150, 0.15), (5743, 75, 0.35), (5807, 78, 0.25), (5815, 55, 0.4), (5875, 50, 0.35)]),
    dict(strips=chunks(list(range(7401, 7772)), 7), light_first=True, lights=(0.85, 0.30),
         keys=[(7401, 50, 0.8), (7410, 30, 0.9), (7420, 340, 0.7), (7440, 290, 0.4), (7450, 230, 0.5),
               (7460, 200, 0.9), (7470, 180, 0.7), (7480, 140, 0.7), (7490, 90, 0.5), (7500, 45, 0.35),
               (7510, 35, 0.55), (7520, 15, 0.3), (7527, 40, 0.05), (7541, 200, 0.05), (7547, 210, 0.1),
               (7548, 50, 1.0), (7560, 40, 0.8), (7570, 30, 0.9), (7580, 15, 0.8), (7600, 10, 0.4),
               (7620, 355, 0.7), (7640, 330, 0.6), (7660, 270, 0.3), (7680, 220, 0.6), (7700, 200, 0.8),
               (7720, 170, 0.6), (7740, 130, 0.6), (7760, 80, 0.5), (7771, 60, 0.5)]),
]

# The named inks, in guide order, with their coated screen value; grays are built below.
NAMED_INKS = [("Yellow 012", "FFD700"), ("Bright Red", "F83C24"), ("Pink", "D42A96"), ("Medium Purple", "50068C"),
              ("Dark Blue", "02269A"), ("Yellow", "FDDC04"), ("Orange 021", "FC5205"), ("Warm Red", "F8453C"),
              ("Red 032", "EE3442"), ("Rubine Red", "CC025A"), ("Rhodamine Red", "DF049A"), ("Purple", "B82DB8"),
              ("Violet", "46059A"), ("Blue 072", "13099D"), ("Reflex Blue", "03168A"), ("Process Blue", "0287C8"),
              ("Green", "03AA86"), ("Black", "2E2A27")]
BLACKS = [("Black 2", "35301F"), ("Black 3", "232822"), ("Black 4", "33281E"), ("Black 5", "3F2C30"),
          ("Black 6", "131A22"), ("Black 7", "3E3A36")]


def gray_inks(name, hue, sat):
    # 1 is the lightest, 11 the darkest
    return [("%s %d" % (name, i), hsl(hue, sat + 0.004 * i, 0.82 - 0.046 * (i - 1))) for i in range(1, 12)]


# Flags of the numbered inks (uncoated table); the coated table clears the numbers in COATED_OFF.
UNCOATED_FLAG_RANGES = [(337, 339), (346, 354), (356, 359), (364, 364), (366, 374), (376, 379), (386, 394),
                        (396, 399), (548, 554), (556, 559), (564, 564), (566, 566), (568, 571), (574, 574),
                        (576, 576), (578, 579), (586, 586), (604, 604), (606, 606), (608, 611), (614, 614),
                        (616, 616), (618, 621), (624, 624), (626, 626), (628, 630), (632, 634), (636, 644),
                        (646, 654), (656, 664), (666, 674), (676, 684), (686, 694), (696, 704), (709, 714),
                        (719, 724), (729, 732), (1205, 2336), (2365, 2365), (2375, 2375), (2385, 2385),
                        (2395, 2395), (2405, 2405), (2415, 2415), (2425, 2425), (2562, 3435), (3935, 3995),
                        (4485, 7547)]
COATED_OFF = {364, 564, 604, 620, 621, 624} | set(range(640, 645)) | set(range(660, 665)) | set(range(680, 685)) \
    | set(range(700, 705)) | set(range(720, 725))
UNFLAGGED_NAMES = {"Bright Red", "Pink", "Medium Purple", "Dark Blue", "Yellow", "Green", "Black"}


def uncoated_flag(number):
    return any(a <= number <= b for a, b in UNCOATED_FLAG_RANGES)


def guide_rows(registry):
    """[(ink, coated hex, uncoated hex, coated flag, uncoated flag)] in guide order."""
    modelled = {}
    for section in SECTIONS:
        hi, lo = section["lights"]
        for strip in section["strips"]:
            for k, n in enumerate(strip):
                t = k / float(len(strip) - 1) if len(strip) > 1 else 0.3
                if not section["light_first"]:
                    t = 1.0 - t
                hue, sat = keyed(section["keys"], n)
                # tints and deep shades carry less colour than the middle of a ladder
                sat *= 1.0 - 0.3 * abs(t - 0.45)
                modelled[n] = hsl(hue, sat, hi - (hi - lo) * t)
    assert len(modelled) == 2094, len(modelled)

    named = [(ink, from_hex(value)) for ink, value in NAMED_INKS]
    grays = gray_inks("Warm Gray", 32.0, 0.09) + gray_inks("Cool Gray", 200.0, 0.03)
    blacks = [(ink, from_hex(value)) for ink, value in BLACKS]

    # guide order: the first named inks, the numbers with the remaining named inks among them, the blacks last
    order = [ink for ink, _ in named[:5]] + ["100", "101", "102", "Yellow"]
    numbers = sorted(modelled)
    order += [str(n) for n in numbers if n > 102]
    order += [ink for ink, _ in named[6:]] + [ink for ink, _ in grays] + [ink for ink, _ in blacks]
    colours = dict(named + grays + blacks)
    colours.update({str(n): c for n, c in modelled.items()})

    # fixed values first, so that modelled ones give way to them
    registry.reserve("FFD700")
    rows = []
    for ink in order:
        colour = colours[ink]
        coated = "FFD700" if ink == "Yellow 012" else registry.take(colour)
        rows.append([ink, coated, None])
    for row in rows:
        row[2] = registry.take(uncoated(from_hex(row[1])))
    out = []
    for ink, coated, unc in rows:
        if ink.isdigit():
            number = int(ink)
            uflag = uncoated_flag(number)
            cflag = uflag and number not in COATED_OFF
        else:
            uflag = cflag = ink not in UNFLAGGED_NAMES
        out.append((ink, coated, unc, cflag, uflag))
    return out


# ---- CMYK process guide ---------------------------------------------------------------------------------------------

PAGES = 179
TINT = [0.0, 0.1, 0.22, 0.36, 0.5, 0.65, 0.82, 1.0]

# page-row: (coated, uncoated)
CMYK_FIXED = {(1, 1): ("F8F7F2", "FCFAF1"), (1, 8): ("FFE700", "FFEA2E"), (1, 9): ("F6F4EA", "F9F6E5"),
              (1, 16): ("DFCB00", "D1BC36"), (2, 1): ("F1EBC9", "F1EABE"), (179, 1): ("F2F1F0", "F5F5F1"),
              (179, 16): ("2D2A29", "544F4B")}


def page_colour(page):
    """The full-strength colour (row 8) and the shaded one (row 16) of a page."""
    if page <= 162:
        # three rounds of the hue circle from yellow over orange, red, violet, blue and green: bright, then
        # softened, then deep earthy tones
        lap, i = divmod(page - 1, 54)
        hue = 54.0 - 360.0 * i / 54.0
        sat, light, shade = [(0.92, 0.5, 0.87), (0.62, 0.45, 0.72), (0.4, 0.36, 0.68)][lap]
    else:
        # warm grays cooling to neutral
        t = (page - 163) / float(PAGES - 163)
        hue = 35.0 if t < 0.5 else 210.0
        sat = 0.12 * abs(1.0 - 2.0 * t) + 0.02
        light, shade = 0.55, 0.35
    full = hsl(hue, sat, light)
    shaded = hsl(hue, sat * 0.95, light * shade)
    return full, shaded


def ladder(first, last):
    return [mix(first, last, t) for t in TINT]


def cmyk_rows(registry):
    coated, unc = {}, {}
    for page in range(1, PAGES + 1):
        full, shaded = page_colour(page)
        for half, (strong, light_tint) in enumerate([(full, 0.06), (shaded, 0.09)]):
            base = 1 + 8 * half
            top = 8 + 8 * half
            first_c = CMYK_FIXED.get((page, base), (None, None))[0]
            last_c = CMYK_FIXED.get((page, top), (None, None))[0]
            first = from_hex(first_c) if first_c else mix(WHITE, strong, light_tint)
            last = from_hex(last_c) if last_c else strong
            first_u = CMYK_FIXED.get((page, base), (None, None))[1]
            last_u = CMYK_FIXED.get((page, top), (None, None))[1]
            for r, (c_model, u_model) in enumerate(zip(ladder(first, last),
                                                       ladder(from_hex(first_u) if first_u else uncoated(first),
                                                              from_hex(last_u) if last_u else uncoated(last)))):
                coated[(page, base + r)] = c_model
                unc[(page, base + r)] = u_model
    rows = []
    for page in range(1, PAGES + 1):
        for row in range(1, 17):
            fixed = CMYK_FIXED.get((page, row))
            rows.append([page, row, fixed[0] if fixed else registry.take(coated[(page, row)]), None])
    for item in rows:
        fixed = CMYK_FIXED.get((item[0], item[1]))
        item[3] = fixed[1] if fixed else registry.take(unc[(item[0], item[1])])
    return rows


def main():
    rgb_txt = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/X11/rgb.txt"
    database = read_rgb_txt(rgb_txt)
    registry = Registry()

    named = [(name, NAMED_VALUES.get(name) or database[name]) for name in NAMED]
    for _, value in named:
        registry.reserve(value)
    with open(os.path.join(HERE, "ral.tsv")) as f:
        for line in f:
            registry.reserve(line.split("\t")[1].strip())
    for c, u in CMYK_FIXED.values():
        registry.reserve(c)
        registry.reserve(u)

    guide = guide_rows(registry)
    cmyk = cmyk_rows(registry)

    with open(os.path.join(HERE, "named.tsv"), "w") as f:
        f.writelines("%s\t%s\n" % row for row in named)
    with open(os.path.join(HERE, "formula_guide.tsv"), "w") as f:
        for ink, c, u, cf, uf in guide:
            f.write("%s\t%s\t%s\t%d\t%d\n" % (ink, c, u, cf, uf))
    with open(os.path.join(HERE, "cmyk_guide.tsv"), "w") as f:
        for page, row, c, u in cmyk:
            f.write("%d-%d\t%s\t%s\n" % (page, row, c, u))


if __name__ == "__main__":
    main()
