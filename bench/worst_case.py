#!/usr/bin/env python3
"""Renders the heaviest layouts the limits table allows, one dimension at a time, each as a
whole process, and prints its time and peak memory (run by hand, like bench/compare):

    bench/worst_case.py [PATH-TO-layout-render]
"""
import os
import subprocess
import sys
import tempfile
import time

SIDE = 16384


def largest_picture():
    # The largest picture, every pixel under a gradient, a blurred shadow of the largest
    # sigma, a layer and a rasterised SVG of the largest size.
    return (f'<Window size="{SIDE},{SIDE}"><VerticalLayoutEx bkcolor="#FF4A90E2" bkcolor2="#FF9013FE" '
            f'gradient="45deg" roundcorner="64" shadowbkcolor="#80000000" shadowblursize="256" '
            f'bordercolor="#FFFFFFFF" bordersize="8" inset="64,64,64,64">'
            f'<ControlEx bkimage="file=\'big.svg\' svg=\'true\'" layer="true" opacity="0.5"/>'
            f'</VerticalLayoutEx></Window>'), {"big.svg": '<svg xmlns="http://www.w3.org/2000/svg" '
                                                     'viewBox="0 0 10 10"><circle cx="5" cy="5" r="4"/></svg>'}


def most_controls():
    # 100,000 labels with text and a background in a tile grid.
    items = "".join(f'<Label text="item {i}" bkcolor="#FF{i % 256:02X}8040" textcolor="#FF000000"/>'
                    for i in range(100_000))
    return f'<Window size="4000,4000"><TileLayout itemsize="40,16">{items}</TileLayout></Window>', {}


def most_shadows():
    # As many shadowed, blurred cards as a 4 MiB document holds, each 1024 pixels square,
    # over the largest picture.
    card = ('<ControlEx float="true" pos="{x},{y},{r},{b}" bkcolor="#FFFFFFFF" roundcorner="16" '
            'shadowbkcolor="#80000000" shadowblursize="256"/>')
    cards = []
    size = 0
    i = 0
    while size < 4_000_000:
        x, y = (i * 997) % (SIDE - 1024), (i * 613) % (SIDE - 1024)
        text = card.format(x=x, y=y, r=x + 1024, b=y + 1024)
        cards.append(text)
        size += len(text)
        i += 1
    return f'<Window size="{SIDE},{SIDE}"><Container>{"".join(cards)}</Container></Window>', {}


def deepest_nesting():
    depth = 250
    return ('<Window size="2000,2000">' + '<VerticalLayout inset="1,1,1,1" bkcolor="#FF808080">' * depth
            + '<Label text="deep"/>' + "</VerticalLayout>" * depth + "</Window>"), {}


CASES = [("largest picture", largest_picture), ("100,000 controls", most_controls),
         ("4 MiB of shadowed cards", most_shadows), ("deepest nesting", deepest_nesting)]


def run(binary, document, files):
    """Seconds, peak resident MiB and exit status of one render."""
    with tempfile.TemporaryDirectory() as skin:
        for name, text in files.items():
            with open(os.path.join(skin, name), "w") as f:
                f.write(text)
        start = time.monotonic()
        process = subprocess.Popen([binary, f"--skin_path={skin}"], stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL)
        process.stdin.write(document.encode())
        process.stdin.close()
        _, status, usage = os.wait4(process.pid, 0)
        return time.monotonic() - start, usage.ru_maxrss / 1024, os.waitstatus_to_exitcode(status)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/layout-render"
    for name, make in CASES:
        document, files = make()
        elapsed, peak, code = run(binary, document, files)
        print(f"{name:26s} {len(document) / 1e6:5.2f} MB  {elapsed:8.2f} s  peak {peak:7.0f} MiB  exit {code}",
              flush=True)


if __name__ == "__main__":
    sys.exit(main())
