#!/usr/bin/env python3
"""Draws the app package's pictures as small SVG files in resources/ (our own artwork, no files from
anywhere else). Each name gets a shape chosen by its meaning (MEANINGS, LABELLED) or else by the words
in it; run again after adding names to resources/assets.txt, and commit the SVGs.

RULES OF THE FAMILY (every icon follows them; tests/render/PackageDrawingsTest checks the two before the
last, tests/render/PackageContrastTest the last):
- Glyphs are drawn on a 24-unit grid as lines: stroke 2, round caps and joins, no fill except a dot or
  a chosen state (a filled star for "collected", a filled sort arrow for the sort in force); corners of
  boxes 2 units, of tiles 28% of their side.
- Colour tells the role, not the name: the brand orange #FF982C for actions and things of value, #666666
  beside body text, #999999 beside hints and for what is off, white on a coloured ground. An entry of a
  grid (the hub, the task centre, the trade tab, the share sheet) is a tile: the glyph in white on a
  rounded square of the entry's own colour.
- Where the phone's picture carried words (buttons, stamps, badges, tags, guides, rules pages) the
  drawing carries them, in Noto Sans CJK, bold, white on colour or the colour on white.
- One meaning, one glyph: two unrelated names never share a drawing (the test allows the true
  duplicates it lists: states of one control, one chevron in several places).
- Every drawing is drawn at the size it is shown at (or declares it in SHOWN), never smaller, so none
  is blurred by scaling up.
- Every drawing stands out from the ground of each place that shows it (tests/render/PackageContrastTest
  lays it on those grounds): a white mark only on colour, a mark on a coloured button or strip in white,
  and line and tile colours darkened (legible()) until they stand out from white."""
import colorsys
import hashlib
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "resources")
ORANGE, DARK, GREY, LIGHT = "#FF982C", "#333333", "#999999", "#EEEEEE"


def hue(name, s=0.55, v=0.95):
    h = int(hashlib.md5(name.encode()).hexdigest()[:4], 16) / 65535.0
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return "#%02X%02X%02X" % (int(r * 255), int(g * 255), int(b * 255))


def luminance(color):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)


def legible(color, least=1.9):
    # The colour, darkened just enough to stand out from a white ground (tests/render/PackageContrastTest
    # checks every picture on the grounds it is shown on); white stays white: it is drawn on colour.
    if color.upper() == "#FFFFFF":
        return color
    r, g, b = (int(color[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    while v > 0 and 1.05 / (luminance(color) + 0.05) < least:
        v -= 0.01
        color = "#%02X%02X%02X" % tuple(int(round(c * 255)) for c in colorsys.hsv_to_rgb(h, s, v))
    return color


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s\n</svg>\n'
            % (w, h, w, h, body))


# Pictures drawn at one size and shown at another (points, on the 375-point-wide phone). The app
# rasterises a picture at its declared size times the screen scale, so these declare the size they
# are shown at and stretch their drawing to it, as the view would: a 1144 x 293 drawing declared as
# such is 12 MB of pixels at scale 3 for a 345 x 88 banner.
SHOWN = {
    "zrv_home_btApply": (345, 345 * 293 / 1144),
    "zrv_home_zkApply": (345, 345 * 293 / 1144),
    "zrv_home_h5Apply": (345, 345 * 293 / 1144),
    "zrv_rebate_des": (375, 375 * 2468 / 1125),
    "zrv_user_upgrade": (375, 375 * 2427 / 750),
    "zrv_home_vipbg": (65, 17),
    "zrv_cen_bg": (375, 204),
    "zrv_task_bg1": (375, 240),
    "zrv_task_upBg": (355, 40),
    "zrv_task_downBg": (355, 75),
    "zrv_task_kuang2": (31, 16),
    "zrv_ser_bg": (375, 375 * 720 / 1128),
    "zrv_task_mImg1": (122, 68),
    "zrv_task_mImg2": (100, 63),
    # Found shown at these sizes by scripts/gallery.txt (the dumps name each picture's own size and the
    # size it is shown at): drawn at them, so none is scaled up.
    "bt_cen_guide": (26, 26), "bt_cen_star": (40, 40), "bt_head": (78, 78), "bt_home_gift2": (25, 25),
    "bt_invite_1": (55, 55), "bt_invite_2": (55, 55), "bt_invite_3": (55, 55), "bt_invite_4": (55, 55),
    "bt_invite_5": (55, 55), "bt_invite_6": (55, 55), "bt_login_bg": (375, 812), "bt_mine_check3": (20, 20),
    "bt_right": (18, 18), "zrv_mine_arr": (18, 18), "zrv_user_right": (18, 18), "zrv_mob_untick": (20, 20),
    "zrv_cen_act": (27, 27), "zrv_cen_kfb": (27, 27), "zrv_cen_mygame": (27, 27), "zrv_cen_turn": (27, 27),
    "zrv_cen_wait": (27, 27), "zrv_h5_prize": (27, 27),
    "zrv_cen_detail": (26, 26), "zrv_cen_fix": (26, 26), "zrv_cen_msg": (26, 26), "zrv_cen_set": (26, 26),
    "zrv_home_collect1": (25, 25), "zrv_home_collect2": (25, 25), "zrv_home_detail": (25, 25), "zrv_home_gl": (25, 25),
    "zrv_home_server": (25, 25), "zrv_home_write": (25, 25), "zrv_home_gameAct": (25, 25), "bt_home_fl": (25, 25),
    "zrv_mob_coupon": (25, 25), "zrv_home_service": (60, 60), "zrv_ser_head1": (50, 50), "zrv_ser_head2": (50, 50),
    "zrv_ser_ques1": (37, 37), "zrv_ser_ques2": (37, 37), "zrv_ser_ques3": (37, 37), "zrv_ser_ques4": (37, 37),
    "zrv_task_bg5": (375, 204), "zrv_task_bg6": (375, 341), "zrv_task_gold1": (25, 25), "zrv_task_gold2": (25, 25),
    "zrv_task_qian": (30, 30), "zrv_task_tui": (30, 30), "zrv_task_xian": (30, 30), "zrv_task_xin": (30, 30),
    "zrv_task_xun": (30, 30), "zrv_tra_func1": (55, 55), "zrv_tra_func2": (55, 55), "zrv_tra_func3": (55, 55),
    "zrv_tra_func4": (55, 55), "zrv_user_bg1": (375, 174), "zrv_user_bg2": (375, 275), "zrv_user_dp": (34, 34),
    "zrv_user_dz": (34, 34), "zrv_user_hd": (34, 34), "zrv_user_zj": (34, 34), "zrv_user_levelBg": (54, 20),
    "zrv_user_lv1": (35, 35), "zrv_user_lv2": (35, 35), "zrv_user_lv3": (35, 35), "zrv_user_mine": (24, 24),
    "zrv_user_rect": (258, 40), "zrv_user_vbg": (65, 22),
}
# The task lists' header pictures, and the rebate status screen's two grounds, stretched over its
# header whatever its notes need (the waiting state's two notes: 375 x 303 and 345 x 195).
SHOWN.update({"zrv_task_bg%d" % n: (375, 375 * 827 / 1125) for n in (2, 3, 4)})
SHOWN.update({"zrv_rebate_bg%d%d" % (n, n): (375, 340) for n in range(1, 5)})
SHOWN.update({"zrv_rebate_bg%d" % n: (345, 230) for n in range(1, 5)})
# The medals are shown large on a medal's own page.
SHOWN.update({"%s_%d" % (kind, level): (69.03, 78) for kind in ("hao", "qian", "ping", "zhu") for level in range(6)})


def shown(name, text):
    if name not in SHOWN:
        return text
    w, h = SHOWN[name]
    return re.sub(r'<svg ([^>]*?)width="[^"]*" height="[^"]*"',
                  lambda m: '<svg %swidth="%g" height="%g" preserveAspectRatio="none"' % (m.group(1), w, h), text, count=1)


def chevron(w, h, color, direction):
    pts = {"left": "15,4 7,12 15,20", "right": "9,4 17,12 9,20", "up": "4,15 12,7 20,15",
           "down": "4,9 12,17 20,9"}[direction]
    return svg(w, h, '<g transform="scale(%g,%g)"><polyline points="%s" fill="none" stroke="%s" '
                     'stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/></g>'
               % (w / 24, h / 24, pts, color))


def icon(body, color, size=24):
    color = legible(color)
    return svg(size, size, '<g transform="scale(%g)" fill="none" stroke="%s" color="%s" stroke-width="2" '
                           'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (size / 24, color, color, body))


def tile(body, ground, size=24):
    # An entry's tile: the glyph in white on a rounded square of the entry's colour.
    ground = legible(ground)
    return svg(size, size, '<rect width="%g" height="%g" rx="%g" fill="%s"/>'
                           '<g transform="translate(%g,%g) scale(%g)" fill="none" stroke="#FFFFFF" color="#FFFFFF" '
                           'stroke-width="2" stroke-linecap="round" stroke-linejoin="round">%s</g>'
               % (size, size, size * 0.28, ground, size * 0.18, size * 0.18, size * 0.64 / 24, body))


GLYPHS = {
    "close": '<path d="M6 6L18 18M18 6L6 18"/>',
    "search": '<circle cx="10.5" cy="10.5" r="6.5"/><path d="M15.5 15.5L21 21"/>',
    "tick": '<path d="M5 12.5L10 17.5L19 7"/>',
    "user": '<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>',
    "lock": '<rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V7a4 4 0 0 1 8 0v4"/>',
    "phone": '<rect x="7" y="3" width="10" height="18" rx="2"/><path d="M11 18h2"/>',
    "eye": '<path d="M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>',
    "eye_closed": '<path d="M2 10s4 6 10 6 10-6 10-6M5 14l-2 3M12 16v3M19 14l2 3"/>',
    "share": '<circle cx="18" cy="5" r="3"/><circle cx="6" cy="12" r="3"/><circle cx="18" cy="19" r="3"/>'
             '<path d="M8.6 10.5l6.8-4M8.6 13.5l6.8 4"/>',
    "down": '<path d="M12 3v12M7 10l5 5 5-5M4 19h16"/>',
    "gift": '<rect x="3" y="9" width="18" height="12" rx="1"/><path d="M3 13h18M12 9v12"/>'
            '<path d="M12 9c-2-4-7-4-6-1s6 1 6 1c2-4 7-4 6-1s-6 1-6 1"/>',
    "msg": '<path d="M4 5h16v11H9l-5 4z"/>',
    "heart": '<path d="M12 20s-8-5-8-11a4.5 4.5 0 0 1 8-2.5A4.5 4.5 0 0 1 20 9c0 6-8 11-8 11z"/>',
    "star": '<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z"/>',
    "home": '<path d="M3 11l9-7 9 7v9a1 1 0 0 1-1 1h-5v-6h-6v6H4a1 1 0 0 1-1-1z"/>',
    "trade": '<path d="M4 8h14l-3-3M20 16H6l3 3"/>',
    "coin": '<circle cx="12" cy="12" r="9"/><path d="M9 9l3 3 3-3M12 12v5M9 13h6"/>',
    "clock": '<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>',
    "pen": '<path d="M4 20l4-1 11-11-3-3L5 16z"/>',
    "help": '<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7M12 17h.01"/>',
    "service": '<path d="M4 14v-2a8 8 0 0 1 16 0v2"/><rect x="3" y="13" width="4" height="6" rx="1"/>'
               '<rect x="17" y="13" width="4" height="6" rx="1"/>',
    "set": '<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M5 5l2 2M17 17l2 2M5 19l2-2M17 7l2-2"/>',
    "list": '<path d="M8 6h12M8 12h12M8 18h12M4 6h.01M4 12h.01M4 18h.01"/>',
    "plus": '<path d="M12 5v14M5 12h14"/>',
    "delete": '<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13"/>',
    "crown": '<path d="M3 18l2-10 5 5 2-7 2 7 5-5 2 10z"/>',
    "link": '<path d="M10 14a4 4 0 0 0 6 0l3-3a4 4 0 0 0-6-6l-1 1M14 10a4 4 0 0 0-6 0l-3 3a4 4 0 0 0 6 6l1-1"/>',
    "mail": '<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>',
    "fire": '<path d="M12 21c-4 0-7-3-7-7 0-5 5-6 5-11 3 2 4 5 4 7 1-1 2-2 2-4 2 2 3 5 3 8 0 4-3 7-7 7z"/>',
    "dot": '<circle cx="12" cy="12" r="6"/>',
    "game": '<rect x="2" y="7" width="20" height="11" rx="5"/><path d="M7 10v5M4.5 12.5h5M16 11h.01M18 14h.01"/>',
    # Added so that no two meanings share a glyph (see RULES OF THE FAMILY below).
    "calendar": '<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M8 14h.01M12 14h.01M16 14h.01M8 17h.01M12 17h.01"/>',
    "calendar_tick": '<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M8.5 15l2.5 2.5 4.5-5"/>',
    "hall": '<rect x="3" y="3" width="7.5" height="7.5" rx="1.5"/><rect x="13.5" y="3" width="7.5" height="7.5" rx="1.5"/>'
            '<rect x="3" y="13.5" width="7.5" height="7.5" rx="1.5"/><rect x="13.5" y="13.5" width="7.5" height="7.5" rx="1.5"/>',
    "podium": '<path d="M3 21V14h6v7M9 21V9h6v12M15 21v-5h6v5M2 21h20"/><path d="M12 3.5l.8 1.6 1.7.2-1.2 1.2.3 1.7-1.6-.8-1.6.8.3-1.7-1.2-1.2 1.7-.2z"/>',
    "trophy": '<path d="M7 4h10v5a5 5 0 0 1-10 0zM7 6H4a3 3 0 0 0 3 4M17 6h3a3 3 0 0 1-3 4M12 14v4M8 21h8M9 18h6"/>',
    "history": '<path d="M3.5 12a8.5 8.5 0 1 0 2.5-6"/><path d="M3 3v4.5h4.5M12 8v4.5l3 2"/>',
    "tag_plus": '<path d="M3 12V4a1 1 0 0 1 1-1h8l9 9-9 9z"/><path d="M7.5 7.5h.01M12 10v6M9 13h6"/>',
    "idcard": '<rect x="2" y="5" width="20" height="14" rx="2"/><circle cx="8" cy="11" r="2.2"/><path d="M4.8 16.5c.6-1.8 1.8-2.6 3.2-2.6s2.6.8 3.2 2.6M14 10h5M14 14h4"/>',
    "refresh": '<path d="M20 12a8 8 0 1 1-2.4-5.7"/><path d="M20 4v5h-5"/>',
    "bag": '<path d="M5 8h14l-1 13H6z"/><path d="M9 10V6a3 3 0 0 1 6 0v4"/>',
    "sort_none": '<path d="M8 10l4-5 4 5M8 14l4 5 4-5"/>',
    "sort_up": '<path d="M7 11l5-6 5 6z" fill="currentColor"/><path d="M8 14l4 5 4-5"/>',
    "sort_down": '<path d="M8 10l4-5 4 5"/><path d="M7 13l5 6 5-6z" fill="currentColor"/>',
    "book": '<path d="M4 4h6a2 2 0 0 1 2 2v15a2 2 0 0 0-2-2H4zM20 4h-6a2 2 0 0 0-2 2v15a2 2 0 0 1 2-2h6z"/>',
    "piggy": '<path d="M5 11a7 6 0 0 1 12-3l3-1-1 4a6 6 0 0 1-2 6v3h-3v-2h-4v2H7v-3a6 6 0 0 1-2-6z"/><path d="M10 7.5h3M16 11h.01"/>',
    "megaphone": '<path d="M3 10v4h3l8 5V5L6 10z"/><path d="M17 9a4 4 0 0 1 0 6M6 14l1 6h3l-1-5"/>',
    "swap": '<path d="M4 8h13l-3-3M20 16H7l3 3"/><circle cx="20" cy="8" r=".5"/>',
    "medal": '<path d="M8 2l-3 6M16 2l3 6M9 2h6"/><circle cx="12" cy="15" r="6"/><path d="M12 12v6M10 13l2-1"/>',
    "checklist": '<path d="M4 6l1.5 1.5L8 5M4 12l1.5 1.5L8 11M4 18l1.5 1.5L8 17M11 6h9M11 12h9M11 18h9"/>',
    "sprout": '<path d="M12 21v-9M12 12c0-4-3-6-7-6 0 4 3 6 7 6zM12 14c0-3 2.5-5 6-5 0 3-2.5 5-6 5z"/>',
    "hourglass": '<path d="M6 3h12M6 21h12M7 3c0 5 10 5 10 9s-10 4-10 9M17 3c0 5-10 5-10 9s10 4 10 9"/>',
    "thumb": '<path d="M7 11v9H4v-9zM7 11l4-8c1.5 0 2.5 1 2 3l-1 4h6a2 2 0 0 1 2 2.3l-1.2 6A2 2 0 0 1 16.8 20H7"/>',
    "footprint": '<ellipse cx="8" cy="8" rx="3" ry="4.5"/><ellipse cx="16" cy="14" rx="3" ry="4.5"/><path d="M7 15.5h2M15 21.5h2"/>',
    "answer": '<path d="M4 4h16v12h-7l-5 4v-4H4z"/><path d="M9.5 12.5l2.5-6 2.5 6M10.3 10.5h3.4"/>',
    "question": '<path d="M4 4h16v12h-7l-5 4v-4H4z"/><path d="M10 8.5a2 2 0 1 1 2.8 1.8c-.5.2-.8.6-.8 1.2M12 13.5h.01"/>',
    "wrench": '<path d="M14.5 6.5a4 4 0 0 0-5 5L3 18l3 3 6.5-6.5a4 4 0 0 0 5-5l-2.5 2.5-2.5-.5-.5-2.5z"/>',
    "yuan": '<circle cx="12" cy="12" r="9"/><path d="M8.5 7l3.5 4.5L15.5 7M12 11.5V18M9 12.5h6M9 15h6"/>',
    "pcoin": '<circle cx="12" cy="12" r="9"/><path d="M10 17V7h3a2.7 2.7 0 0 1 0 5.5h-3"/>',
    "wallet": '<rect x="3" y="6" width="18" height="14" rx="2"/><path d="M3 10h18M16 15h2M6 6l9-3 1 3"/>',
    "ticket": '<path d="M3 7h18v3a2 2 0 0 0 0 4v3H3v-3a2 2 0 0 0 0-4z"/><path d="M14 7v10" stroke-dasharray="1.5 2"/>',
    "collect": '<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z"/>',
    "collect_on": '<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z" fill="currentColor"/>',
    "up_top": '<path d="M5 4h14M12 20V9M7 13l5-5 5 5"/>',
    "key": '<circle cx="8" cy="15" r="4"/><path d="M11 12l9-9M17 6l3 3M15 8l2 2"/>',
    "shield_code": '<path d="M12 3l8 3v6c0 4.5-3.5 8-8 9-4.5-1-8-4.5-8-9V6z"/><path d="M8.5 12h.01M12 12h.01M15.5 12h.01"/>',
    "vip": '<path d="M3 7l4.5 10h1L13 7M15 7v10M18 17V7h1.5a2.5 2.5 0 0 1 0 5H18"/>',
    "info": '<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5h.01"/>',
    "rule": '<path d="M6 3h9l4 4v14H6z"/><path d="M14 3v5h5M9 12h7M9 16h7"/>',
    "bell": '<path d="M6 17V11a6 6 0 0 1 12 0v6l2 2H4z"/><path d="M10 21h4"/>',
    "chat_dots": '<path d="M4 5h16v11H9l-5 4z"/><path d="M8.5 10.5h.01M12 10.5h.01M15.5 10.5h.01"/>',
    "chat_lines": '<path d="M4 5h16v11H9l-5 4z"/><path d="M8 9h8M8 12.5h5"/>',
    "comment_bubble": '<path d="M12 4c5 0 9 3 9 7s-4 7-9 7c-1 0-2 0-3-.4L4 20l1.5-4C4 14.6 3 13 3 11c0-4 4-7 9-7z"/>',
    "target": '<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="5"/><circle cx="12" cy="12" r="1"/>',
    "flower": '<circle cx="12" cy="10" r="2.5"/><path d="M12 7.5c-1-3 2-5 2-2.5M14.5 10c3-1 5 2 2.5 2M12 12.5c1 3-2 5-2 2.5M9.5 10c-3 1-5-2-2.5-2M12 13v8M12 18l3-2"/>',
    "pencil_line": '<path d="M4 20l4-1 11-11-3-3L5 16zM13 21h8"/>',
    "bulb": '<path d="M9 18h6M10 21h4M8 14a6 6 0 1 1 8 0c-1 1-1 2-1 4H9c0-2 0-3-1-4z"/>',
    "compass": '<circle cx="12" cy="12" r="9"/><path d="M15.5 8.5l-2 5-5 2 2-5z"/>',
    "box_open": '<path d="M3 8l9-4 9 4-9 4zM3 8v9l9 4 9-4V8M12 12v9"/>',
    "plane_up": '<path d="M12 3v18M5 10l7-7 7 7"/>',
    "layers": '<path d="M12 3l9 5-9 5-9-5zM3 13l9 5 9-5"/>',
    "image_down": '<rect x="3" y="4" width="18" height="14" rx="2"/><path d="M12 8v7M9 12l3 3 3-3M7 21h10"/>',
    "moments": '<circle cx="12" cy="12" r="9"/><path d="M12 3v7M21 12h-7M12 21v-7M3 12h7"/>',
    "link_copy": '<rect x="8" y="8" width="12" height="12" rx="2"/><path d="M16 8V5a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h3"/>',
    "qzone": '<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z"/><path d="M8 12h8l-8 4h8"/>',
    "at": '<circle cx="12" cy="12" r="4"/><path d="M16 8v5a3 3 0 0 0 6 0v-1a10 10 0 1 0-4 8"/>',
    "level_up": '<path d="M12 20V6M6 12l6-6 6 6M6 3h12"/>',
    "rank_crown": '<path d="M3 18l2-10 5 5 2-7 2 7 5-5 2 10z"/><path d="M3 21h18"/>',
    "team": '<circle cx="9" cy="8" r="3.5"/><circle cx="17" cy="9" r="2.5"/><path d="M2 20c0-3.9 3-6 7-6s7 2.1 7 6M16 14c3 0 6 1.5 6 5"/>',
    "headset_user": '<circle cx="12" cy="9" r="4"/><path d="M5 21c0-4 3-6 7-6s7 2 7 6M7 9a5 5 0 0 1 10 0M17 9v2"/>',
    "mail_open": '<path d="M3 10l9-6 9 6v10H3z"/><path d="M3 10l9 6 9-6"/>',
    "spinner": '<path d="M12 3a9 9 0 1 1-9 9" stroke-dasharray="3 2.5"/>',
    "arrow_down": '<path d="M12 4v15M6 13l6 6 6-6"/>',
    "chev_down": '<path d="M5 9l7 7 7-7"/>',
    "doc_search": '<path d="M6 3h9l4 4v14H6z"/><circle cx="11.5" cy="13" r="3"/><path d="M13.7 15.2L16 17.5"/>',
    "clock_fast": '<circle cx="13" cy="13" r="8"/><path d="M13 9v4l2.5 1.5M2 9h4M1 13h4M2 17h4"/>',
    "server": '<rect x="4" y="4" width="16" height="7" rx="1.5"/><rect x="4" y="13" width="16" height="7" rx="1.5"/><path d="M8 7.5h.01M8 16.5h.01M12 7.5h5M12 16.5h5"/>',
    "gift_box": '<rect x="4" y="10" width="16" height="11" rx="1"/><rect x="3" y="7" width="18" height="3" rx="1"/><path d="M12 7v14M12 7c-1.5-3-5-3.5-5-1.5S12 7 12 7s3.5-4.5 5-1.5S12 7 12 7"/>',
    "gamepad_star": '<rect x="2" y="7" width="20" height="11" rx="5"/><path d="M7 10v5M4.5 12.5h5"/><path d="M16.5 10l.7 1.4 1.5.2-1.1 1 .3 1.5-1.4-.7-1.4.7.3-1.5-1.1-1 1.5-.2z"/>',
    "h5": '<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M7 9v6M7 12h3.5M10.5 9v6M17 9h-3l-.3 3a2 2 0 1 1 0 3"/>',
    "percent": '<circle cx="12" cy="12" r="9"/><path d="M8.5 15.5l7-7M9 9h.01M15 15h.01"/>',
    "dollar_back": '<path d="M20 12a8 8 0 1 1-2.4-5.7"/><path d="M20 4v5h-5M9.5 9l2.5 3 2.5-3M12 12v4.5M10 13.5h4"/>',
    "sell": '<path d="M3 12V4a1 1 0 0 1 1-1h8l9 9-9 9z"/><path d="M9.5 8.5l2 2.5 2-2.5M11.5 11v4.5M10 12.5h3"/>',
    "card_plus": '<rect x="2" y="5" width="17" height="12" rx="2"/><path d="M2 9h17M6 13.5h3M19 15v6M16 18h6"/>',
    "diamond": '<path d="M6 3h12l4 6-10 12L2 9z"/><path d="M2 9h20M9 3l-2 6 5 12 5-12-2-6"/>',
    "sparkle": '<path d="M12 3c.8 4.5 2.5 6.2 7 7-4.5.8-6.2 2.5-7 7-.8-4.5-2.5-6.2-7-7 4.5-.8 6.2-2.5 7-7zM19 16c.3 1.6.9 2.2 2.5 2.5-1.6.3-2.2.9-2.5 2.5-.3-1.6-.9-2.2-2.5-2.5 1.6-.3 2.2-.9 2.5-2.5z"/>',
    "trend": '<path d="M3 17l6-6 4 4 8-8M15 7h6v6"/>',
    "fix_shield": '<path d="M12 3l8 3v6c0 4.5-3.5 8-8 9-4.5-1-8-4.5-8-9V6z"/><path d="M8.5 12l2.5 2.5 4.5-5"/>',
}

# First matching word wins: (pattern, glyph).
WORDS = [
    (r"server|kfb$", "clock"), (r"phb|rank", "crown"), (r"_gl$|gonglv", "list"), (r"_dt$|msgblack", "msg"),
    (r"close|cha$", "close"), (r"search", "search"), (r"untick|unrecovery", None), (r"tick|check|finish|right$", "tick"),
    (r"eye_open", "eye"), (r"eye", "eye_closed"), (r"lock|psd", "lock"), (r"phone|_mob$", "phone"),
    (r"share", "share"), (r"down", "down"), (r"gift", "gift"), (r"msg|comment|word|wen|ques", "msg"),
    (r"zan", "heart"), (r"star|flower|hao$", "star"), (r"gold|jb|coin|kfb|wallet|price", "coin"),
    (r"jf|point|integral", "coin"), (r"wait|time|limit|xian", "clock"), (r"pen|write", "pen"),
    (r"help|des|rule|tip|lesson", "help"), (r"service|kf|human|(^|_)ser_", "service"), (r"set|fix|tool", "set"),
    (r"detail|all|list|more|process", "list"), (r"add|new", "plus"), (r"delete", "delete"),
    (r"crown|vip|zs", "crown"), (r"link", "link"), (r"mail", "mail"), (r"hot|fire", "fire"),
    (r"game|h5|play", "game"), (r"user|head|mine|ds|hd", "user"),
]


# Names whose meaning the words in them do not tell: (glyph, colour, style). Colours: O the brand
# orange, D dark grey beside body text, G light grey beside hints, W white on a coloured ground, or a
# hex. Style "line" is the glyph alone, "tile" the glyph in white on a rounded square of the colour.
O, D, G, W = ORANGE, "#666666", GREY, "#FFFFFF"
MEANINGS = {
    # The hub's rows and tiles.
    "zrv_cen_msg": ("bell", O, "line"), "zrv_cen_detail": ("list", O, "line"),
    "zrv_cen_fix": ("fix_shield", O, "line"), "zrv_cen_set": ("set", O, "line"),
    "zrv_cen_mygame": ("game", "#3C8CFF", "tile"), "zrv_h5_prize": ("trophy", "#FF6A4D", "tile"),
    "zrv_cen_turn": ("swap", "#19B47A", "tile"), "zrv_cen_kfb": ("calendar", "#9B74FF", "tile"),
    "zrv_cen_act": ("megaphone", "#FFB400", "tile"), "zrv_cen_wait": ("clock_fast", "#BBBBBB", "tile"),
    "bt_cen_guide": ("piggy", "#FF6FA0", "tile"),
    # Headers of the game pages' sections.
    "zrv_home_detail": ("gamepad_star", O, "line"), "zrv_home_gl": ("book", O, "line"),
    "zrv_home_gameAct": ("megaphone", O, "line"), "zrv_home_server": ("server", O, "line"),
    "bt_home_gift2": ("gift", O, "line"), "bt_home_fl": ("gift_box", O, "line"),
    "zrv_mob_coupon": ("dollar_back", O, "line"),
    # Small marks in rows.
    "bt_home_gift1": ("gift", W, "line"), "zrv_mob_gift": ("gift", O, "line"), "zrv_vip_gift": ("gift_box", "#FF6A4D", "tile"),
    "zrv_vip_gold": ("yuan", "#F5A623", "tile"), "zrv_vip_point": ("pcoin", "#FF7A2C", "tile"),
    "zrv_vip_voucher": ("ticket", "#FF5A5A", "tile"),
    "bt_mine_gold": ("yuan", "#F5A623", "line"), "zrv_task_gold3": ("pcoin", "#F5A623", "line"),
    "zrv_task_gold1": ("pcoin", "#F5A623", "line"), "zrv_task_gold2": ("pcoin", "#CCCCCC", "line"),
    "zrv_task_point": ("target", O, "line"), "zrv_task_point1": ("pcoin", O, "line"),
    "zrv_task_point2": ("pcoin", "#FFFFFF", "line"), "zrv_task_wallet": ("wallet", O, "line"),
    "zrv_task_jf": ("pcoin", W, "line"), "zrv_task_jf1": ("info", O, "line"),
    "zrv_user_point": ("pcoin", O, "line"), "zrv_user_point1": ("dot", O, "line"), "zrv_user_point2": ("dot", G, "line"),
    "zrv_home_point": ("dot", G, "line"), "zrv_home_pointColor": ("dot", O, "line"),
    "zrv_mine_jbdetail": ("yuan", O, "line"), "zrv_mine_jfdetail": ("pcoin", O, "line"),
    "zrv_tra_price1": ("sort_none", G, "line"), "zrv_tra_price2": ("sort_up", O, "line"),
    "zrv_tra_price3": ("sort_down", O, "line"),
    # Help, tips and rules.
    "bt_mine_tip1": ("info", "#936FE4", "line"), "zrv_home_rule": ("rule", G, "line"),
    "zrv_home_tip": ("info", W, "line"), "zrv_mine_help": ("help", G, "line"),
    "zrv_rebate_help": ("help", D, "line"), "zrv_rebate_lesson": ("book", W, "line"),
    "zrv_ser_help": ("help", D, "line"), "zrv_ser_help1": ("doc_search", O, "line"),
    "zrv_task_help": ("help", W, "line"), "zrv_task_help1": ("help", D, "line"),
    "zrv_task_help2": ("rule", W, "line"), "zrv_tra_tip": ("info", O, "line"),
    "zrv_wd_help": ("answer", G, "line"),
    # Messages, comments, questions.
    "bt_msg_xt": ("bell", O, "tile"), "zrv_home_comment": ("comment_bubble", G, "line"),
    "zrv_home_msg": ("chat_lines", D, "line"), "zrv_home_msgblack": ("chat_dots", DARK, "line"),
    "zrv_mob_msgColor": ("comment_bubble", O, "line"), "zrv_msg_msg": ("chat_dots", G, "line"),
    "zrv_msg_rule": ("rule", W, "line"), "zrv_wd_wen": ("question", O, "line"), "zrv_wd_da": ("answer", "#3C8CFF", "line"),
    "zrv_ser_ques1": ("dollar_back", "#FF7A2C", "tile"), "zrv_ser_ques2": ("card_plus", "#3C8CFF", "tile"),
    "zrv_ser_ques3": ("fix_shield", "#19B47A", "tile"), "zrv_ser_ques4": ("question", "#9B74FF", "tile"),
    "at_3": ("at", O, "line"),
    # Service.
    "zrv_h5_service": ("service", D, "line"), "zrv_home_service": ("service", O, "tile"),
    "zrv_mine_human": ("user", G, "line"), "zrv_ser_link1": ("link", O, "line"), "zrv_ser_link2": ("service", O, "line"),
    "bt_ser_mail": ("mail", O, "line"), "zrv_ser_vip": ("vip", "#C7A155", "line"),
    "zrv_ser_head1": ("headset_user", O, "tile"), "zrv_ser_head2": ("headset_user", "#CCCCCC", "tile"),
    # The user's pages: the add-label button, the account button, the ranking rows, crowns.
    "zrv_user_add": ("tag_plus", W, "line"), "zrv_user_mine": ("idcard", W, "line"),
    "zrv_user_lv1": ("pcoin", "#FF9A2C", "tile"), "zrv_user_lv2": ("diamond", "#FF5A5A", "tile"),
    "zrv_user_lv3": ("calendar_tick", "#3C8CFF", "tile"),
    "zrv_user_circle": ("spinner", G, "line"), "zrv_user_down": ("arrow_down", G, "line"),
    "zrv_user_zj": ("footprint", O, "line"), "zrv_user_dp": ("comment_bubble", O, "line"),
    "zrv_user_hd": ("answer", O, "line"), "zrv_user_dz": ("thumb", O, "line"),
    "zrv_user_yh": ("question", "#3C8CFF", "tile"), "zrv_user_v": ("vip", W, "line"),
    "zrv_user_rank4": ("podium", O, "line"), "zrv_user_rank1": ("trophy", "#F5C242", "line"),
    "zrv_user_rank2": ("trophy", "#C0C6CF", "line"), "zrv_user_rank3": ("trophy", "#D9955B", "line"),
    "zrv_home_phb": ("podium", O, "line"),
    # Task centre.
    "zrv_task_qian": ("calendar_tick", "#FF7A2C", "tile"), "zrv_task_xin": ("sprout", "#19B47A", "tile"),
    "zrv_task_tui": ("checklist", "#3C8CFF", "tile"), "zrv_task_xun": ("medal", "#9B74FF", "tile"),
    "zrv_task_xian": ("hourglass", "#FF5A5A", "tile"), "zrv_limit": ("hourglass", O, "line"),
    # The points header's refresh and shop marks sit on its white box and grey shop button: each in
    # the colour its task list gives the points and the shop's title.
    "zrv_task_fresh1": ("refresh", "#FF8F7A", "line"), "zrv_task_fresh2": ("refresh", "#FF8F19", "line"),
    "zrv_task_fresh3": ("refresh", "#5D5BD0", "line"), "zrv_task_fresh4": ("refresh", "#007AFF", "line"),
    "zrv_task_shop1": ("bag", "#FF8F19", "line"), "zrv_task_shop2": ("bag", "#FF8F7A", "line"),
    "zrv_task_shop3": ("bag", "#5D5BD0", "line"), "zrv_task_shop4": ("bag", "#007AFF", "line"),
    "zrv_task_logo1": ("medal", W, "line"), "zrv_task_logo2": ("sprout", W, "line"),
    "zrv_task_logo3": ("checklist", W, "line"), "zrv_task_logo4": ("calendar_tick", W, "line"),
    # Trade tab's shortcuts and the search history.
    "zrv_tra_func1": ("trend", "#FF7A2C", "tile"), "zrv_tra_func2": ("sell", "#19B47A", "tile"),
    "zrv_tra_func3": ("rule", "#3C8CFF", "tile"), "zrv_tra_func4": ("service", "#9B74FF", "tile"),
    "zrv_tra_click": ("history", G, "line"), "zrv_home_clock": ("history", G, "line"),
    # Game pages.
    "zrv_home_collect1": ("collect", D, "line"), "zrv_home_collect2": ("collect_on", O, "line"),
    "bt_to_up": ("up_top", D, "line"), "bt_mob_sc": ("collect_on", O, "tile"),
    "zrv_home_write": ("pen", D, "line"), "zrv_home_pen": ("pencil_line", G, "line"),
    "zrv_rebate_no": ("box_open", "#CCCCCC", "line"), "zrv_move_myGame": ("game", O, "line"),
    # Sign-up rows and share targets.
    "bt_login_user": ("user", G, "line"), "bt_mine_user": ("user", O, "line"), "zrv_mine_code": ("shield_code", G, "line"),
    "bt_login_lock": ("lock", G, "line"), "bt_mine_psd1": ("key", G, "line"),
    "bt_cen_star": ("sparkle", "#F5C242", "line"), "zrv_ser_flower": ("flower", O, "line"), "zrv_ser_hao": ("thumb", W, "line"), "zrv_ser_cha": ("close", W, "line"),
    "zrv_home_zan": ("thumb", G, "line"), "zrv_home_zanColor": ("thumb", O, "line"), "zrv_home_zanblack": ("thumb", DARK, "line"),
    "bt_invite_1": ("chat_dots", "#2DC100", "tile"), "bt_invite_2": ("moments", "#2DC100", "tile"),
    "bt_invite_3": ("comment_bubble", "#12B7F5", "tile"), "bt_invite_4": ("qzone", "#FFB400", "tile"),
    "bt_invite_5": ("link_copy", "#3C8CFF", "tile"), "bt_invite_6": ("image_down", "#FF7A2C", "tile"),
    "bt_down": ("chev_down", G, "line"), "bt_down1": ("chev_down", GREY, "line"), "zrv_mine_down1": ("chev_down", G, "line"),
}


def glyph_for(name):
    for pattern, g in WORDS:
        if re.search(pattern, name):
            return g
    return "dot"


BANNERS = {
    "zrv_home_btApply": ("BT游戏返利", "充值达标 · 自助申请返利", "#FF7A2C", "#FFB44C"),
    "zrv_home_zkApply": ("折扣游戏奖励", "充值满额 · 领取活动奖励", "#3C8CFF", "#7BB6FF"),
    "zrv_home_h5Apply": ("H5游戏奖励", "边玩边领 · 申请充值奖励", "#19B47A", "#5FD6A4"),
}
FONT = "font-family=\"Noto Sans CJK SC\""


def banner(name):
    title, line, c1, c2 = BANNERS[name]
    return svg(1144, 293, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="1144" height="293" rx="36" fill="url(#g)"/>'
               '<circle cx="1000" cy="60" r="190" fill="#FFFFFF" fill-opacity="0.14"/>'
               '<circle cx="930" cy="250" r="110" fill="#FFFFFF" fill-opacity="0.12"/>'
               '<text x="80" y="140" %s font-size="88" font-weight="bold" fill="#FFFFFF">%s</text>'
               '<text x="84" y="215" %s font-size="44" fill="#FFFFFF" fill-opacity="0.9">%s</text>'
               '<rect x="860" y="110" width="200" height="76" rx="38" fill="#FFFFFF"/>'
               '<text x="960" y="162" %s font-size="40" font-weight="bold" fill="%s" text-anchor="middle">去申请</text>'
               % (c1, c2, FONT, title, FONT, line, FONT, c1))


LESSON = [
    ("第一步", "打开“BT返利申请”", "在可申请列表中找到充值的游戏、小号和日期"),
    ("第二步", "点击右侧“申请”", "核对充值金额，填写区服、角色名和角色ID"),
    ("第三步", "填写道具与备注", "有道具奖励时写清道具名称，多选一请注明"),
    ("第四步", "提交并查看进度", "在“申请记录”中查看状态，失败可修改后重新提交"),
]


def lesson():
    body = ['<rect width="1125" height="2468" fill="#FFF7EF"/>',
            '<rect width="1125" height="300" fill="%s"/>' % ORANGE,
            '<text x="562" y="170" %s font-size="96" font-weight="bold" fill="#FFFFFF" text-anchor="middle">BT返利申请教程</text>' % FONT,
            '<text x="562" y="245" %s font-size="44" fill="#FFFFFF" text-anchor="middle">四步完成返利申请</text>' % FONT]
    for i, (step, title, line) in enumerate(LESSON):
        y = 360 + i * 520
        body.append('<rect x="60" y="%d" width="1005" height="470" rx="40" fill="#FFFFFF"/>' % y)
        body.append('<circle cx="160" cy="%d" r="60" fill="%s"/>' % (y + 110, ORANGE))
        body.append('<text x="160" y="%d" %s font-size="56" font-weight="bold" fill="#FFFFFF" text-anchor="middle">%d</text>'
                    % (y + 130, FONT, i + 1))
        body.append('<text x="260" y="%d" %s font-size="44" fill="%s">%s</text>' % (y + 95, FONT, ORANGE, step))
        body.append('<text x="260" y="%d" %s font-size="60" font-weight="bold" fill="%s">%s</text>' % (y + 165, FONT, DARK, title))
        body.append('<text x="120" y="%d" %s font-size="42" fill="#666666">%s</text>' % (y + 260, FONT, line))
        # A small sketch of the screen for the step.
        body.append('<rect x="120" y="%d" width="885" height="120" rx="20" fill="#F2F2F2"/>' % (y + 310))
        body.append('<rect x="150" y="%d" width="80" height="80" rx="16" fill="%s"/>' % (y + 330, hue(title)))
        body.append('<rect x="260" y="%d" width="420" height="24" rx="12" fill="#DDDDDD"/>' % (y + 345))
        body.append('<rect x="260" y="%d" width="300" height="20" rx="10" fill="#E8E8E8"/>' % (y + 385))
        body.append('<circle cx="920" cy="%d" r="44" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % (y + 370, ORANGE))
    return svg(1125, 2468, "".join(body))

# The trade rules cards: the seller's and the buyer's rules as one picture each, drawn 930 wide and
# shown at the card's width.
RULES = {
    "zrv_tra_rule1": ("卖家须知", 1253, 46, 68, 44, [
        "提交出售申请后，审核人员会冻结待售小号，无法登陆；",
        "若审核不通过，或者您选择下架商品，可重新登录游戏获得小号；",
        "若小号出售成功，则该小号在游戏中所有区服的角色将会一同出售；",
        "出售成功将收取5%手续费（最低5元），剩余收益以金币形式发送至您的账号内；",
        "交易完成后，不支持找回。"]),
    "zrv_tra_rule2": ("买家须知", 1250, 48, 72, 60, [
        "角色信息已通过APP官方审验；",
        "购买后，登录游戏，选择【购买到的小号】进入游戏查验角色；",
        "交易过程仅限小号转移，不存在游戏账号交易或换绑行为，无需担心角色找回；",
        "购买后不支持退货。"]),
}


def wrap_cjk(text, n):
    # A line never starts with closing punctuation: it stays on the line before.
    lines, cur = [], ""
    for ch in text:
        if len(cur) >= n and ch not in "，；。、）】":
            lines.append(cur)
            cur = ""
        cur += ch
    return lines + ([cur] if cur else [])


def rules(name):
    title, h, fs, lh, gap, items = RULES[name]
    w, pw = 930, 335
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (pw, round(pw * h / w), w, h),
           '<rect width="%d" height="%d" fill="#FFFFFF"/>' % (w, h),
           '<rect width="%d" height="170" fill="%s"/>' % (w, ORANGE),
           '<circle cx="%d" cy="85" r="34" fill="none" stroke="#FFFFFF" stroke-width="8"/>' % (w // 2 - 170),
           '<path d="M%d 68v20M%d 102v2" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>' % (w // 2 - 170, w // 2 - 170),
           '<text x="%d" y="108" font-family="Noto Sans CJK SC" font-size="64" font-weight="bold" fill="#FFFFFF" '
           'text-anchor="middle">%s</text>' % (w // 2 + 30, title)]
    y = 270
    for i, t in enumerate(items, 1):
        lines = wrap_cjk(t, 15)
        out.append('<circle cx="95" cy="%.0f" r="30" fill="%s"/>' % (y - fs * 0.35, ORANGE))
        out.append('<text x="95" y="%.0f" font-family="Noto Sans CJK SC" font-size="40" font-weight="bold" fill="#FFFFFF" '
                   'text-anchor="middle">%d</text>' % (y + 1 - fs * 0.35 + 14, i))
        for j, l in enumerate(lines):
            out.append('<text x="150" y="%d" font-family="Noto Sans CJK SC" font-size="%d" fill="#333333">%s</text>'
                       % (y + j * lh, fs, l))
        y += len(lines) * lh + gap
    out.append('<rect x="60" y="%d" width="%d" height="4" rx="2" fill="#F2F2F2"/>' % (h - 60, w - 120))
    out.append('</svg>')
    return "\n".join(out) + "\n"


# ---- Pictures that carry words: buttons, stamps, badges, tags, the guide and the trade notice page.
# Each is drawn at the size it is shown at, so the words are sharp.

def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, t, size, color, weight="normal", anchor="middle", extra=""):
    return ('<text x="%g" y="%g" %s font-size="%g" font-weight="%s" fill="%s" text-anchor="%s"%s>%s</text>'
            % (x, y, FONT, size, weight, color, anchor, extra, esc(t)))


def pill(w, h, words, c1="#FFB44C", c2=ORANGE, fg="#FFFFFF", size=None):
    # A gradient pill; with words, they are centred on it (size: about half the height).
    size = size or round(h * 0.5)
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="%g" height="%g" rx="%g" fill="url(#g)"/>'
            % (c1, c2, w, h, h / 2))
    if words:
        body += text(w / 2, h / 2 + size * 0.36, words, size, fg, "bold")
    return svg(w, h, body)


def tag(w, h, words, ground, fg="#FFFFFF", size=None, radius=None):
    size = size or h * 0.62
    r = h / 2 if radius is None else radius
    return svg(w, h, '<rect width="%g" height="%g" rx="%g" fill="%s"/>' % (w, h, r, ground)
               + text(w / 2, h / 2 + size * 0.36, words, size, fg, "bold"))


def tip_tag(w, h, ground):
    # The tab at the top left of a notes card: a bulb and "温馨提示", the right end rounded.
    return svg(w, h, '<path d="M0 0h%g a%g %g 0 0 1 0 %g H0z" fill="%s"/>' % (w - h / 2, h / 2, h / 2, h, ground)
               + '<g transform="translate(6,2.5) scale(0.625)" fill="none" stroke="#FFFFFF" stroke-width="2.4" '
                 'stroke-linecap="round" stroke-linejoin="round">%s</g>' % GLYPHS["bulb"]
               + text(24, h / 2 + 4.5, "温馨提示", 12.5, "#FFFFFF", "bold", "start"))


def stamp(words, color, w=60, h=60, r=20):
    # An ink stamp, tilted, in the upper part of its box: the row's lower line stays readable.
    cx, cy = w / 2, r + 1.5
    return svg(w, h, '<g transform="rotate(-18 %g %g)" opacity="0.85">'
                     '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="1.6"/>'
                     '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="0.8"/>%s</g>'
               % (cx, cy, cx, cy, r, color, cx, cy, r - 3.2, color,
                  text(cx, cy + r * 0.22, words, r * 0.62, color, "bold")))


def corner_badge(words, ground, size=45):
    # A ribbon across the top right corner reading the words.
    return svg(size, size, '<path d="M%g 0H%gV%gz" fill="%s"/>' % (size * 0.3, size, size * 0.7, ground)
               + text(size * 0.74, size * 0.33, words, size * 0.2, "#FFFFFF", "bold", "middle",
                      ' transform="rotate(45 %g %g)"' % (size * 0.74, size * 0.26)))


def sign_button(size, words, on):
    # The floating sign-in button: a round badge with a calendar and the words.
    c1, c2 = ("#FFC04D", "#FF7A2C") if on else ("#C4C4C4", "#A6A6A6")
    k = size / 80
    return svg(size, size, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                           '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
                           '<circle cx="%g" cy="%g" r="%g" fill="url(#g)" stroke="#FFFFFF" stroke-width="%g"/>'
                           '<g transform="translate(%g,%g) scale(%g)" fill="none" stroke="#FFFFFF" stroke-width="2" '
                           'stroke-linecap="round" stroke-linejoin="round">%s</g>%s'
               % (c1, c2, size / 2, size / 2, size / 2 - 2 * k, 3 * k, size / 2 - 15 * k, 13 * k, 1.25 * k,
                  GLYPHS["calendar_tick"], text(size / 2, 62 * k, words, (15 if len(words) <= 2 else 13) * k, "#FFFFFF", "bold")))


def shortcut_card(words, glyph, ground, w=110, h=65):
    # The BT page's footer shortcuts: a white card, the entry's tile and its name.
    return svg(w, h, '<rect x="0.5" y="0.5" width="%g" height="%g" rx="8" fill="#FFFFFF" stroke="#EEEEEE"/>'
                     '<rect x="12" y="%g" width="30" height="30" rx="8.4" fill="%s"/>'
                     '<g transform="translate(17.4,%g) scale(0.8)" fill="none" stroke="#FFFFFF" stroke-width="2.2" '
                     'stroke-linecap="round" stroke-linejoin="round">%s</g>%s'
               % (w - 1, h - 1, (h - 30) / 2, ground, (h - 30) / 2 + 5.4, GLYPHS[glyph],
                  text(48, h / 2 + 4.5, words, 13, DARK, "bold", "start")))


def album_add(size=76):
    return svg(size, size, '<rect x="1" y="1" width="%g" height="%g" rx="6" fill="#F7F7F7" stroke="#D0D0D0" '
                           'stroke-width="1.2" stroke-dasharray="4 3"/>'
                           '<path d="M%g %gv%gM%g %gh%g" stroke="#BBBBBB" stroke-width="3" stroke-linecap="round"/>%s'
               % (size - 2, size - 2, size / 2, size * 0.24, size * 0.3, size / 2 - size * 0.15, size * 0.39, size * 0.3,
                  text(size / 2, size * 0.84, "添加图片", size * 0.15, GREY)))


def score_divider(w=260, h=6):
    # Two short rules with a dot at their outer ends, leaving the middle to the words between them.
    gap0, gap1 = 62, w - 62
    return svg(w, h, '<defs><linearGradient id="l" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="%s" stop-opacity="0.2"/>'
                     '<stop offset="1" stop-color="%s"/></linearGradient><linearGradient id="r" x1="0" y1="0" x2="1" y2="0">'
                     '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s" stop-opacity="0.2"/></linearGradient></defs>'
                     '<rect x="6" y="2.5" width="%g" height="1" fill="url(#l)"/><rect x="%g" y="2.5" width="%g" height="1" fill="url(#r)"/>'
                     '<circle cx="3" cy="3" r="2" fill="%s"/><circle cx="%g" cy="3" r="2" fill="%s"/>'
               % (ORANGE, ORANGE, ORANGE, ORANGE, gap0 - 8, gap1 + 2, w - gap1 - 8, ORANGE, w - 3, ORANGE))


def header_wave(w=375, h=40):
    # The white ground of the list rising over the bottom of the header in a soft curve.
    return svg(w, h, '<path d="M0 %g C%g %g %g %g %g %g V%g H0z" fill="#FFFFFF"/>'
               % (h * 0.55, w * 0.3, h * 0.1, w * 0.7, h * 0.1, w, h * 0.55, h))


def guide_overlay(w=375, h=375 * 947 / 750):
    # The first-run guide over the dimmed home tab: where to sign in for points, and what the centre
    # button of the tab bar opens. The sign-in button sits 139 points above the bottom, 90 from the right.
    sx, sy = w - 50, h - 99
    body = ('<circle cx="%g" cy="%g" r="46" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-dasharray="6 5"/>' % (sx, sy)
            + '<path d="M%g %g C%g %g %g %g %g %g" fill="none" stroke="#FFE27A" stroke-width="2.5" stroke-linecap="round"/>'
            % (150, 170, 220, 175, 270, 215, sx - 40, sy - 40)
            + '<path d="M%g %gl-2 -9M%g %gl-9 1" stroke="#FFE27A" stroke-width="2.5" stroke-linecap="round"/>'
            % (sx - 40, sy - 40, sx - 40, sy - 40)
            + '<rect x="24" y="96" width="220" height="86" rx="14" fill="#FFFFFF" fill-opacity="0.12" stroke="#FFFFFF" stroke-opacity="0.6"/>'
            + text(40, 128, "每日签到领积分", 20, "#FFE27A", "bold", "start")
            + text(40, 156, "连续签到积分翻倍，积分可兑换好礼", 12.5, "#FFFFFF", "normal", "start")
            + text(40, 174, "点右下角的“签到”按钮即可", 12.5, "#FFFFFF", "normal", "start")
            + text(30, 48, "欢迎来到游戏盒子", 24, "#FFFFFF", "bold", "start")
            + text(30, 74, "首页可切换 BT / 折扣 / H5 / 精品 四类游戏", 13, "#FFFFFF", "normal", "start")
            + '<path d="M%g %gv%g" stroke="#FFE27A" stroke-width="2.5" stroke-dasharray="4 4" stroke-linecap="round"/>'
            % (w / 2, h - 100, 30)
            + text(16, h - 112, "中间按钮：签到、任务、客服等常用功能", 13, "#FFFFFF", "bold", "start"))
    return svg(w, h, body)


# The trade notice page: a header and the page of steps and rules, both drawn at the screen's width.
PROCESS_STEPS = [
    ("卖家发布", "选游戏、小号和区服，定价格、写标题，传3-9张截图"),
    ("官方审核", "审核期间小号被冻结；不通过或下架后可重新登录取回"),
    ("买家购买", "买家核对角色信息后付款，角色随小号一同转移"),
    ("交易完成", "卖家收益以金币发放；买家登录游戏选择买到的小号"),
]
PROCESS_RULES = [
    ("卖家须知", ["出售价不低于6元，成交收取5%手续费（最低5元），其余以金币发至您的账号",
                  "标题不少于6个字，描述10到100字；有二级密码必须填写",
                  "小号出售后，该小号在游戏中所有区服的角色一同出售",
                  "交易完成后，不支持找回"]),
    ("买家须知", ["角色信息已通过APP官方审验",
                  "购买后登录游戏，选择“购买到”的小号，按指定区服进入游戏查验角色",
                  "交易仅限小号转移，不存在游戏账号交易或换绑，无需担心角色找回",
                  "购买后不支持退货"]),
]


def process_header(w=375, h=375 * 456 / 1125):
    return svg(w, h, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FF7A2C"/>'
                     '<stop offset="1" stop-color="#FFB44C"/></linearGradient></defs><rect width="%g" height="%g" fill="url(#g)"/>'
                     '<circle cx="%g" cy="30" r="70" fill="#FFFFFF" fill-opacity="0.12"/>'
                     '<circle cx="%g" cy="%g" r="40" fill="#FFFFFF" fill-opacity="0.10"/>%s%s'
               % (w, h, w - 40, w - 110, h - 10,
                  text(24, h - 36, "安全交易 官方担保", 20, "#FFFFFF", "bold", "start"),
                  text(24, h - 14, "小号交易全程由平台审核，四步完成", 12, "#FFFFFF", "normal", "start")))


def process_page(w=375, h=375 * 2243 / 1125):
    body = ['<rect width="%g" height="%g" fill="#F7F7F7"/>' % (w, h),
            '<rect x="12" y="12" width="%g" height="276" rx="10" fill="#FFFFFF"/>' % (w - 24),
            text(w / 2, 40, "交易流程", 17, DARK, "bold")]
    for i, (title, line) in enumerate(PROCESS_STEPS):
        y = 62 + i * 55
        body.append('<circle cx="40" cy="%g" r="13" fill="%s"/>' % (y + 10, ORANGE))
        body.append(text(40, y + 15, str(i + 1), 14, "#FFFFFF", "bold"))
        if i < len(PROCESS_STEPS) - 1:
            body.append('<path d="M40 %gv28" stroke="%s" stroke-width="2" stroke-dasharray="3 3"/>' % (y + 25, ORANGE))
        body.append(text(62, y + 9, title, 15, DARK, "bold", "start"))
        body.append(text(62, y + 29, line, 11.5, "#666666", "normal", "start"))
    y = 300
    for title, items in PROCESS_RULES:
        wrapped = [wrap_cjk(item, 24) for item in items]
        hh = 50 + sum(len(ls) * 18 + 10 for ls in wrapped)
        body.append('<rect x="12" y="%g" width="%g" height="%g" rx="10" fill="#FFFFFF"/>' % (y, w - 24, hh))
        body.append('<rect x="12" y="%g" width="4" height="18" fill="%s"/>' % (y + 15, ORANGE))
        body.append(text(26, y + 30, title, 16, DARK, "bold", "start"))
        iy = y + 60
        for lines in wrapped:
            body.append('<circle cx="32" cy="%g" r="3" fill="%s"/>' % (iy - 4, ORANGE))
            for k, part in enumerate(lines):
                body.append(text(44, iy + k * 18, part, 12.5, "#666666", "normal", "start"))
            iy += len(lines) * 18 + 10
        y += hh + 12
    body.append(text(w / 2, min(h - 16, y + 16), "如有疑问，请在交易页“联系客服”", 12, GREY))
    return svg(w, h, "".join(body))


# The money-saving guide: how the platform's offers add up, one card each, and the close button drawn
# in its last 100 points (the page's own button lies over it).
SAVING_TIPS = [
    ("fire", "玩折扣游戏", ["折扣游戏充值直接打折，", "同样的礼包花更少的钱"]),
    ("dollar_back", "充值后申请返利", ["BT游戏充值达标后，在“自助申请”", "里提交返利，奖励发到角色上"]),
    ("ticket", "用好礼券和代金券", ["首充券、代金券在“我的礼券”里，", "充值时抵扣现金"]),
    ("calendar_tick", "签到和任务攒积分", ["每日签到、新手任务、限时任务", "都送积分，积分可在商城兑换"]),
    ("gift", "领取游戏礼包", ["游戏详情的“福利”页有礼包，", "领取后复制兑换码到游戏里使用"]),
    ("swap", "停运转游有补偿", ["游戏停运后可申请转游福利，", "把充值换成新游戏的补偿"]),
]


def saving_guide(w=375, h=375 * 3372 / 750):
    body = ['<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF7A9C"/>'
            '<stop offset="1" stop-color="#FFB0C4"/></linearGradient></defs>',
            '<rect width="%g" height="%g" fill="#FFF3F6"/><rect width="%g" height="260" fill="url(#g)"/>' % (w, h, w),
            '<circle cx="%g" cy="70" r="90" fill="#FFFFFF" fill-opacity="0.15"/>' % (w - 30),
            text(w / 2, 118, "省钱攻略", 40, "#FFFFFF", "bold"),
            text(w / 2, 160, "六个办法，玩得更省", 16, "#FFFFFF"),
            '<g transform="translate(%g,180) scale(2.2)" fill="none" stroke="#FFFFFF" stroke-width="1.6" '
            'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (w / 2 - 26, GLYPHS["piggy"])]
    y, step = 290, (h - 290 - 130) / len(SAVING_TIPS)
    for i, (glyph, title, lines) in enumerate(SAVING_TIPS):
        body.append('<rect x="16" y="%g" width="%g" height="%g" rx="14" fill="#FFFFFF"/>' % (y, w - 32, step - 18))
        body.append('<rect x="34" y="%g" width="48" height="48" rx="13" fill="#FF6FA0"/>' % (y + 24))
        body.append('<g transform="translate(44,%g) scale(1.17)" fill="none" stroke="#FFFFFF" stroke-width="2" '
                    'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (y + 34, GLYPHS[glyph]))
        body.append(text(98, y + 44, "%d. %s" % (i + 1, title), 18, DARK, "bold", "start"))
        for k, line in enumerate(lines):
            body.append(text(98, y + 76 + k * 22, line, 14, "#666666", "normal", "start"))
        y += step
    body.append('<rect x="%g" y="%g" width="200" height="48" rx="24" fill="#FF6FA0"/>' % (w / 2 - 100, h - 76))
    body.append(text(w / 2, h - 46, "我知道了", 18, "#FFFFFF", "bold"))
    return svg(w, h, "".join(body))


def card_head(w=300, h=60):
    # The coloured head of a pop-up card; the card's title is written over it.
    return svg(w, h, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FF7A2C"/>'
                     '<stop offset="1" stop-color="#FFB44C"/></linearGradient></defs>'
                     '<path d="M0 %g V5 a5 5 0 0 1 5 -5 H%g a5 5 0 0 1 5 5 V%g z" fill="url(#g)"/>'
                     '<circle cx="%g" cy="8" r="26" fill="#FFFFFF" fill-opacity="0.15"/><circle cx="22" cy="%g" r="14" '
                     'fill="#FFFFFF" fill-opacity="0.12"/>' % (h, w - 5, h, w - 24, h - 6))


def gift_head(w=300, h=180):
    # The head of "first charge claimed": a gift box opening, confetti, on a light ground that keeps the
    # red title above it readable.
    confetti = "".join('<rect x="%g" y="%g" width="5" height="9" rx="1" fill="%s" transform="rotate(%d %g %g)"/>'
                       % (x, y, c, a, x, y) for x, y, c, a in
                       [(40, 70, "#FF5A5A", 20), (70, 110, "#FFB400", -30), (230, 75, "#3C8CFF", 35),
                        (260, 118, "#19B47A", -15), (95, 60, "#9B74FF", 50), (205, 55, "#FF7A2C", -40)])
    return svg(w, h, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF6E5"/>'
                     '<stop offset="1" stop-color="#FFD9A8"/></linearGradient></defs>'
                     '<path d="M0 %g V8 a8 8 0 0 1 8 -8 H%g a8 8 0 0 1 8 8 V%g z" fill="url(#g)"/>%s'
                     '<rect x="%g" y="96" width="80" height="60" rx="4" fill="#FF5A3C"/>'
                     '<rect x="%g" y="82" width="92" height="18" rx="3" fill="#FF7A5C" transform="rotate(-8 %g 91)"/>'
                     '<rect x="%g" y="96" width="12" height="60" fill="#FFD36B"/>'
                     '<path d="M%g 84c-8-16-26-16-22-4s22 4 22 4c8-16 26-16 22-4s-22 4-22 4" fill="none" stroke="#FFD36B" stroke-width="5" '
                     'transform="rotate(-8 %g 91)"/>'
               % (h, w - 8, h, confetti, w / 2 - 40, w / 2 - 46, w / 2, w / 2 - 6, w / 2, w / 2))


def vip_head(w=295, h=295 * 461 / 887):
    # The VIP prize pop-up's head: a gold plaque with a crown and the words, half above the card.
    crown = '<path d="M%g %gl10 -22 14 14 14 -26 14 26 14 -14 10 22z" fill="#FFE08A" stroke="#B8862B" stroke-width="2" stroke-linejoin="round"/>' % (w / 2 - 38, 52)
    return svg(w, h, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FBD679"/>'
                     '<stop offset="1" stop-color="#E9A93A"/></linearGradient></defs>'
                     '<path d="M14 %g Q14 40 40 40 H%g Q%g 40 %g %g V%g Q%g %g %g %g H40 Q14 %g 14 %g z" fill="url(#g)"/>%s'
                     '<circle cx="%g" cy="12" r="5" fill="#FFE08A"/>%s%s'
               % (h / 2, w - 40, w - 14, w - 14, h / 2, h - 20, w - 14, h - 6, w - 40, h - 6, h - 6, h - 20,
                  crown, w / 2, text(w / 2, 92, "VIP专属福利", 26, "#7A4A0B", "bold"),
                  text(w / 2, 118, "尊享会员 每月礼包", 13, "#7A4A0B")))


def vip_sparkles(w=375, h=375 * 299 / 1095):
    star = '<path d="M{x} {y0}c.8 4 2.2 5.4 6 6-3.8.6-5.2 2-6 6-.8-4-2.2-5.4-6-6 3.8-.6 5.2-2 6-6z" fill="{c}"/>'
    spots = [(30, 20, "#FFE08A"), (70, 60, "#FFFFFF"), (320, 25, "#FFE08A"), (345, 70, "#FFFFFF"), (110, 12, "#FFD36B"),
             (280, 58, "#FFD36B")]
    body = "".join(star.format(x=x, y0=y, c=c) for x, y, c in spots)
    body += "".join('<circle cx="%g" cy="%g" r="%g" fill="#FFE08A" fill-opacity="0.8"/>' % (x, y, r)
                    for x, y, r in [(50, 85, 2.5), (300, 90, 2), (95, 40, 1.8), (260, 20, 2.2), (355, 45, 1.5)])
    return svg(w, h, body)


def side_rule(w, h, towards, color="#CCCCCC"):
    # A rule beside a title: faint at its outer end, a dot at the end next to the words.
    x1, x2 = (0, w - 3) if towards == "right" else (3, w)
    dot = w - 1.5 if towards == "right" else 1.5
    return svg(w, h, '<defs><linearGradient id="g" x1="%d" y1="0" x2="%d" y2="0"><stop offset="0" stop-color="%s" stop-opacity="0"/>'
                     '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
                     '<rect x="%g" y="%g" width="%g" height="1" fill="url(#g)"/><circle cx="%g" cy="%g" r="1.5" fill="%s"/>'
               % (0 if towards == "right" else 1, 1 if towards == "right" else 0, color, color,
                  x1, h / 2 - 0.5, x2 - x1, dot, h / 2, color))


def perforation(color, w=12, h=90):
    # The tear line between a coupon's amount and its text: notches at both ends, a dashed line.
    return svg(w, h, '<rect width="%g" height="%g" fill="#FFFFFF"/><path d="M%g 8v%g" stroke="%s" stroke-width="1" '
                     'stroke-dasharray="3 3"/><circle cx="%g" cy="0" r="5" fill="#F0F0F0"/><circle cx="%g" cy="%g" r="5" '
                     'fill="#F0F0F0"/>' % (w, h, w / 2, h - 16, color, w / 2, w / 2, h))


def medal_body(kind, level):
    # A medal in a 20 x 22.6 box: grey at level 0, warmer and with more dots as the level rises.
    fill = GREY if level == 0 else hue(kind, 0.35 + 0.1 * min(level, 5), 0.95)
    dots = "".join('<circle cx="%g" cy="17" r="1.2" fill="#FFFFFF"/>' % (10 - 2.5 * (level - 1) / 2 + 2.5 * i)
                   for i in range(level))
    rim = GREY if level == 0 else legible(hue(kind, 0.8, 0.8), 2.2)
    return ('<path d="M10 1L19 5v7c0 5-4 8.5-9 10C5 20.5 1 17 1 12V5z" fill="%s" stroke="%s" stroke-width="1.2"/>'
            '<circle cx="10" cy="10" r="4" fill="#FFFFFF" fill-opacity="0.7"/>%s' % (fill, rim, dots))


def coupon_art(words, line, c1, c2, glyph, side=157):
    # A shop coupon's picture, shown across its grid cell: a ticket of the coupon's kind with its words.
    k = side / 157
    body = ('<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="%g" y2="%g">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            % (157, 157, c1, c2)
            + '<rect width="157" height="157" fill="url(#g)" transform="scale(%g)"/>' % k
            + '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="0.15"/>' % (side * 0.88, side * 0.1, 46 * k)
            + '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="0.1"/>' % (side * 0.08, side * 0.95, 34 * k)
            # The ticket: white, notched at both sides of its tear line.
            + '<g transform="scale(%g)">' % k
            + '<rect x="18" y="46" width="121" height="60" fill="#FFFFFF"/>'
            # The notches at both ends of the tear line show the ground through them.
            + '<circle cx="18" cy="76" r="8" fill="url(#g)"/><circle cx="139" cy="76" r="8" fill="url(#g)"/>'
            + '<path d="M58 50v52" stroke="%s" stroke-width="1.5" stroke-dasharray="3 3"/>' % c2
            + '<g transform="translate(26,64) scale(1)" fill="none" stroke="%s" stroke-width="2.2" '
              'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (c2, GLYPHS[glyph])
            + text(99, 73, words, 15, c2, "bold")
            + text(99, 93, "代金券", 12, "#666666")
            + text(78.5, 32, line, 13, "#FFFFFF", "bold")
            + text(78.5, 134, "积分兑换", 12, "#FFFFFF", "normal", "middle", ' fill-opacity="0.9"')
            + '</g>')
    return svg(side, side, body)


# What lights each medal's five levels: the amount a level asks for.
MEDAL_LEVELS = {
    1: ("hao", "壕气冲天", "累计充值", "元", [100, 500, 2000, 5000, 10000]),
    2: ("qian", "签到达人", "累计签到", "天", [7, 30, 90, 180, 365]),
    3: ("ping", "点评达人", "优质点评", "条", [1, 5, 15, 30, 50]),
    4: ("zhu", "乐于助人", "解答问题", "次", [5, 20, 50, 100, 200]),
}
MEDAL_REWARDS = [50, 100, 200, 500, 1000]


def medal_levels(n, w=335, h=335 * 2061 / 2007):
    # A medal page's explanation: what lights each level of its medal and the points each level pays.
    body = ['<rect x="0.5" y="0.5" width="%g" height="%g" rx="10" fill="#FFFBF3" stroke="#F3DFB8"/>' % (w - 1, h - 1)]
    if n in MEDAL_LEVELS:
        kind, title, verb, unit, amounts = MEDAL_LEVELS[n]
        body.append(text(w / 2, 34, "%s·勋章等级" % title, 17, "#B8761A", "bold"))
        body.append(text(w / 2, 56, "%s越多，勋章等级越高" % verb.replace("累计", ""), 12, GREY))
        body.append('<rect x="16" y="70" width="%g" height="28" rx="4" fill="#FCEBD0"/>' % (w - 32))
        for x, t in ((52, "等级"), (150, "点亮条件"), (268, "奖励积分")):
            body.append(text(x, 89, t, 12, "#8A5A14", "bold"))
        for i, amount in enumerate(amounts):
            y = 98 + i * 42
            if i % 2:
                body.append('<rect x="16" y="%g" width="%g" height="42" fill="#FFF4E3"/>' % (y, w - 32))
            body.append('<g transform="translate(26,%g) scale(1.2)">%s</g>' % (y + 7.5, medal_body(kind, i + 1)))
            body.append(text(66, y + 26, "%d级" % (i + 1), 13, DARK, "bold"))
            body.append(text(150, y + 26, "%s%d%s" % (verb, amount, unit), 13, "#666666"))
            body.append(text(268, y + 26, "+%d" % MEDAL_REWARDS[i], 14, ORANGE, "bold"))
        body.append(text(w / 2, h - 14, "完成成就任务即可点亮，升级后到成就任务领取积分", 11, GREY))
    else:
        body.append(text(w / 2, 34, "四枚勋章", 17, "#B8761A", "bold"))
        for i, (k, (kind, title, verb, unit, amounts)) in enumerate(sorted(MEDAL_LEVELS.items())):
            y = 60 + i * 66
            body.append('<g transform="translate(28,%g) scale(2)">%s</g>' % (y, medal_body(kind, 3)))
            body.append(text(84, y + 20, title, 15, DARK, "bold", "start"))
            body.append(text(84, y + 40, "%s%d%s点亮1级，共5级" % (verb, amounts[0], unit), 12, "#666666", "normal", "start"))
    return svg(w, h, "".join(body))


USER_LEVELS = [("青铜", "#C9875B", 0, "每日签到、做任务领积分"), ("白银", "#9FAAB8", 1000, "积分商城兑换更多礼品"),
               ("黄金", "#F0B429", 5000, "专属客服优先接待"), ("白金", "#6FB7E8", 20000, "每月会员保级福利"),
               ("钻石", "#9B74FF", 50000, "尊享全部特权与限定称号")]
EARN_WAYS = [("calendar_tick", "每日签到", "连续签到积分翻倍"), ("checklist", "每日任务", "每天完成可领积分"),
             ("sprout", "新手任务", "熟悉APP，最多900积分"), ("medal", "成就任务", "点亮勋章领取积分"),
             ("comment_bubble", "发表点评", "优质点评获得积分奖励")]


def upgrade_guide(w=375, h=375 * 2427 / 750):
    # The user levels: what each asks for and gives, and where the points come from.
    body = ['<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6E3DDC"/>'
            '<stop offset="1" stop-color="#9B74FF"/></linearGradient></defs><rect width="%g" height="%g" fill="url(#g)"/>' % (w, h),
            '<circle cx="%g" cy="30" r="80" fill="#FFFFFF" fill-opacity="0.08"/>' % (w - 20),
            text(w / 2, 62, "升级攻略", 30, "#FFFFFF", "bold"),
            text(w / 2, 92, "累计获得的积分越多，等级越高，特权越多", 13, "#FFFFFF", "normal", "middle", ' fill-opacity="0.9"'),
            '<rect x="20" y="118" width="%g" height="30" rx="15" fill="#FADE4B"/>' % (w - 40),
            text(w / 2, 138, "青铜 → 白银 → 黄金 → 白金 → 钻石", 14, "#6E3DDC", "bold")]
    y = 170
    for i, (name, c, points, gift) in enumerate(USER_LEVELS):
        body.append('<rect x="16" y="%g" width="%g" height="112" rx="10" fill="#FFFFFF"/>' % (y, w - 32))
        body.append('<circle cx="62" cy="%g" r="30" fill="%s"/>' % (y + 46, c))
        body.append(text(62, y + 40, "LV%d" % (i + 1), 13, "#FFFFFF", "bold"))
        body.append(text(62, y + 58, name, 13, "#FFFFFF", "bold"))
        body.append(text(108, y + 34, "%s会员" % name, 17, DARK, "bold", "start"))
        need = "注册即得" if points == 0 else "累计获得积分满%d" % points
        body.append('<rect x="108" y="%g" width="%g" height="22" rx="11" fill="%s" fill-opacity="0.18"/>' % (y + 46, 14 * len(need) * 0.93 + 20, c))
        body.append(text(118, y + 62, need, 13, DARK, "normal", "start"))
        body.append(text(108, y + 96, "特权：" + gift, 13, "#666666", "normal", "start"))
        y += 124
    body.append('<rect x="16" y="%g" width="%g" height="%g" rx="10" fill="#FFFFFF"/>' % (y, w - 32, 60 + 56 * len(EARN_WAYS)))
    body.append(text(w / 2, y + 36, "如何快速获得积分", 18, "#6E3DDC", "bold"))
    for i, (glyph, title, line) in enumerate(EARN_WAYS):
        yy = y + 56 + i * 56
        body.append('<rect x="32" y="%g" width="40" height="40" rx="11" fill="%s"/>' % (yy, ORANGE))
        body.append('<g transform="translate(40,%g) scale(1)" fill="none" stroke="#FFFFFF" stroke-width="2" '
                    'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (yy + 8, GLYPHS[glyph]))
        body.append(text(86, yy + 17, title, 15, DARK, "bold", "start"))
        body.append(text(86, yy + 36, line, 12.5, "#666666", "normal", "start"))
    y += 60 + 56 * len(EARN_WAYS) + 24
    body.append(text(w / 2, min(h - 20, y + 10), "积分可在积分商城兑换金币和代金券", 13, "#FFFFFF"))
    return svg(w, h, "".join(body))


def medal_link(w=258, h=40):
    # Behind the medal page's orange link: a white bubble with an orange rim, its point up at the title.
    return svg(w, h, '<path d="M10 6.5H%g l6 -5.5 6 5.5H%g a9 9 0 0 1 9 9V%g a9 9 0 0 1 -9 9H10 a9 9 0 0 1 -9 -9V15.5 '
                     'a9 9 0 0 1 9 -9z" fill="#FFFFFF" stroke="%s" stroke-width="1"/>'
               % (w / 2 - 6, w - 10, h - 10.5, ORANGE))


def popup_close(size=40):
    # A pop-up's close button below its card, on the dimmed screen: a white disc, so it never reads as
    # part of what lies under the dim layer (the tab bar's centre button).
    c = size / 2
    return svg(size, size, '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF"/>'
                           '<circle cx="%g" cy="%g" r="%g" fill="none" stroke="#000000" stroke-opacity="0.12"/>'
                           '<path d="M%g %gL%g %gM%g %gL%g %g" stroke="#666666" stroke-width="2.4" stroke-linecap="round"/>'
               % (c, c, c - 2, c, c, c - 2, c - 6, c - 6, c + 6, c + 6, c + 6, c - 6, c - 6, c + 6))


def write_tip():
    # The one-time tip over the detail screens' bottom bar, drawn at its button's size: a bubble whose
    # point stands over the write button (its middle 139.5 from the tip's left edge), with the write
    # button's pen and the invitation to comment.
    w, h, body, x = 169, 40, 32, 139.5
    bubble = ('<path d="M6 0H%g a6 6 0 0 1 6 6V%g a6 6 0 0 1 -6 6H%gL%g %gL%g %gH6a6 6 0 0 1 -6 -6V6a6 6 0 0 1 6 -6z" '
              'fill="%s"/>' % (w - 6, body - 6, x + 7, x, h, x - 7, body, ORANGE))
    pen = ('<g transform="translate(10,9) scale(0.583)" fill="none" stroke="#FFFFFF" stroke-width="2.4" '
           'stroke-linecap="round" stroke-linejoin="round">%s</g>' % GLYPHS["pen"])
    return svg(w, h, bubble + pen + text(28, 20.7, "点这里，写下你的点评", 13, "#FFFFFF", "bold", "start"))


LABELLED = {
    "zrv_user_all": lambda: coupon_art("全场通用", "全场游戏通用", "#FFB44C", "#FF7A2C", "ticket"),
    "zrv_user_allzk": lambda: coupon_art("折扣游戏", "折扣游戏通用", "#7BB6FF", "#3C8CFF", "percent"),
    "zrv_user_allh5": lambda: coupon_art("H5游戏", "H5游戏通用", "#5FD6A4", "#19B47A", "h5"),
    "zrv_user_level1": lambda: medal_levels(1), "zrv_user_level2": lambda: medal_levels(2),
    "zrv_user_level3": lambda: medal_levels(3), "zrv_user_level4": lambda: medal_levels(4),
    "zrv_user_level5": lambda: medal_levels(5),
    "zrv_user_upgrade": upgrade_guide,
    "zrv_user_rect": medal_link,
    "zrv_vip_close": popup_close,
    # The level badge carries the level's name in orange; a ranking row's badge its place in white.
    "zrv_user_vbg": lambda: svg(65, 22, '<rect x="0.5" y="0.5" width="64" height="21" rx="10.5" fill="#FFF6E8" stroke="%s"/>' % ORANGE),
    "zrv_user_levelBg": lambda: pill(54, 20, "", "#FF8A3C", "#F25C1C"),
    # The level's mark: on the badge and on the task centre's header, so orange with a white rim.
    "zrv_user_v": lambda: svg(22, 22, '<g transform="scale(%g)" fill="none" stroke-linecap="round" stroke-linejoin="round">'
                              '<g stroke="#FFFFFF" stroke-width="4.4">%s</g><g stroke="%s" stroke-width="2">%s</g></g>'
                              % (22 / 24, GLYPHS["vip"], ORANGE, GLYPHS["vip"])),
    "zrv_tra_process1": process_header,
    "zrv_tra_process": process_page,
    "bt_home_yd": guide_overlay,
    "zrv_ser_vipbtn1": lambda: pill(75, 30, "升级", "#F7D774", "#E8B63A", "#73600B", 14),
    "zrv_ser_vipbtn": lambda: pill(75, 30, "联系", "#F7D774", "#E8B63A", "#73600B", 14),
    "zrv_vip_btn": lambda: pill(180, 45, "立即领取", "#FFC04D", "#FF7A2C", "#FFFFFF", 18),
    "zrv_home_btnbg": lambda: pill(75, 25, ""),
    "zrv_tra_btnbg": lambda: pill(150, 40, ""),
    "zrv_task_btnbg": lambda: svg(60, 25, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFB44C"/>'
                                  '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="60" height="25" rx="12.5" fill="url(#g)"/>'
                                  '<g transform="translate(7,5.5) scale(0.58)" fill="none" stroke="#FFFFFF" stroke-width="2.4" '
                                  'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (ORANGE, GLYPHS["trophy"])),
    "zrv_home_sign": lambda: sign_button(80, "签到", True),
    "zrv_home_writeTip": write_tip,
    "zrv_task_sign": lambda: sign_button(70, "签到", True),
    "zrv_task_sign1": lambda: sign_button(70, "已签到", False),
    "zrv_task_yq": lambda: stamp("已签", ORANGE, 40, 40, 18),
    "bt_mob_tip2": lambda: stamp("已使用", "#B0B0B0"),
    "bt_mob_tip3": lambda: stamp("已过期", "#C98C8C"),
    "bt_mob_tip7": lambda: corner_badge("可使用", "#FF8F19"),
    "bt_mob_tip8": lambda: corner_badge("不可用", legible("#C8C8C8")),
    "zrv_home_new": lambda: tag(25, 15, "新", "#FF4D4F", size=10, radius=4),
    "bt_msg_new": lambda: tag(20, 10, "NEW", "#FF4D4F", size=7, radius=5),
    "zrv_mob_unrecovery": lambda: tag(80, 19, "不可回收", "#E5E5E5", "#999999", 11),
    "bt_mine_tip": lambda: tip_tag(99, 20, "#936FE4"),
    "zrv_h5_tip": lambda: tip_tag(99, 20, ORANGE),
    "AlbumAddBtn": album_add,
    "zrv_ser_line1": score_divider,
    "zrv_ser_tra": lambda: svg(6, 6, '<path d="M3 0.5L6 6H0z" fill="%s"/>' % ORANGE),
    "zrv_user_tra": header_wave,
    "zrv_home_dt": lambda: shortcut_card("游戏大厅", "hall", "#3C8CFF"),
    "zrv_home_kfb": lambda: shortcut_card("开服表", "calendar", "#9B74FF"),
    "zrv_home_phb": lambda: shortcut_card("排行榜", "podium", ORANGE),
    "bt_home_guide1": saving_guide,
    # The task centre header's corner pictures: coins for the points, a gift for what they buy.
    "zrv_task_mImg1": lambda: svg(122, 68, "".join('<ellipse cx="%g" cy="%g" rx="16" ry="6" fill="#FFD36B" stroke="#E0A22B" stroke-width="1.5"/>'
                                                   % (x, y) for x, y in [(30, 58), (30, 50), (30, 42), (62, 58), (62, 50), (46, 34)])
                                  + '<circle cx="92" cy="40" r="18" fill="#FFD36B" stroke="#E0A22B" stroke-width="2"/>'
                                  + text(92, 46, "¥", 18, "#B8761A", "bold")),
    "zrv_task_mImg2": lambda: svg(100, 63, '<rect x="28" y="26" width="44" height="34" rx="3" fill="#FF6A4D"/>'
                                  '<rect x="24" y="18" width="52" height="11" rx="2" fill="#FF866D"/>'
                                  '<rect x="46" y="18" width="8" height="42" fill="#FFD36B"/>'
                                  '<path d="M50 18c-5-10-16-10-14-3s14 3 14 3c5-10 16-10 14-3s-14 3-14 3" fill="none" stroke="#FFD36B" stroke-width="3"/>'
                                  '<circle cx="15" cy="20" r="2.5" fill="#FFFFFF" fill-opacity="0.8"/><circle cx="86" cy="12" r="2" fill="#FFFFFF"/>'),
    "zrv_ser_vipbg": lambda: svg(375, 70, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFF3D6"/>'
                                 '<stop offset="1" stop-color="#F9DE9E"/></linearGradient></defs><path d="M0 0H375V60a10 10 0 0 1-10 10H10'
                                 'a10 10 0 0 1-10-10z" fill="url(#g)"/><circle cx="330" cy="8" r="40" fill="#FFFFFF" fill-opacity="0.25"/>'),
    "zrv_cen_tool": lambda: svg(93, 100, '<rect x="24" y="6" width="45" height="84" rx="8" fill="#FFFFFF" stroke="%s" stroke-width="3"/>'
                                '<path d="M40 82h13" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                                '<g transform="translate(30.5,26) scale(1.33)" fill="none" stroke="%s" stroke-width="2" '
                                'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (ORANGE, ORANGE, ORANGE, GLYPHS["fix_shield"])),
    "zrv_task_finish": lambda: svg(60, 30, '<rect x="0.5" y="2.5" width="59" height="25" rx="12.5" fill="#FFFFFF" stroke="#CCCCCC"/>'
                                   + text(30, 19.5, "已完成", 12, GREY, "bold")),
    "zrv_h5_left": lambda: side_rule(30, 6, "right"),
    "zrv_h5_right": lambda: side_rule(30, 6, "left"),
    "zrv_user_leftLine": lambda: side_rule(57, 10, "right", "#E8C48A"),
    "zrv_user_rightLine": lambda: side_rule(57, 10, "left", "#E8C48A"),
    "zrv_wd_line1": lambda: svg(355, 10, '<rect x="0" y="9" width="355" height="1" fill="#EEEEEE"/>'),
    "zrv_wd_line2": lambda: svg(355, 10, '<rect x="0" y="0" width="355" height="1" fill="#EEEEEE"/>'),
    "bt_cen_line": lambda: svg(335, 30, '<rect x="0.5" y="0.5" width="334" height="29" rx="15" fill="#FFF7EC" stroke="#FFE2BC"/>'),
    "bt_invite_line": lambda: svg(375, 20, '<path d="M15 10H360" stroke="#E5E5E5" stroke-width="1" stroke-dasharray="4 3"/>'),
    "zrv_rebate_line": lambda: svg(4, 15, '<rect width="4" height="15" rx="2" fill="%s"/>' % ORANGE),
    "bt_mob_line1": lambda: perforation("#CCCCCC"),
    "bt_mob_line3": lambda: perforation("#FF8F19"),
    "zrv_vip_head": vip_head,
    "zrv_vip_zs": vip_sparkles,
    "zrv_user_tra1": lambda: svg(16, 16, '<path d="M11.5 2L3 8l8.5 6" fill="#FFF6ED" stroke="#FF8F19" stroke-linejoin="round"/>'
                                 '<rect x="11" y="1" width="5" height="14" fill="#FFF6ED"/>'),
    "zrv_user_tra2": lambda: svg(16, 16, '<path d="M4.5 2L13 8l-8.5 6" fill="#FFF6ED" stroke="#FF8F19" stroke-linejoin="round"/>'
                                 '<rect x="0" y="1" width="5" height="14" fill="#FFF6ED"/>'),
    "bt_mob_nav1": card_head,
    "bt_mob_nav2": gift_head,
    "zrv_wd_tra": lambda: svg(14, 23, '<path d="M1 11.5L14 4v15z" fill="#F2F2F2"/>'),
    # A server operation's name that the sources spell like a picture's: never shown.
    "bt_index_page_v3": lambda: svg(1, 1, ""),
}


def draw(name):
    low = name.lower()
    white = "white" in low
    # A tip bubble's pointer: a filled triangle of the bubble's own ground, towards the tapped row.
    if name in ("bt_bubble_up", "bt_bubble_down"):
        pts = "0,5 5,0 10,5" if name.endswith("up") else "0,0 5,5 10,0"
        return svg(10, 5, '<polygon points="%s" fill="#FFE6BC"/>' % pts)
    if name in BANNERS:
        return banner(name)
    if name == "zrv_rebate_des":
        return lesson()
    if name in RULES:
        return rules(name)
    if name in LABELLED:
        return LABELLED[name]()
    if name in MEANINGS:
        g, color, style = MEANINGS[name]
        return tile(GLYPHS[g], color) if style == "tile" else icon(GLYPHS[g], color, 22)
    if name == "zrv_rebate_btnbg":
        return svg(118, 80, '<rect x="0.5" y="0.5" width="117" height="79" rx="8" fill="#FFFFFF" stroke="#EEEEEE"/>')
    shortcut = {"zrv_rebate_btn1": "help", "zrv_rebate_btn2": "list", "zrv_rebate_btn3": "msg"}.get(name)
    if shortcut:
        return svg(70, 49, '<rect x="12" y="2" width="46" height="45" rx="12" fill="%s" fill-opacity="0.15"/>'
                   '<g transform="translate(23,13) scale(1)" fill="none" stroke="%s" stroke-width="2" '
                   'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (ORANGE, ORANGE, GLYPHS[shortcut]))
    # Full-screen guide pages.
    if re.match(r"bt_yd_\d", name):
        n = int(name[-1])
        return svg(375, 812, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                   '<stop offset="1" stop-color="#FFFFFF"/></linearGradient></defs><rect width="375" height="812" fill="url(#g)"/>'
                   '<circle cx="187.5" cy="330" r="110" fill="#FFFFFF" fill-opacity="0.5"/>'
                   '<circle cx="187.5" cy="330" r="60" fill="%s"/>' % (hue(name, 0.5), ORANGE)
                   + "".join('<circle cx="%g" cy="700" r="5" fill="%s"/>' % (157.5 + 20 * i, ORANGE if i + 1 == n else GREY)
                             for i in range(4)))
    # Tab bar and its raised centre button.
    tabs = {"home": "home", "trade": "trade", "msg": "coin", "mine": "user"}
    base = name.replace("_color", "")
    if base in tabs:
        return icon(GLYPHS[tabs[base]], ORANGE if name.endswith("_color") else GREY, 25)
    if name == "center":
        return svg(65, 65, '<circle cx="32.5" cy="32.5" r="31" fill="%s"/><circle cx="32.5" cy="32.5" r="31" fill="none" '
                   'stroke="#FFFFFF" stroke-width="3"/><path d="M32.5 20v25M20 32.5h25" stroke="#FFFFFF" stroke-width="4" '
                   'stroke-linecap="round"/>' % ORANGE)
    # Medals by level: grey at 0, warmer and with more dots as the level rises.
    m = re.match(r"(hao|qian|ping|zhu)_(\d+)$", name)
    if m:
        return svg(20, 22.6, medal_body(m.group(1), int(m.group(2))))
    # Placeholders while a picture loads.
    if "place_head" in low or low in ("bt_head", "upload_user_icon", "zrv_mine_stylehead"):
        return svg(60, 60, '<circle cx="30" cy="30" r="30" fill="#E5E5E5"/><circle cx="30" cy="24" r="10" fill="#FFFFFF"/>'
                   '<path d="M12 50c3-10 11-13 18-13s15 3 18 13" fill="#FFFFFF"/>')
    if "place_horizon" in low or "place_vertical" in low:
        w, h = (335, 150) if "horizon" in low else (110, 150)
        return svg(w, h, '<rect width="%g" height="%g" fill="#EEEEEE"/><g transform="translate(%g,%g)" fill="#D6D6D6">'
                   '<path d="M-24 14l14-16 10 11 6-6 18 11z"/><circle cx="10" cy="-12" r="5"/></g>' % (w, h, w / 2, h / 2))
    # The picture of a load that failed (a tap on it asks again): a cloud with a retry arrow, and the words.
    if name == "bt_none5":
        return svg(375, 135.5, '<g transform="translate(127,0) scale(0.68)"><ellipse cx="90" cy="122" rx="70" ry="10" fill="#F2F2F2"/>'
                   '<path d="M52 100a24 24 0 0 1 4-47.5a34 34 0 0 1 64-4a26 26 0 0 1 8 51.5z" fill="#F7F7F7" stroke="#DDDDDD" '
                   'stroke-width="2" stroke-linejoin="round"/><g fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
                   'stroke-linejoin="round"><path d="M106 72a16 16 0 1 1-5-11.5"/><path d="M103 50v11h-11"/></g></g>%s'
                   % (ORANGE, text(187.5, 122, "加载失败，点击重试", 13, GREY)))
    # Empty-state pictures.
    if re.search(r"none|notracks|_not$", low):
        # Shown across the screen's width at 750 x 271: an empty box in the middle, and the words.
        return svg(375, 135.5, '<g transform="translate(127,0) scale(0.68)"><ellipse cx="90" cy="122" rx="70" ry="10" fill="#F2F2F2"/>'
                   '<path d="M45 55l45-22 45 22v50l-45 20-45-20z" fill="#F7F7F7" stroke="#DDDDDD" stroke-width="2"/>'
                   '<path d="M45 55l45 20 45-20M90 75v50" fill="none" stroke="#DDDDDD" stroke-width="2"/>'
                   '<circle cx="%g" cy="30" r="6" fill="%s" fill-opacity="0.6"/></g>%s'
                   % (60 + int(hue(name)[1:3], 16) % 60, ORANGE, text(187.5, 122, "这里空空如也~", 13, GREY)))
    # The orange bar picture behind some confirm buttons.
    if name == "nav":
        return svg(375, 64, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFB44C"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="375" height="64" fill="url(#g)"/>'
                   % ORANGE)
    # Button backgrounds.
    if re.search(r"btnbg|btn\d*$|vipbtn|_btn$", low):
        return svg(120, 36, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFB44C"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="120" height="36" rx="18" fill="url(#g)"/>'
                   % ORANGE)
    # Lines and separators.
    if re.search(r"line\d*$|leftline|rightline|_xian$", low) and "online" not in low and "task_xian" not in low:
        return svg(60, 2, '<rect width="60" height="2" rx="1" fill="%s"/>' % (ORANGE if "yellow" in low else "#E0E0E0"))
    # Rank medals 1-3.
    m = re.match(r"bt_rank_(\d)$", name)
    if m:
        color = legible({"1": "#F5C242", "2": "#C0C6CF", "3": "#D9955B"}[m.group(1)])
        return svg(28, 32, '<path d="M8 0h4l2 8 2-8h4l-4 14H12z" fill="#E25B45"/><circle cx="14" cy="21" r="10" fill="%s"/>'
                   '<circle cx="14" cy="21" r="6" fill="none" stroke="#FFFFFF" stroke-width="1.5"/>' % color)
    # Backgrounds and banners.
    if re.search(r"bg|rankbg|vbg|levelbg|_bg\d*$|upbg|downbg|kuang|rect|level\d", low):
        w, h = (375, 160)
        if "vbg" in low or "levelbg" in low:
            w, h = 40, 14
        elif "kuang" in low or "rect" in low:
            w, h = 100, 60
        elif re.search(r"level\d", low):
            w, h = 335, 344
        c = hue(name, 0.45, 0.98)
        return svg(w, h, '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="%s"/>'
                   '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="%g" height="%g" rx="%g" fill="url(#g)"/>'
                   '<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" fill-opacity="0.18"/>'
                   % (c, ORANGE, w, h, min(w, h) * 0.08, w * 0.85, h * 0.2, min(w, h) * 0.45))
    if re.search(r"logo", low):
        return svg(80, 80, '<rect width="80" height="80" rx="18" fill="%s"/><path d="M31 24l26 16-26 16z" fill="#FFFFFF"/>'
                   % ORANGE)
    if re.search(r"_wx$", low):
        return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="#2DC100"/><ellipse cx="10" cy="11" rx="6" ry="5" fill="#FFFFFF"/>')
    if re.search(r"_zfb$", low):
        return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="#1677FF"/><path d="M7 9h10M12 6v6M8 16c4 0 7-2 8-5" '
                   'stroke="#FFFFFF" stroke-width="2" fill="none"/>')
    if re.search(r"_qq$", low):
        return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="#12B7F5"/><ellipse cx="12" cy="12" rx="5" ry="6" fill="#FFFFFF"/>')
    if re.search(r"(^|_)back", low) or low.endswith("_left") or "tral" in low:
        return chevron(24, 24, "#FFFFFF" if white else DARK, "left")
    if re.search(r"arr_up|_sj$", low):
        return chevron(16, 16, GREY, "up")
    if re.search(r"right|arr|trar|giftarr|_more$", low) and "search" not in low:
        return chevron(16, 16, "#FFFFFF" if white else (ORANGE if "yellow" in low else GREY), "right")
    if re.search(r"untick|unrecovery", low):
        return svg(18, 18, '<circle cx="9" cy="9" r="8" fill="none" stroke="%s" stroke-width="1.5"/>' % legible("#CCCCCC"))
    if re.search(r"tick|check", low):
        on = not re.search(r"tick1$|check$", low) or "login_tick2" in low
        fill = ORANGE if on else legible("#CCCCCC")
        return svg(18, 18, '<circle cx="9" cy="9" r="9" fill="%s"/><path d="M4.5 9.5l3 3 6-6.5" stroke="#FFFFFF" '
                   'stroke-width="1.8" fill="none" stroke-linecap="round"/>' % fill)
    g = glyph_for(low)
    color = "#FFFFFF" if white else (ORANGE if re.search(r"color|gold|vip|crown", low) else legible(hue(name, 0.6, 0.85)))
    if g in ("close",) and ("gray" in low or "closeb" in low):
        color = GREY
    return icon(GLYPHS[g], color, 22)


def main():
    names_file = os.path.join(RES, "assets.txt")
    names = [l.strip() for l in open(names_file) if l.strip() and not l.startswith("#")]
    for name in names:
        with open(os.path.join(RES, name + ".svg"), "w") as f:
            f.write(shown(name, draw(name)))
    print("wrote %d pictures to %s" % (len(names), os.path.normpath(RES)), file=sys.stderr)


if __name__ == "__main__":
    main()
