#!/usr/bin/env python3
"""Draws the app package's pictures as small SVG files in resources/ (our own artwork, no files from
anywhere else). Each name gets a shape chosen by the words in it; run again after adding names to
resources/assets.txt, and commit the SVGs."""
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
    "zrv_home_sign": (80, 80),
    "zrv_task_mImg1": (122, 68),
    "zrv_task_mImg2": (100, 63),
}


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
    return svg(size, size, '<g transform="scale(%g)" fill="none" stroke="%s" stroke-width="2" '
                           'stroke-linecap="round" stroke-linejoin="round">%s</g>' % (size / 24, color, body))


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
}

# First matching word wins: (pattern, glyph).
WORDS = [
    (r"server|kfb$", "clock"), (r"phb|rank", "crown"), (r"_gl$|gonglv", "list"), (r"_dt$|msgblack", "msg"),
    (r"close|cha$", "close"), (r"search", "search"), (r"untick|unrecovery", None), (r"tick|check|finish|right$", "tick"),
    (r"eye_open", "eye"), (r"eye", "eye_closed"), (r"lock|psd", "lock"), (r"phone|_mob$", "phone"),
    (r"share", "share"), (r"down", "down"), (r"gift", "gift"), (r"msg|comment|word|wen|ques", "msg"),
    (r"zan", "heart"), (r"star|flower|hao$", "star"), (r"gold|jb|coin|kfb|wallet|price", "coin"),
    (r"jf|point|integral", "coin"), (r"clock|wait|time|limit|xian", "clock"), (r"pen|write", "pen"),
    (r"help|des|rule|tip|lesson", "help"), (r"service|kf|human|ser_", "service"), (r"set|fix|tool", "set"),
    (r"detail|all|list|more|process", "list"), (r"add|new", "plus"), (r"delete", "delete"),
    (r"crown|vip|zs", "crown"), (r"link", "link"), (r"mail", "mail"), (r"hot|fire", "fire"),
    (r"game|h5|play", "game"), (r"user|head|mine|ds|hd", "user"),
]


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


def draw(name):
    low = name.lower()
    white = "white" in low
    if name in BANNERS:
        return banner(name)
    if name == "zrv_rebate_des":
        return lesson()
    if name in RULES:
        return rules(name)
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
        level = int(m.group(2))
        fill = GREY if level == 0 else hue(m.group(1), 0.35 + 0.1 * min(level, 5), 0.95)
        dots = "".join('<circle cx="%g" cy="17" r="1.2" fill="#FFFFFF"/>' % (10 - 2.5 * (level - 1) / 2 + 2.5 * i)
                       for i in range(level))
        return svg(20, 22.6, '<path d="M10 1L19 5v7c0 5-4 8.5-9 10C5 20.5 1 17 1 12V5z" fill="%s"/>'
                   '<circle cx="10" cy="10" r="4" fill="#FFFFFF" fill-opacity="0.7"/>%s' % (fill, dots))
    # Placeholders while a picture loads.
    if "place_head" in low or low in ("bt_head", "upload_user_icon", "zrv_mine_stylehead"):
        return svg(60, 60, '<circle cx="30" cy="30" r="30" fill="#E5E5E5"/><circle cx="30" cy="24" r="10" fill="#FFFFFF"/>'
                   '<path d="M12 50c3-10 11-13 18-13s15 3 18 13" fill="#FFFFFF"/>')
    if "place_horizon" in low or "place_vertical" in low:
        w, h = (335, 150) if "horizon" in low else (110, 150)
        return svg(w, h, '<rect width="%g" height="%g" fill="#EEEEEE"/><g transform="translate(%g,%g)" fill="#D6D6D6">'
                   '<path d="M-24 14l14-16 10 11 6-6 18 11z"/><circle cx="10" cy="-12" r="5"/></g>' % (w, h, w / 2, h / 2))
    # Empty-state pictures.
    if re.search(r"none|notracks|_not$", low):
        return svg(180, 140, '<ellipse cx="90" cy="122" rx="70" ry="10" fill="#F2F2F2"/>'
                   '<path d="M45 55l45-22 45 22v50l-45 20-45-20z" fill="#F7F7F7" stroke="#DDDDDD" stroke-width="2"/>'
                   '<path d="M45 55l45 20 45-20M90 75v50" fill="none" stroke="#DDDDDD" stroke-width="2"/>'
                   '<circle cx="%g" cy="30" r="6" fill="%s" fill-opacity="0.6"/>' % (60 + int(hue(name)[1:3], 16) % 60, ORANGE))
    # The upgrade guide: one tall page (750 x 2427) of the five levels, each a badge and its steps.
    if name == "zrv_user_upgrade":
        colors = ["#C9875B", "#9FAAB8", "#F0B429", "#6FB7E8", "#9B74FF"]
        body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6E3DDC"/>'
                '<stop offset="1" stop-color="#9B74FF"/></linearGradient></defs><rect width="750" height="2427" fill="url(#g)"/>'
                '<rect x="60" y="60" width="630" height="220" rx="24" fill="#FFFFFF" fill-opacity="0.15"/>'
                '<rect x="110" y="120" width="530" height="30" rx="15" fill="#FADE4B"/>'
                '<rect x="180" y="180" width="390" height="24" rx="12" fill="#FFFFFF" fill-opacity="0.6"/>')
        for i, c in enumerate(colors):
            y = 340 + i * 410
            body += ('<rect x="40" y="%d" width="670" height="370" rx="20" fill="#FFFFFF"/>' % y +
                     '<circle cx="140" cy="%d" r="60" fill="%s"/>' % (y + 100, c) +
                     '<path d="M110 %d l30 -40 l30 40 l-30 30z" fill="#FFFFFF"/>' % (y + 100) +
                     '<rect x="230" y="%d" width="%d" height="28" rx="14" fill="%s"/>' % (y + 70, 180 + 40 * i, c))
            for k in range(3):
                body += '<rect x="90" y="%d" width="%d" height="18" rx="9" fill="#EEEEEE"/>' % (y + 200 + 45 * k, 560 - 80 * k)
        return svg(750, 2427, body)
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
        color = {"1": "#F5C242", "2": "#C0C6CF", "3": "#D9955B"}[m.group(1)]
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
        return svg(18, 18, '<circle cx="9" cy="9" r="8" fill="none" stroke="#CCCCCC" stroke-width="1.5"/>')
    if re.search(r"tick|check", low):
        on = not re.search(r"tick1$|check$", low) or "login_tick2" in low
        fill = ORANGE if on else "#CCCCCC"
        return svg(18, 18, '<circle cx="9" cy="9" r="9" fill="%s"/><path d="M4.5 9.5l3 3 6-6.5" stroke="#FFFFFF" '
                   'stroke-width="1.8" fill="none" stroke-linecap="round"/>' % fill)
    g = glyph_for(low)
    color = "#FFFFFF" if white else (ORANGE if re.search(r"color|gold|vip|crown", low) else hue(name, 0.6, 0.85))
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
