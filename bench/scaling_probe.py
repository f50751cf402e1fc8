#!/usr/bin/env python3
"""Looks for inputs whose cost grows faster than their size (run by hand, like bench/compare).

For every element class it builds families of documents that grow in one dimension at a time
(nesting depth, sibling count, selected siblings in one group, text in a narrow word-breaking
box, attribute count, image and include counts), renders each family at N, 2N and 4N as a whole
process, and prints the growth of time and of peak memory per doubling, net of what an empty
document costs (from 2N to 4N; nets below 50 ms or 4 MiB are too small to tell and count as
that). A family whose time grows by more than about 2.5 times per doubling, and that takes more
than 0.3 s beyond an empty document at 4N, is a finding.

    bench/scaling_probe.py [PATH-TO-layout-render [FAMILY-SUBSTRING …]]
"""
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

CONTAINERS = ["Container", "VerticalLayout", "HorizontalLayout", "TileLayout", "TabLayout", "AnimationTabLayout",
              "ContainerEx", "VerticalLayoutEx", "HorizontalLayoutEx", "TileLayoutEx", "TabLayoutEx", "VBox", "HBox",
              "VBoxEx", "HBoxEx", "GroupBox", "ListContainerElement", "ListContainerElementEx", "DragableHost"]
# Pairs that nest into each other: a list in a row of a list, a tree in a node of a tree.
NESTING_PAIRS = [("List", "ListContainerElement"), ("ListEx", "ListContainerElement"),
                 ("TreeView", "TreeNode"), ("List", "ListContainerElementEx"), ("Menu", "MenuElement")]
LEAVES = ["Control", "Button", "Option", "CheckBox", "Label", "Text", "RichEdit", "Edit", "Combo", "ComboBox",
          "DateTime", "IPAddress", "IPAddressEx", "HotKey", "Progress", "Slider", "ScrollBar", "GifAnim", "Ring",
          "RollText", "ColorPalette", "FadeButton", "ActiveX", "Flash", "WebBrowser", "ChildLayout",
          "ControlEx", "ButtonEx", "OptionEx", "CheckBoxEx", "LabelEx", "TextEx", "RichEditEx", "EditEx", "ComboEx",
          "ProgressEx", "RingEx", "MYRing", "RoundButton", "GradientBorderView", "BitmapImageView"]
LIST_ROWS = [("List", "ListLabelElement"), ("List", "ListTextElement"), ("List", "ListContainerElement"),
             ("ListEx", "ListTextExtElement"), ("List", "ListLabelElementEx"), ("TreeView", "TreeNode"),
             ("Menu", "MenuElement")]
GROUPED = ["Option", "CheckBox", "OptionEx", "CheckBoxEx", "RoundButton"]
# Each shows "a " n times in a 5 x 5 box, one word per line.
TEXTS = [("Label", ' wordbreak="true" text="{text}"'), ("Label", ' showhtml="true" wordbreak="true" text="{text}"'),
         ("Text", ' text="{text}"'), ("RichEdit", ' multiline="true" text="{text}"'),
         ("RichEdit", ' multiline="true" tipvalue="{text}"'), ("Button", ' wordbreak="true" text="{text}"'),
         ("LabelEx", ' gdiplustext="true" wordbreak="true" text="{text}"'),
         ("LabelEx", ' wordbreak="true" text="{text}"'), ("TextEx", ' text="{text}"'),
         ("LabelEx", ' gdiplustext="true" wordbreak="true" textbordercolor="#FFFF0000" textbordersize="8" '
                     'text="{text}"')]



def tiny_png():
    """A 2 x 2 opaque PNG."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x40\x80\xc0\xff" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


PNG_2X2 = tiny_png()


def window(body, size="400,300"):
    return f'<Window size="{size}">{body}</Window>'


def nested(open_tag, close_tag, n):
    return window(open_tag * n + '<Label text="x"/>' + close_tag * n)


def families():
    """(name, sizes, make(n) -> (document, files, switches))"""
    out = []
    for c in CONTAINERS:
        out.append((f"nesting {c}", [32, 64, 128], lambda n, c=c: (nested(f"<{c}>", f"</{c}>", n), {}, [])))
    for outer, inner in NESTING_PAIRS:
        out.append((f"nesting {outer}/{inner}", [16, 32, 64],
                    lambda n, o=outer, i=inner: (nested(f"<{o}><{i}>", f"</{i}></{o}>", n), {}, [])))
    for c in CONTAINERS + [o for o, _ in NESTING_PAIRS]:
        out.append((f"siblings Control in {c}", [16000, 32000, 64000],
                    lambda n, c=c: (window(f"<{c}>" + '<Control bkcolor="#FF808080" height="2"/>' * n + f"</{c}>"),
                                    {}, [])))
    for c in LEAVES:
        out.append((f"siblings {c}", [8000, 16000, 32000],
                    lambda n, c=c: (window("<VerticalLayout>" + f'<{c} text="t" height="4"/>' * n + "</VerticalLayout>"),
                                    {}, [])))
    for c in GROUPED:
        out.append((f"selected {c} in one group", [16000, 32000, 64000],
                    lambda n, c=c: (window("<TileLayout>" + f'<{c} group="g" selected="true"/>' * n + "</TileLayout>"),
                                    {}, [])))
        out.append((f"{c} in one group, button_state=select", [16000, 32000, 64000],
                    lambda n, c=c: (window("<TileLayout>" + f'<{c} group="g"/>' * n + "</TileLayout>"), {},
                                    ["--button_state=select"])))
    for owner, row in LIST_ROWS:
        out.append((f"selected {row} in {owner}", [16000, 32000, 64000],
                    lambda n, o=owner, r=row: (window(f"<{o}>" + f'<{r} text="r" selected="true"/>' * n + f"</{o}>"),
                                               {}, [])))
    for c, extra in TEXTS:
        def text_case(n, c=c, extra=extra):
            return window(f'<{c} float="true" pos="0,0,5,5"' + extra.replace("{text}", "a " * n) + "/>", "100,100"), {}, []
        shown = extra.replace(' text="{text}"', "").replace('="{text}"', "")
        out.append((f"text in a 5 x 5 box: {c}{shown[:44]}", [160000, 320000, 640000], text_case))
    out.append(("attributes on one control", [64000, 128000, 256000],
                lambda n: (window("<Control " + " ".join(f'a{i}="{i}"' for i in range(n)) + "/>"), {}, [])))
    out.append(("gradient colours of one control", [32000, 64000, 128000],
                lambda n: (window('<ControlEx gradientbordercolor="' + ",".join("#FF102030" for _ in range(n))
                                  + '" bordersize="2"/>'), {}, [])))
    out.append(("images, each its own file", [2000, 4000, 8000],
                lambda n: (window("<TileLayout itemsize=\"4,4\">" + "".join(f'<Control bkimage="i{i}.png"/>'
                                                                             for i in range(n)) + "</TileLayout>"),
                           {f"i{i}.png": PNG_2X2 for i in range(n)}, [])))
    out.append(("images, one file", [16000, 32000, 64000],
                lambda n: (window("<TileLayout itemsize=\"4,4\">" + '<Control bkimage="i.png"/>' * n + "</TileLayout>"),
                           {"i.png": PNG_2X2}, [])))
    out.append(("includes", [1024, 2048, 4096],
                lambda n: (window("<VerticalLayout>" + '<Include source="part.xml"/>' * n + "</VerticalLayout>"),
                           {"part.xml": '<Window><Label text="p" height="2"/></Window>'}, [])))
    out.append(("include count", [1024, 2048, 4096],
                lambda n: (window(f'<VerticalLayout><Include source="part.xml" count="{n}"/></VerticalLayout>'),
                           {"part.xml": '<Window><Label text="p" height="2"/></Window>'}, [])))
    return out


def run(binary, document, files, switches):
    """Seconds and peak resident MiB of one render, and its exit status."""
    with tempfile.TemporaryDirectory() as skin:
        for name, content in files.items():
            with open(os.path.join(skin, name), "wb") as f:
                f.write(content if isinstance(content, bytes) else content.encode())
        start = time.monotonic()
        process = subprocess.Popen([binary, f"--skin_path={skin}", *switches], stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        process.stdin.write(document.encode())
        process.stdin.close()
        _, status, usage = os.wait4(process.pid, 0)
        return time.monotonic() - start, usage.ru_maxrss / 1024, os.waitstatus_to_exitcode(status)


def growth(values, floor, least):
    """The ratio of the last doubling, net of what an empty document costs; values within
    `least` of that floor are too small to tell and count as `least`."""
    net = [max(v - floor, least) for v in values]
    return net[-1] / net[-2]


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/layout-render"
    only = sys.argv[2:]
    floor_time, floor_memory, _ = min(run(binary, window("<Control/>"), {}, []) for _ in range(3))
    print(f"empty document: {floor_time:.3f} s, {floor_memory:.0f} MiB")
    print(f"{'family':58s} {'sizes':>20s} {'times (s)':>24s} {'time x':>7s} {'memory x':>8s}  exit")
    findings = []
    for name, sizes, make in families():
        if only and not any(word in name for word in only):
            continue
        times, memories, codes = [], [], set()
        for n in sizes:
            elapsed, peak, code = run(binary, *make(n))
            times.append(elapsed)
            memories.append(peak)
            codes.add(code)
        time_growth, memory_growth = growth(times, floor_time, 0.05), growth(memories, floor_memory, 4.0)
        flag = "  <-- finding" if time_growth > 2.5 and times[-1] - floor_time > 0.3 else ""
        if flag:
            findings.append(name)
        print(f"{name:58s} {'/'.join(map(str, sizes)):>20s} {' '.join(f'{t:7.2f}' for t in times):>24s} "
              f"{time_growth:7.2f} {memory_growth:8.2f}  {','.join(map(str, sorted(codes)))}{flag}", flush=True)
    print(f"findings: {', '.join(findings) if findings else 'none'}")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
