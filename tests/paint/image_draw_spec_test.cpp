/*
 * Tests ParseDrawSpec, which reads an image descriptor (a bare file name, or key='value' pairs
 * separated by spaces) and lets a modifier text override it, producing an ImageDrawSpec. A
 * parameterised table covers parsing without a scaler. The DPI tests check that rectangles are
 * scaled and that file names take a "@percent" marker before each dot, unless nodpi or SVG use
 * turns the marker off. The PrintTo functions make gtest name failing cases and print their specs
 * readably.
 */
#include "paint/image_draw_spec.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/system/ui_string.h"
#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"

// Prints every field, so a mismatch shows which one differs. fade goes through int so it prints as
// a number.
void PrintTo(const ImageDrawSpec& s, std::ostream* os) {
  const auto rect = [](const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  *os << "{name '" << platform::UiToUtf8(s.image_name) << "' type '" << platform::UiToUtf8(s.resource_type)
      << "' dest " << rect(s.destination) << " source " << rect(s.source) << " corner " << rect(s.corners)
      << " mask " << std::hex << s.mask << std::dec << " fade " << int{s.fade} << " hole " << s.hole << " tile "
      << s.tile_x << s.tile_y << " hsl " << s.hsl << " svg " << s.use_svg << s.svg_source_size << " nodpi "
      << s.no_dpi << " size " << s.size.cx << "x" << s.size.cy << " padding " << rect(s.padding) << " align '"
      << platform::UiToUtf8(s.align) << "'}";
}

namespace {

// expected leaves descriptor and modifier empty, and WithoutScaler copies them in from the case,
// since the parsed spec keeps both texts.
struct ParseCase {
  const char* label;
  const char16_t* descriptor;
  const char16_t* modifier;
  ImageDrawSpec expected;  // descriptor and modifier texts are filled in by the test
};

// Prints the case by its label, so failure messages show the label instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

// Every other field keeps its default, so each case states only the fields it changes.
ImageDrawSpec Named(const char16_t* name) {
  ImageDrawSpec spec;
  spec.image_name = name;
  return spec;
}

template <typename Change>
ImageDrawSpec Named(const char16_t* name, Change change) {
  ImageDrawSpec spec = Named(name);
  change(spec);
  return spec;
}

// The scan reads pairs only while they are separated by spaces, and a tab or line break ends it.
// Keys must be lower case, and text that does not start with a key becomes the whole name. fade
// wraps modulo 256, so 300 gives 44 and -1 gives 255.
const ParseCase kPlainCases[] = {
    {"plain file name", u"bk.png", u"", Named(u"bk.png")},
    {"file key", u"file='bk.png'", u"", Named(u"bk.png")},
    {"res and restype", u"res='101' restype='PNG'", u"", Named(u"101", [](auto& s) { s.resource_type = u"PNG"; })},
    {"dest after one space", u"file='a.png' dest='0,0,10,10'", u"",
     Named(u"a.png", [](auto& s) { s.destination = {0, 0, 10, 10}; })},
    {"tab between pairs ends the scan", u"file='a.png'\tdest='0,0,10,10'", u"", Named(u"a.png")},
    {"line break between pairs ends the scan", u"file='a.png'\ndest='0,0,10,10'", u"", Named(u"a.png")},
    {"two spaces between pairs", u"file='a.png'  dest='1,2,3,4'", u"",
     Named(u"a.png", [](auto& s) { s.destination = {1, 2, 3, 4}; })},
    {"blanks around the equals sign", u"file = 'a.png'", u"", Named(u"a.png")},
    {"keys are lower case", u"File='a.png'", u"", Named(u"File='a.png'")},
    {"value without apostrophes", u"file=a.png", u"", Named(u"file=a.png")},
    {"unclosed value", u"file='a.png' dest='1,2,3,4", u"", Named(u"a.png")},
    {"empty value is ignored", u"file='a.png' file=''", u"", Named(u"a.png")},
    {"unknown key is skipped", u"shadow='1' file='a.png'", u"", Named(u"a.png")},
    {"space at the very end", u"file='a.png' ", u"", Named(u"a.png")},
    {"plain name before pairs reads no pair", u"a.png dest='1 2 3 4' corner='5;6;7;8' source='-1,+2,3x4'", u"",
     Named(u"a.png dest='1 2 3 4' corner='5;6;7;8' source='-1,+2,3x4'")},
    {"number lists", u"file='a.png' dest='1 2 3 4' corner='5;6;7;8' source=' -1,+2,3x4'", u"",
     Named(u"a.png",
           [](auto& s) {
             // The number lists accept spaces, semicolons and 'x' as separators, as well as a
             // leading blank and a '+' sign.
             s.destination = {1, 2, 3, 4};
             s.corners = {5, 6, 7, 8};
             s.source = {-1, 2, 3, 4};
           })},
    {"mask with hash and alpha", u"file='a.png' mask='#FFFF00FF'", u"",
     Named(u"a.png", [](auto& s) { s.mask = 0xFFFF00FF; })},
    {"mask of six digits has no alpha", u"file='a.png' mask='ff00ff'", u"",
     Named(u"a.png", [](auto& s) { s.mask = 0x00FF00FF; })},
    {"fade modulo 256", u"file='a.png' fade='300'", u"", Named(u"a.png", [](auto& s) { s.fade = 44; })},
    {"negative fade", u"file='a.png' fade='-1'", u"", Named(u"a.png", [](auto& s) { s.fade = 255; })},
    {"booleans", u"file='a.png' hole='TRUE' xtiled='yes' ytiled='true' hsl='True' nodpi='true' usesvg='true'", u"",
     Named(u"a.png",
           [](auto& s) {
             // tile_x stays false, because 'yes' is not read as true, while TRUE, true and True
             // all are.
             s.hole = s.tile_y = s.hsl = s.no_dpi = s.use_svg = true;
           })},
    {"usesvgsrcsize in any case", u"file='a.svg' USESVGSRCSIZE='true'", u"",
     Named(u"a.svg", [](auto& s) { s.use_svg = s.svg_source_size = true; })},
    {"upper-case extension is not SVG", u"file='A.SVG'", u"", Named(u"A.SVG")},
    {"size, align and padding", u"file='a.png' size='16,16' align='right bottom' padding='1,2,3,4'", u"",
     Named(u"a.png",
           [](auto& s) {
             // size and padding are kept as written here; align stays the raw text.
             s.size = {16, 16};
             s.align = u"right bottom";
             s.padding = {1, 2, 3, 4};
           })},
    {"modifier overrides", u"file='a.png' dest='0,0,5,5' fade='10'", u"dest='1,1,2,2'",
     Named(u"a.png",
           [](auto& s) {
             // The modifier's dest replaces the descriptor's, and the fade from the descriptor
             // remains.
             s.destination = {1, 1, 2, 2};
             s.fade = 10;
           })},
    {"modifier names the file", u"a.png", u"file='b.png'", Named(u"b.png")},
    {"modifier alone keeps the descriptor as name", u"a.png", u"dest='0,0,1,1'",
     Named(u"a.png", [](auto& s) { s.destination = {0, 0, 1, 1}; })},
};

class ParseDrawSpecCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDrawSpecCases, WithoutScaler) {
  const ParseCase& c = GetParam();
  ImageDrawSpec expected = c.expected;
  expected.descriptor = c.descriptor;
  expected.modifier = c.modifier;
  EXPECT_EQ(ParseDrawSpec(c.descriptor, c.modifier, nullptr), expected);
}

// LabelName uses each case's label as its test name.
INSTANTIATE_TEST_SUITE_P(Descriptors, ParseDrawSpecCases, testing::ValuesIn(kPlainCases), LabelName());

// Returns a scaler whose percentage comes from dpi: 144 gives 150% and 96 gives 100%.
DpiScaler ScalerAt(int dpi) {
  DpiScaler scaler;
  scaler.SetDpi(dpi);
  return scaler;
}

TEST(ParseDrawSpecDpi, RectanglesScaleAndFilesTakeTheirDpiVariant) {
  const DpiScaler at150 = ScalerAt(144);
  const ImageDrawSpec spec = ParseDrawSpec(
      u"file='img/btn.png' source='0,0,20,10' dest='1,1,2,2' corner='3,3,3,3' padding='2,0,0,0' size='16,16'", u"",
      &at150);
  EXPECT_EQ(spec.image_name, u"img/btn@150.png");
  EXPECT_EQ(spec.source, (platform::Rect{0, 0, 30, 15}));
  EXPECT_EQ(spec.destination, (platform::Rect{2, 2, 4, 4})) << "scaled as a rectangle: offsets, then extents";
  // Each corner is 3 × 1.5 = 4.5, which rounds to 5, and the padding's 2 becomes 3.
  EXPECT_EQ(spec.corners, (platform::Rect{5, 5, 5, 5}));
  EXPECT_EQ(spec.padding, (platform::Rect{3, 0, 0, 0}));
  EXPECT_EQ(spec.size, (platform::Size{16, 16})) << "size stays in pixels";
}

// Names keep no marker with nodpi, with an .svg name or usesvg, at 100%, or without a scaler.
TEST(ParseDrawSpecDpi, NameVariants) {
  const DpiScaler at150 = ScalerAt(144);
  const DpiScaler at100 = ScalerAt(96);
  struct Case {
    const char16_t* descriptor;
    const DpiScaler* scaler;
    const char16_t* name;
  } cases[] = {
      {u"btn.png", &at150, u"btn@150.png"},
      {u"file='btn.png' nodpi='true'", &at150, u"btn.png"},
      {u"icon.svg", &at150, u"icon.svg"},
      {u"file='icon.png' usesvg='true'", &at150, u"icon.png"},
      {u"btn.png", &at100, u"btn.png"},
      {u"btn.png", nullptr, u"btn.png"},
      // Every dot takes the marker, folders included.
      {u"skin.v2/btn.png", &at150, u"skin@150.v2/btn@150.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDrawSpec(c.descriptor, u"", c.scaler).image_name, c.name) << platform::UiToUtf8(c.descriptor);
  }
}

// nodpi keeps the source rectangle in the image file's own pixels, while dest still scales from 10
// to 15.
TEST(ParseDrawSpecDpi, NoDpiKeepsTheSourceAsWritten) {
  const DpiScaler at150 = ScalerAt(144);
  const ImageDrawSpec spec = ParseDrawSpec(u"file='btn.png' source='0,0,20,10' nodpi='true' dest='0,0,10,10'", u"", &at150);
  EXPECT_EQ(spec.source, (platform::Rect{0, 0, 20, 10}));
  EXPECT_EQ(spec.destination, (platform::Rect{0, 0, 15, 15})) << "the destination is still in window pixels";
}

}  // namespace
