/*
 * Table-driven checks of ImageDestination, which turns an item rectangle and an ImageDrawSpec's
 * destination offsets, size, align words and padding into the rectangle an image is drawn in. Each
 * PlacementCase becomes one test instance named by its label.
 */
#include "paint/image_placement.h"

#include <gtest/gtest.h>

#include "tests/support/print_geometry.h"
#include "tests/support/test_names.h"

namespace {

using platform::Rect;

// One placement: offsets, size, align and padding go into the spec, and expected is the rectangle
// ImageDestination must return for item.
struct PlacementCase {
  const char* label;
  Rect item;
  Rect offsets;
  platform::Size size;
  const char16_t* align;
  Rect padding;
  Rect expected;
};

// Lets gtest print a failing case by its label instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.label; }

constexpr int32_t kMax = INT32_MAX;

// Offsets count from the item's left and top and are cut to the item. In the integer-limit case,
// 100 + kMax saturates at kMax instead of wrapping, while the right and bottom are cut to 200.
// With align words, a box of the given size is placed against the named edges; an empty or zero
// size, or words it does not know, leave the item.
const PlacementCase kCases[] = {
    {"no offsets: the item", {100, 100, 200, 200}, {}, {}, u"", {}, {100, 100, 200, 200}},
    {"offsets", {100, 100, 200, 200}, {0, 0, 10, 10}, {}, u"", {}, {100, 100, 110, 110}},
    {"offsets cut to the item", {100, 100, 200, 200}, {0, 0, 500, 500}, {}, u"", {}, {100, 100, 200, 200}},
    {"offsets near the integer limit", {100, 100, 200, 200}, {kMax, 5, kMax, kMax}, {}, u"", {}, {kMax, 105, 200, 200}},
    {"right bottom", {0, 0, 100, 50}, {}, {16, 16}, u"right bottom", {}, {84, 34, 100, 50}},
    {"bottom alone keeps the horizontal edges", {0, 0, 100, 30}, {}, {10, 20}, u"bottom", {}, {0, 10, 100, 30}},
    {"vcenter also centres horizontally", {0, 0, 100, 100}, {}, {10, 10}, u"vcenter", {}, {45, 45, 55, 55}},
    {"left wins over vcenter's center", {0, 0, 100, 100}, {}, {10, 10}, u"left vcenter", {}, {0, 45, 10, 55}},
    {"words are case-sensitive", {0, 0, 100, 100}, {}, {10, 10}, u"Right Bottom", {}, {0, 0, 100, 100}},
    {"no align: offsets stay", {0, 0, 100, 100}, {5, 5, 50, 50}, {10, 10}, u"", {}, {5, 5, 50, 50}},
    {"padding left and top push in", {0, 0, 100, 100}, {}, {10, 10}, u"left top", {2, 3, 0, 0}, {2, 3, 12, 13}},
    {"padding right and bottom pull back", {0, 0, 100, 100}, {}, {10, 10}, u"right bottom", {0, 0, 4, 4},
     {86, 86, 96, 96}},
    {"padding past the item is cut", {0, 0, 100, 100}, {}, {10, 10}, u"right bottom", {4, 4, 0, 0},
     {94, 94, 100, 100}},
    {"box larger than the item, centred", {0, 0, 10, 10}, {}, {21, 21}, u"center vcenter", {}, {-5, -5, 10, 10}},
    {"size needs both members", {0, 0, 100, 100}, {}, {16, 0}, u"right bottom", {}, {0, 0, 100, 100}},
};

class ImagePlacement : public testing::TestWithParam<PlacementCase> {};

// Only the four placement fields of the spec are set; the rest keep their defaults.
TEST_P(ImagePlacement, Destination) {
  const PlacementCase& c = GetParam();
  ImageDrawSpec spec;
  spec.destination = c.offsets;
  spec.size = c.size;
  spec.align = c.align;
  spec.padding = c.padding;
  EXPECT_EQ(ImageDestination(c.item, spec), c.expected);
}

// LabelName names each instance after its case, so failures read as the case's description.
INSTANTIATE_TEST_SUITE_P(Specs, ImagePlacement, testing::ValuesIn(kCases), LabelName());

}  // namespace
