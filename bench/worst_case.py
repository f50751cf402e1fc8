#!/usr/bin/env python3
"""Renders the heaviest layouts the limits table allows, one dimension at a time, each as a
whole process, and prints its time and peak memory, and whether it spent the paint-work budget
(run by hand, like bench/compare):

    bench/worst_case.py [PATH-TO-layout-render [CASE NAME …]]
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


def cards(card, budget=4_000_000):
    """As many float controls as a document of `budget` bytes holds, from card.format(i=…)."""
    parts, size, i = [], 0, 0
    while size < budget:
        text = card.format(i=i, r=i % 256, f=100 + i % 150)
        parts.append(text)
        size += len(text)
        i += 1
    return "".join(parts)


def full_picture_images():
    # Controls each blending an image over the whole largest picture, pixel for pixel (an SVG,
    # rasterised once at the picture's size).
    card = f'<Control float="true" pos="0,0,{SIDE},{SIDE}" bkimage="file=\'big.svg\' fade=\'{{f}}\'"/>'
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">'
           '<rect width="16" height="8" fill="#4080C0"/><circle cx="8" cy="8" r="6" fill="#C08040" '
           'fill-opacity="0.5"/></svg>')
    return f'<Window size="{SIDE},{SIDE}"><Container>{cards(card)}</Container></Window>', {"big.svg": svg}


def full_picture_gradients():
    # Controls each filling the whole largest picture with a two-colour gradient.
    card = (f'<Control float="true" pos="0,0,{SIDE},{SIDE}" bkcolor="#80{{r:02X}}4080" '
            'bkcolor2="#FF2040{r:02X}"/>')
    return f'<Window size="{SIDE},{SIDE}"><Container>{cards(card)}</Container></Window>', {}


def full_picture_text():
    # Labels each covering the whole largest picture with wrapped small text.
    words = " ".join(f"word{k}" for k in range(300))
    card = (f'<Label float="true" pos="0,0,{SIDE},{SIDE}" wordbreak="true" textcolor="#FF{{r:02X}}0000" '
            f'text="{words}"/>')
    return f'<Window size="{SIDE},{SIDE}"><Container>{cards(card)}</Container></Window>', {}


def markup_runs():
    # A label of a 3 MB run of one-character marked-up runs over the whole largest picture,
    # included 32 times: 400,000 text operations each.
    runs = "{b}x{/b}" * 400_000
    label = (f'<Label float="true" pos="0,0,{SIDE},{SIDE}" showhtml="true" wordbreak="true" '
             f'text="{runs}"/>')
    return (f'<Window size="{SIDE},{SIDE}"><Container><Include source="runs.xml" count="32"/></Container></Window>',
            {"runs.xml": f"<Include>{label}</Include>"})


def deepest_nesting():
    depth = 250
    return ('<Window size="2000,2000">' + '<VerticalLayout inset="1,1,1,1" bkcolor="#FF808080">' * depth
            + '<Label text="deep"/>' + "</VerticalLayout>" * depth + "</Window>"), {}


def deepest_lists():
    # Lists nested in rows of lists, as deep as the nesting bound lets them go.
    depth = 126
    return ('<Window size="400,300">' + "<List><ListContainerElement>" * depth + '<Label text="x"/>'
            + "</ListContainerElement></List>" * depth + "</Window>"), {}


def most_selected_rows():
    # As many selected rows in one list as a window may build.
    return ('<Window size="400,300"><List>' + '<ListLabelElement text="r" selected="true"/>' * 99_990
            + "</List></Window>"), {}


def most_grouped_options():
    # As many selected options in one group as a window may build (see also --button_state=select).
    return ('<Window size="1000,1000"><TileLayout>' + '<Option group="g" selected="true"/>' * 99_990
            + "</TileLayout></Window>"), {}


def longest_wrapped_text():
    # The most text one label lays out (1 MiB), one word per line in a 5 x 5 box.
    return ('<Window size="100,100"><RichEdit float="true" pos="0,0,5,5" multiline="true" text="'
            + "a " * (1 << 19) + '"/></Window>'), {}


def longest_wrapped_label():
    # The same text in a word-breaking label, which draws it a line at a time.
    return ('<Window size="100,100"><Label float="true" pos="0,0,5,5" wordbreak="true" text="'
            + "a " * (1 << 19) + '"/></Window>'), {}


def widest_text_outline_drawn():
    # The widest outline over as much text as the paint-work limit still lets it draw, in the
    # box where that costs the most (found by bisection on the words; more are refused).
    return ('<Window size="4000,4000"><LabelEx wordbreak="true" gdiplustext="true" textbordercolor="#FFFF0000" '
            'textbordersize="1000" text="' + "W " * 1_120 + '"/></Window>'), {}


def widest_text_outline():
    # Outlined text with the widest outline over a window of it.
    return ('<Window size="990,990"><LabelEx wordbreak="true" gdiplustext="true" textbordercolor="#FFFF0000" '
            'textbordersize="2000" text="' + "W " * 10_000 + '"/></Window>'), {}


CASES = [("largest picture", largest_picture), ("100,000 controls", most_controls),
         ("4 MiB of shadowed cards", most_shadows), ("4 MiB of full-picture images", full_picture_images),
         ("4 MiB of full-picture gradients", full_picture_gradients), ("4 MiB of full-picture text", full_picture_text),
         ("32 labels of 3 MB of markup", markup_runs),
         ("deepest nesting", deepest_nesting), ("deepest lists in rows", deepest_lists),
         ("99,990 selected rows", most_selected_rows), ("99,990 selected options in a group", most_grouped_options),
         ("1 MiB of text in a 5 x 5 box", longest_wrapped_text), ("1 MiB of text in a 5 x 5 label", longest_wrapped_label),
         ("widest text outline", widest_text_outline), ("widest text outline drawn", widest_text_outline_drawn)]


def run(binary, document, files):
    """Seconds, peak resident MiB and exit status of one render, and its warnings."""
    with tempfile.TemporaryDirectory() as skin:
        for name, text in files.items():
            with open(os.path.join(skin, name), "w") as f:
                f.write(text)
        start = time.monotonic()
        process = subprocess.Popen([binary, f"--skin_path={skin}", "--warnings"], stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        process.stdin.write(document.encode())
        process.stdin.close()
        warnings = process.stderr.read().decode(errors="replace")
        _, status, usage = os.wait4(process.pid, 0)
        stopped = "paint work of the picture" in warnings
        return time.monotonic() - start, usage.ru_maxrss / 1024, os.waitstatus_to_exitcode(status), stopped


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/layout-render"
    only = sys.argv[2:]  # case names to run; all when none
    for name, make in CASES:
        if only and name not in only:
            continue
        document, files = make()
        elapsed, peak, code, stopped = run(binary, document, files)
        print(f"{name:32s} {len(document) / 1e6:5.2f} MB  {elapsed:8.2f} s  peak {peak:7.0f} MiB  exit {code}"
              f"{'  (paint budget spent)' if stopped else ''}", flush=True)


if __name__ == "__main__":
    sys.exit(main())
