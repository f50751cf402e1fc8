#!/usr/bin/env python3
"""Emits the reference scene in three equivalent forms: our layout markup, SVG, HTML.
A header bar with a gradient, a sidebar of labels, and a grid of rounded cards with drop
shadows, a title, two lines of text and a button. Usage: reference_scene.py FORM [ROWS] [COLS]."""
import sys

form = sys.argv[1]
rows = int(sys.argv[2]) if len(sys.argv) > 2 else 3
cols = int(sys.argv[3]) if len(sys.argv) > 3 else 4
W, H = 1200, 800
CW, CH, GAP = 220, 160, 20
items = [f"Menu item {i + 1}" for i in range(10)]

def markup():
    out = [f'<Window size="{W},{H}">',
           '<Font id="1" name="Arial" size="14"/>', '<Font id="2" name="Arial" size="18" bold="true"/>',
           '<Font id="3" name="Arial" size="12"/>',
           '<VerticalLayout bkcolor="#FFF3F4F6">',
           '<HorizontalLayout height="56" gradient="hor" bkcolor="#FF1F2937" bkcolor2="#FF4B5563">',
           '<Label text="Dashboard" font="2" textcolor="#FFFFFFFF" padding="16,0,0,0" width="300"/></HorizontalLayout>',
           '<HorizontalLayout>',
           '<VerticalLayout width="220" bkcolor="#FFFFFFFF" inset="12,12,12,12" childpadding="4">']
    out += [f'<Label text="{t}" height="32" font="1" textcolor="#FF374151" textpadding="8,0,0,0"/>' for t in items]
    out += ['</VerticalLayout>', f'<VerticalLayout inset="{GAP},{GAP},{GAP},{GAP}" childpadding="{GAP}">']
    for r in range(rows):
        out.append(f'<HorizontalLayout height="{CH}" childpadding="{GAP}">')
        for c in range(cols):
            n = r * cols + c + 1
            out.append(f'<VerticalLayoutEx width="{CW}" height="{CH}" roundcorner="8" bkcolor="#FFFFFFFF" '
                       'shadowbkcolor="#40000000" shadowblursize="8" shadowoffset="0,2" inset="16,12,16,12" childpadding="6">'
                       f'<Label text="Card {n}" font="2" textcolor="#FF111827" height="24"/>'
                       f'<Label text="Revenue {n * 1234} this month" font="3" textcolor="#FF6B7280" height="18"/>'
                       f'<Label text="Up {n % 9 + 1}% from last week" font="3" textcolor="#FF10B981" height="18"/>'
                       '<Control/>'
                       '<HorizontalLayoutEx height="30" width="90" roundcorner="6" bkcolor="#FF2563EB">'
                       '<Label text="Open" font="1" textcolor="#FFFFFFFF" align="center"/></HorizontalLayoutEx>'
                       '</VerticalLayoutEx>')
        out.append('</HorizontalLayout>')
    out += ['</VerticalLayout>', '</HorizontalLayout>', '</VerticalLayout>', '</Window>']
    return "\n".join(out)

def svg():
    o = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
         '<defs><linearGradient id="hdr"><stop offset="0" stop-color="#1F2937"/><stop offset="1" stop-color="#4B5563"/></linearGradient>',
         '<filter id="sh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" stdDeviation="5"/><feOffset dy="2"/><feComponentTransfer><feFuncA type="linear" slope="0.25"/></feComponentTransfer><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>',
         f'<rect width="{W}" height="{H}" fill="#F3F4F6"/>',
         f'<rect width="{W}" height="56" fill="url(#hdr)"/>',
         '<text x="16" y="34" font-family="Arial" font-size="18" font-weight="bold" fill="#fff">Dashboard</text>',
         f'<rect y="56" width="220" height="{H - 56}" fill="#fff"/>']
    for i, t in enumerate(items):
        o.append(f'<text x="20" y="{56 + 12 + i * 36 + 21}" font-family="Arial" font-size="14" fill="#374151">{t}</text>')
    for r in range(rows):
        for c in range(cols):
            n = r * cols + c + 1
            x, y = 220 + GAP + c * (CW + GAP), 56 + GAP + r * (CH + GAP)
            o += [f'<rect x="{x}" y="{y}" width="{CW}" height="{CH}" rx="8" fill="#fff" filter="url(#sh)"/>',
                  f'<text x="{x + 16}" y="{y + 30}" font-family="Arial" font-size="18" font-weight="bold" fill="#111827">Card {n}</text>',
                  f'<text x="{x + 16}" y="{y + 56}" font-family="Arial" font-size="12" fill="#6B7280">Revenue {n * 1234} this month</text>',
                  f'<text x="{x + 16}" y="{y + 80}" font-family="Arial" font-size="12" fill="#10B981">Up {n % 9 + 1}% from last week</text>',
                  f'<rect x="{x + 16}" y="{y + CH - 42}" width="90" height="30" rx="6" fill="#2563EB"/>',
                  f'<text x="{x + 61}" y="{y + CH - 22}" text-anchor="middle" font-family="Arial" font-size="14" fill="#fff">Open</text>']
    o.append('</svg>')
    return "\n".join(o)

def html():
    cards = []
    for r in range(rows):
        for c in range(cols):
            n = r * cols + c + 1
            cards.append(f'<div class="card"><b>Card {n}</b><p class="m">Revenue {n * 1234} this month</p>'
                         f'<p class="g">Up {n % 9 + 1}% from last week</p><div class="btn">Open</div></div>')
    side = "".join(f'<div class="it">{t}</div>' for t in items)
    return f"""<!doctype html><html><head><meta charset="utf-8"><style>
body{{margin:0;width:{W}px;height:{H}px;background:#F3F4F6;font-family:Arial;overflow:hidden}}
.hdr{{height:56px;background:linear-gradient(90deg,#1F2937,#4B5563);color:#fff;font:bold 18px Arial;line-height:56px;padding-left:16px}}
.side{{position:absolute;top:56px;left:0;width:196px;height:{H - 80}px;background:#fff;padding:12px}}
.it{{height:32px;line-height:32px;font-size:14px;color:#374151;padding-left:8px;margin-bottom:4px}}
.grid{{position:absolute;top:{56 + GAP}px;left:{220 + GAP}px;display:grid;grid-template-columns:repeat({cols},{CW}px);gap:{GAP}px}}
.card{{width:{CW - 32}px;height:{CH - 24}px;padding:12px 16px;background:#fff;border-radius:8px;box-shadow:0 2px 10px rgba(0,0,0,.25);position:relative}}
.card b{{font-size:18px;color:#111827}} .m{{font-size:12px;color:#6B7280;margin:8px 0}} .g{{font-size:12px;color:#10B981;margin:0}}
.btn{{position:absolute;left:16px;bottom:12px;width:90px;height:30px;border-radius:6px;background:#2563EB;color:#fff;font-size:14px;text-align:center;line-height:30px}}
</style></head><body><div class="hdr">Dashboard</div><div class="side">{side}</div><div class="grid">{''.join(cards)}</div></body></html>"""

print({"markup": markup, "svg": svg, "html": html}[form]())
