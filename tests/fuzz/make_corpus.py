#!/usr/bin/env python3
"""Writes the seed corpora under corpus/<target>/: a few small, valid inputs per target that
reach its main paths. Run again after changing a seed; libFuzzer grows the corpora from them."""
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CORPUS = os.path.join(HERE, "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


# --- images -------------------------------------------------------------------------------
W, H = 4, 3
PIXELS = [[((x * 60) % 256, (y * 80) % 256, 200, 255 if x else 128) for x in range(W)] for y in range(H)]


def png():
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in PIXELS)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bmp():
    rows = b"".join(bytes(c for px in row for c in (px[2], px[1], px[0], px[3])) for row in reversed(PIXELS))
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 32, 0, len(rows), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(rows), 0, 0, 14 + len(header)) + header + rows


def tga():
    body = b"".join(bytes((px[2], px[1], px[0], px[3])) for row in reversed(PIXELS) for px in row)
    return struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, W, H, 32, 8) + body


def pnm():
    return b"P6\n%d %d\n255\n" % (W, H) + bytes(c for row in PIXELS for px in row for c in px[:3])


def hdr():
    header = b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (H, W)
    return header + bytes(c for row in PIXELS for px in row for c in (px[0], px[1], px[2], 128))


def psd():
    channels = 3
    header = b"8BPS" + struct.pack(">H6xHIIHH", 1, channels, H, W, 8, 3)
    planes = b"".join(bytes(px[c] for row in PIXELS for px in row) for c in range(channels))
    return header + struct.pack(">I", 0) * 3 + struct.pack(">H", 0) + planes


def gif(frames=2):
    out = b"GIF89a" + struct.pack("<HHBBB", W, H, 0xF1, 0, 0)
    out += bytes((0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255))[:12]  # 4 colours
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for i in range(frames):
        out += b"\x21\xf9\x04\x00" + struct.pack("<H", 10) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        # LZW, code size 2: a clear code before every pixel keeps all codes 3 bits wide.
        codes = [c for _ in range(W * H) for c in (4, (i + 1) % 4)] + [5]
        bits, nbits, data = 0, 0, bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += 3
            while nbits >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xFF)
        out += b"\x02" + bytes((len(data),)) + bytes(data) + b"\x00"
    return out + b"\x3b"


def jpeg(*switches):
    with tempfile.NamedTemporaryFile(suffix=".ppm") as f:
        f.write(pnm())
        f.flush()
        try:
            return subprocess.run(["cjpeg", "-quality", "80", *switches, f.name], check=True,
                                  capture_output=True).stdout
        except (OSError, subprocess.CalledProcessError):
            return None


SVG = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12" viewBox="0 0 16 12">'
       '<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/><stop offset="1" stop-color="#00f"/>'
       '</linearGradient></defs><rect x="1" y="1" width="14" height="10" rx="3" fill="url(#g)" stroke="#000"/>'
       '<text x="2" y="9" font-size="6">Ab</text></svg>')


def images():
    for name, data in (("png", png()), ("bmp", bmp()), ("tga", tga()), ("pnm", pnm()), ("hdr", hdr()),
                       ("psd", psd()), ("gif", gif()), ("jpeg", jpeg()),
                       ("jpeg-progressive", jpeg("-progressive")), ("jpeg-grey", jpeg("-grayscale"))):
        if data:
            write("fuzz_image", name, data)
    write("fuzz_svg", "sized", b"\x10\x0c\x19" + SVG.encode())
    write("fuzz_svg", "own_size", b"\x00\x00\x04" + SVG.encode())
    write("fuzz_svg", "no_size", b"\x20\x20\x01" + b'<svg xmlns="http://www.w3.org/2000/svg"><circle cx="5" cy="5" r="4"/></svg>')


# --- zips -------------------------------------------------------------------------------
def zip_of(entries, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buffer.getvalue()


SKIN = [("font.xml", '<Fonts><Font id="0" name="Arial" size="12" default="true"/></Fonts>'),
        ("Layout.XML", "<Window><Label text=\"zip\"/></Window>"), ("img/a.png", png()),
        ("language/fz.xml", '<Language><Text id="hello" value="hi"/></Language>')]


def zips():
    write("fuzz_skin_zip", "deflated", b"\x00other.xml\x01" + zip_of(SKIN + [("other.xml", "x" * 300)]))
    write("fuzz_skin_zip", "stored", b"\x00img\\a.png\x01" + zip_of(SKIN, zipfile.ZIP_STORED))
    with open(os.path.join(ROOT, "tests", "fixtures", "locked.zip"), "rb") as f:
        write("fuzz_skin_zip", "encrypted", b"\x01Deflated.xml\x01" + f.read())


# --- markup -------------------------------------------------------------------------------
def example(name):
    with open(os.path.join(ROOT, "examples", name), "rb") as f:
        return f.read()


MARKUP = [
    ("small", '<?xml version="1.0" encoding="utf-8"?>\n<Window size="200,100" bkcolor="#FFFFFFFF">'
              '<!-- c --><VerticalLayout padding="4,4,4,4"><Label text="a &amp; b &#x41;&#65;" '
              'font="1"/><Button name="b" text="ok"/></VerticalLayout></Window>'),
    ("attributes", "<Window caption='0,0,0,30' sizebox=\"4,4,4,4\"><Font id=\"1\" name=\"Tahoma\" size=\"14\"/>"
                   "<Default name=\"Button\" value=\"textcolor=&quot;#FF000000&quot;\"/>"
                   "<Style name=\"s\" value=\"bkcolor=&quot;#FF336699&quot;\"/><Control style=\"s\"/></Window>"),
]


def markup():
    for name, text in MARKUP:
        write("fuzz_markup", name + ".utf8", b"\x00" + text.encode())
        write("fuzz_markup", name + ".utf16", b"\x01" + text.encode("utf-16-le"))
    write("fuzz_markup", "sample", b"\x00" + example("sample.xml"))


# --- render -------------------------------------------------------------------------------
def render():
    for name in sorted(os.listdir(os.path.join(ROOT, "examples"))):
        if name.endswith(".xml"):
            write("fuzz_render", name, b"\x00" + example(name))
    parts = ['<Window size="240,120" bkcolor="#FFF0F0F0"><VerticalLayout>'
             '<Include source="include.xml"/><Label text="%[hello]" font="1"/>'
             '<ChildLayout xmlfile="include.xml" height="30"/>'
             '<GifAnim bkimage="img/b.gif" width="6" height="4"/>'
             '<Control bkimage="file=\'img/c.svg\' svg=\'true\'" width="16" height="16"/></VerticalLayout></Window>',
             '<Window><Button text="inc" bkimage="img/a.png"/></Window>',
             '<Fonts><Font id="1" name="Verdana" size="13" italic="true"/></Fonts>',
             '<Language><Text id="hello" value="replaced"/></Language>']
    write("fuzz_render", "skin_parts", b"\x81" + "\n@@\n".join(parts).encode())
    write("fuzz_render", "zip_skin", b"\x4a" + parts[0].encode())


# --- attributes ---------------------------------------------------------------------------
ATTRIBUTES = [
    ("colour_hex", 0, 0, "#FF102030"), ("colour_opacity", 0, 0, "102030 50%"),
    ("numbers", 1, 0, "1,-2, 3 ,4e2"), ("hex", 1, 0, "0x7FFFFFFF,2"),
    ("descriptor", 2, 2, "file='img/a.png' source='0,0,4,4' corner='1,1,1,1' mask='#FFFF00FF' fade='128' "
                         "xtiled='true' hole='true' svg='true' nodpi='true' size='4,4' align='right' "
                         "padding='1,1,1,1'\x01dest='1,1,5,5'"),
    ("descriptor_plain", 2, 0x80, "img\\a.png"),
    ("gradient", 3, 1, "#FFFF0000, #FF00FF00 50%,#FF0000FF\x010,0.5,1\x0145deg"),
    ("gradient_corner", 3, 0, "#FF000000,#FFFFFFFF\x01\x01leftbottom"),
    ("markup", 4, 0x10, "<b>bold</b> <i>it</i> <u>u</u> <c #FF0000>red</c> <f 1>font</f> {a link}here{/a} "
                        "<x 10>x<n>next<p 4>para<s>sel</s> <r>raw <b></r> {<}{>}<{><}>\nline"),
    ("markup_ellipsis", 4, 0x61, "<b>a long line of words that does not fit in the box</b> tail"),
]


def attributes():
    for name, reader, mode, text in ATTRIBUTES:
        write("fuzz_attributes", name, bytes((reader, mode)) + text.encode())


# --- picture compressor ------------------------------------------------------------------
def filtered_rows():
    """Up-filtered rows of a small picture: zero rows, an edge, a ramp, as rendered layouts give."""
    rows = []
    for y in range(12):
        row = bytearray(4 * 40)
        if y in (0, 5):
            row[:] = bytes((x * 7 + y) % 256 for x in range(len(row)))
        elif y == 8:
            row[40:48] = bytes([3, 3, 3, 0] * 2)
        rows.append(b"\2" + bytes(row))
    return b"".join(rows)


def deflate():
    write("fuzz_deflate", "filtered_rows", filtered_rows())
    write("fuzz_deflate", "runs", b"\0" * 300 + b"\x10\x20" * 70 + b"\xff" * 40)
    write("fuzz_deflate", "pixels", bytes([12, 34, 56, 255]) * 500)
    noise, state = bytearray(3000), 1
    for i in range(len(noise)):
        state = (state * 1103515245 + 12345) % 2**32
        noise[i] = state >> 24
    write("fuzz_deflate", "noise", bytes(noise))
    # Noise that repeats a whole window back, twice, with runs between: the farthest copies.
    write("fuzz_deflate", "window", (bytes(noise) + b"\0" * (32768 - len(noise))) * 2 + bytes(noise))
    # Every byte a literal (no four repeat), one more than a block of them.
    write("fuzz_deflate", "literals", b"".join(struct.pack("<H", i) for i in range(8193)))


# --- dictionary ---------------------------------------------------------------------------
BUILDER_ELEMENTS = ["Window", "Include", "Font", "Default", "Style", "Image", "Import", "ChildLayout", "Contain",
                    "Fonts", "Language", "Text"]
SYNTAX = ['<?xml version="1.0" encoding="utf-8"?>', "<!--", "-->", "/>", "</", "&amp;", "&lt;", "&quot;", "&#x",
          "#FF", "%[", "<b>", "{c #FF0000}", "{a ", "{/a}", "<i ", "file='", "source='", "corner='", "dest='",
          "svg='true'", "deg", "true", "false"]


def names_in_sources(pattern, folders):
    found = set()
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        found.update(re.findall(pattern, f.read()))
    return sorted(found)


def dictionary():
    """The markup's element names (registered classes and the builder's own) and attribute names."""
    classes = names_in_sources(r'RegisterControl\(u"C(\w+)UI"', ["markup", "uiextension"])
    attributes = names_in_sources(r'\{u"([A-Za-z_]+)",', ["controls", "uiextension", "app", "paint"])
    lines = ['"<%s"' % name for name in classes + BUILDER_ELEMENTS]
    lines += ['" %s=\\""' % name for name in attributes]
    lines += ['"%s"' % token.replace("\\", "\\\\").replace('"', '\\"') for token in SYNTAX]
    with open(os.path.join(HERE, "markup.dict"), "w") as f:
        f.write("# Made by make_corpus.py from the registered classes and attribute tables.\n")
        f.write("\n".join(lines) + "\n")


def main():
    dictionary()
    images()
    zips()
    markup()
    render()
    attributes()
    deflate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
