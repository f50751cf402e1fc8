// Buttons, options and check boxes in each forced state, through the binary.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_names.h"

namespace {

// Image colours as straight 0xAARRGGBB for the fixtures, and the same colours as the
// 0xRRGGBBAA that Picture::At gives.
constexpr uint32_t kRedArgb = 0xFFFF0000, kGreenArgb = 0xFF00FF00, kBlueArgb = 0xFF0000FF, kGreyArgb = 0xFF808080;
// Each equals Rgba of its ARGB partner: Rgba(0xFFFF0000) shifts to 0xFF000000 (the alpha byte
// falls off the 32 bits) and ORs in 0xFF, giving 0xFF0000FF.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kGrey = 0x808080FF;

// A picture colour (0xRRGGBBAA) from a layout colour (0xAARRGGBB) of an opaque fill.
constexpr uint32_t Rgba(uint32_t argb) { return (argb << 8) | (argb >> 24); }

// A width × height PNG of one colour, 4 × 4 by default.
std::string SolidPng(uint32_t argb, int width = 4, int height = 4) {
  return PngFrom(width, height, [argb](int, int) { return argb; });
}

// Four equal cells of red, green, blue and grey, each `cell` pixels wide.
std::string StripPng(int cell, int height) {
  // x / cell picks the cell: with cell 100 the strip is 400 wide, and x = 250 falls in cell 2,
  // blue.
  return PngFrom(cell * 4, height, [cell](int x, int) {
    const uint32_t cells[] = {kRedArgb, kGreenArgb, kBlueArgb, kGreyArgb};
    return cells[x / cell];
  });
}

// The skin folder of test images is written once for the suite and deleted after it; every Render
// points --skin_path at it.
class ButtonPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    skin_ = new TempFolder();
    skin_->Write("red.png", SolidPng(kRedArgb));
    skin_->Write("green.png", SolidPng(kGreenArgb));
    skin_->Write("blue.png", SolidPng(kBlueArgb));
    skin_->Write("grey.png", SolidPng(kGreyArgb));
    skin_->Write("strip.png", StripPng(100, 50));
    // Two 20-pixel cells, red then green; strip3 below has three 10-pixel cells: red, green, blue.
    skin_->Write("strip2.png", PngFrom(40, 10, [](int x, int) { return x < 20 ? kRedArgb : kGreenArgb; }));
    skin_->Write("strip3.png", PngFrom(30, 10, [](int x, int) {
                   const uint32_t cells[] = {kRedArgb, kGreenArgb, kBlueArgb};
                   return cells[x / 10];
                 }));
  }
  static void TearDownTestSuite() {
    delete skin_;
    skin_ = nullptr;
  }

  // The picture of layout rendered with the given button_state ("" for none).
  static Picture Render(const std::string& layout, const std::string& state = "") {
    // For an empty state the switch is left out altogether, which the no-switch case relies on.
    std::vector<std::string> arguments{"--skin_path=" + skin_->Path().string()};
    if (!state.empty()) arguments.push_back("--button_state=" + state);
    const BinaryResult result = RunLayoutRender(layout, arguments);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    const auto picture = DecodePicture(result.output);
    EXPECT_TRUE(picture.has_value()) << result.output;
    // A failed run or undecodable output is recorded as a test failure, and an empty Picture is
    // returned instead of stopping the test.
    return picture.value_or(Picture{});
  }

  static TempFolder* skin_;
};

TempFolder* ButtonPictures::skin_ = nullptr;

// Controls in a row of 60 × 40 cells on a white window of `width` × 40.
std::string Row(const std::string& controls, int width = 60) {
  // The HorizontalLayout fills the window and paints it white, so anything a control leaves
  // undrawn reads 0xFFFFFFFF.
  return "<Window size=\"" + std::to_string(width) +
         ",40\"><HorizontalLayout bkcolor=\"#FFFFFFFF\">" + controls + "</HorizontalLayout></Window>";
}

// --- Background colours ---

struct StateColourCase {
  const char* label;
  const char* state;
  uint32_t expected;
};

// One distinct grey per Button background attribute used in the test below.
constexpr uint32_t kPlain = 0xFF101010, kHot = 0xFF202020, kPushed = 0xFF303030, kDisabled = 0xFF404040;

// Only the exact lowercase names normal, hover, push and disable change a Button's background; any
// other value leaves the plain colour.
const StateColourCase kStateColourCases[] = {
    {"no switch", "", kPlain},
    {"normal", "normal", kPlain},
    {"hover", "hover", kHot},
    {"push", "push", kPushed},
    {"disable", "disable", kDisabled},
    {"select is not a button state", "select", kPlain},
    {"Hover with a capital forces nothing", "Hover", kPlain},
    {"unknown value forces nothing", "pressed", kPlain},
};

class ButtonBackground : public ButtonPictures, public testing::WithParamInterface<StateColourCase> {};

TEST_P(ButtonBackground, ShowsTheColourOfTheForcedState) {
  const Picture picture = Render(Row("<Button width=\"60\" bkcolor=\"#FF101010\" hotbkcolor=\"#FF202020\" "
                                     "pushedbkcolor=\"#FF303030\" disabledbkcolor=\"#FF404040\"/>"),
                                 GetParam().state);
  // Both the middle and the top-left corner are checked, so the colour must fill the whole 60 × 40
  // cell.
  EXPECT_EQ(picture.At(30, 20), Rgba(GetParam().expected));
  EXPECT_EQ(picture.At(0, 0), Rgba(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(States, ButtonBackground, testing::ValuesIn(kStateColourCases), LabelName{});

// bkcolor2 makes a top-to-bottom gradient from red to blue; under hover, both ends read the hot
// green.
TEST_F(ButtonPictures, StateColourReplacesTheGradient) {
  const std::string layout = Row(
      "<Button width=\"60\" bkcolor=\"#FFFF0000\" bkcolor2=\"#FF0000FF\" hotbkcolor=\"#FF00FF00\"/>");
  const Picture normal = Render(layout);
  EXPECT_NE(normal.At(30, 2), normal.At(30, 37)) << "a vertical gradient without a forced state";
  const Picture hover = Render(layout, "hover");
  EXPECT_EQ(hover.At(30, 2), kGreen);
  EXPECT_EQ(hover.At(30, 37), kGreen);
}

// --- State images ---

struct StateImageCase {
  const char* label;
  const char* state;
  const char* enabled;
  uint32_t expected;
};

// With enabled false, the disabled image wins in every state; with enabled true, a forced disable
// is overridden and the normal image shows.
const StateImageCase kStateImageCases[] = {
    {"normal", "normal", "true", kRed},
    {"hover shows the hot image", "hover", "true", kGreen},
    {"push shows the pushed image", "push", "true", kBlue},
    {"forced disable is undone by the enabled flag", "disable", "true", kRed},
    {"disabled button in normal state", "normal", "false", kGrey},
    {"disabled button hovered", "hover", "false", kGrey},
    {"disabled button pushed", "push", "false", kGrey},
};

class ButtonStateImages : public ButtonPictures, public testing::WithParamInterface<StateImageCase> {};

TEST_P(ButtonStateImages, PickTheImageOfTheState) {
  const Picture picture =
      Render(Row(std::string("<Button width=\"60\" normalimage=\"red.png\" hotimage=\"green.png\" "
                             "pushedimage=\"blue.png\" disabledimage=\"grey.png\" enabled=\"") +
                 GetParam().enabled + "\"/>"),
             GetParam().state);
  EXPECT_EQ(picture.At(30, 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonStateImages, testing::ValuesIn(kStateImageCases), LabelName{});

// The normal image covers only the left 30 pixels. The rest shows disabledbkcolor, and the
// disabled image is not used.
TEST_F(ButtonPictures, ForcedDisableFillsTheDisabledColourButDrawsTheNormalImage) {
  const Picture picture = Render(Row("<Button width=\"60\" disabledbkcolor=\"#FF0000FF\" "
                                     "normalimage=\"file='red.png' dest='0,0,30,40'\" disabledimage=\"green.png\"/>"),
                                 "disable");
  EXPECT_EQ(picture.At(10, 20), kRed);
  EXPECT_EQ(picture.At(45, 20), kBlue);
}

TEST_F(ButtonPictures, WithOnlyANormalImageEveryStateDrawsIt) {
  // Hot, pushed and disabled images are absent, so each state falls back to the normal one.
  for (const char* state : {"hover", "push", "disable"}) {
    const Picture picture = Render(Row("<Button width=\"60\" normalimage=\"blue.png\"/>"), state);
    EXPECT_EQ(picture.At(30, 20), kBlue) << state;
  }
}

TEST_F(ButtonPictures, PushedButtonShowsItsOrdinaryForegroundImage) {
  const std::string layout = Row("<Button width=\"60\" foreimage=\"file='red.png' dest='0,0,20,40'\" "
                                 "hotforeimage=\"file='green.png' dest='0,0,20,40'\"/>");
  // Only hover has its own foreground image; push and the plain render both show the ordinary one.
  EXPECT_EQ(Render(layout, "hover").At(10, 20), kGreen);
  EXPECT_EQ(Render(layout, "push").At(10, 20), kRed);
  EXPECT_EQ(Render(layout).At(10, 20), kRed);
}

// --- State-image strips ---

struct StripCase {
  const char* label;
  const char* image;
  int count;
  const char* state;
  uint32_t expected;
};

// Cells are cut by statecount: with two cells, normal and hot each get one and push reuses the hot
// cell; with three, push gets its own.
const StripCase kStripCases[] = {
    {"four cells: normal is cell 0", "strip.png", 4, "normal", kRed},
    {"four cells: hot is cell 1", "strip.png", 4, "hover", kGreen},
    {"four cells: pushed is cell 2", "strip.png", 4, "push", kBlue},
    {"two cells: normal is cell 0", "strip2.png", 2, "normal", kRed},
    {"two cells: hot is cell 1", "strip2.png", 2, "hover", kGreen},
    {"two cells: pushed shares cell 1", "strip2.png", 2, "push", kGreen},
    {"three cells: hot is cell 1", "strip3.png", 3, "hover", kGreen},
    {"three cells: pushed is cell 2", "strip3.png", 3, "push", kBlue},
};

class StateImageStrip : public ButtonPictures, public testing::WithParamInterface<StripCase> {};

TEST_P(StateImageStrip, CutsOneCellPerState) {
  const Picture picture = Render(Row("<Button width=\"60\" stateimage=\"" + std::string(GetParam().image) +
                                     "\" statecount=\"" + std::to_string(GetParam().count) + "\"/>"),
                                 GetParam().state);
  EXPECT_EQ(picture.At(30, 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cells, StateImageStrip, testing::ValuesIn(kStripCases), LabelName{});

TEST_F(ButtonPictures, TwoCellStripOf30PixelsMakesCellsOf15) {
  // strip3.png is red, green, blue in tens; two cells of 15 pixels: cell 1 starts in green.
  const Picture picture = Render(Row("<Button width=\"60\" stateimage=\"strip3.png\" statecount=\"2\"/>"), "hover");
  // Stretched over 60 pixels, the 15-pixel cell maps x = 10 to about source 17.5 and x = 50 to
  // about 27.5, on either side of the green-to-blue edge at 20.
  EXPECT_EQ(picture.At(10, 20), kGreen) << "source 15..30 starts in the green cell";
  EXPECT_EQ(picture.At(50, 20), kBlue);
}

TEST_F(ButtonPictures, DisabledButtonDrawsTheFourthCell) {
  const Picture picture =
      Render(Row("<Button width=\"60\" enabled=\"false\" stateimage=\"strip.png\" statecount=\"4\"/>"));
  // With four cells, the disabled button takes cell 3, pixels 300 to 400 of strip.png, which is
  // grey.
  EXPECT_EQ(picture.At(30, 20), kGrey);
}

TEST_F(ButtonPictures, StateImageOrderAgainstNormalImage) {
  // Both layouts use the same two attributes in opposite order. The first is rendered with no
  // forced state, so it shows cell 0, red.
  const Picture strip_wins =
      Render(Row("<Button width=\"60\" normalimage=\"blue.png\" stateimage=\"strip.png\" statecount=\"4\"/>"));
  EXPECT_EQ(strip_wins.At(30, 20), kRed) << "stateimage after normalimage empties it and the strip is cut";
  const Picture normal_wins =
      Render(Row("<Button width=\"60\" stateimage=\"strip.png\" statecount=\"4\" normalimage=\"blue.png\"/>"), "hover");
  EXPECT_EQ(normal_wins.At(30, 20), kBlue) << "normalimage after stateimage keeps the strip uncut";
}

// --- Text ---

// Share of the pixels in the button's middle band whose colour is within 40 of the layout
// colour argb in every channel.
double ShareNear(const Picture& picture, uint32_t argb, int x0, int x1) {
  // Scans rows 10 to 29 and columns x0 to x1 − 1; for 0 to 120 that is 2400 pixels, so a share of
  // 0.05 means 120 near pixels.
  int near = 0, total = 0;
  // The layout colour is 0xAARRGGBB but the picture pixel is 0xRRGGBBAA, hence the different
  // shifts.
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  for (int y = 10; y < 30; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = picture.At(x, y);
      const int pr = p >> 24, pg = (p >> 16) & 0xFF, pb = (p >> 8) & 0xFF;
      // Each channel must differ by strictly less than 40; alpha is not compared.
      if (std::abs(pr - r) < 40 && std::abs(pg - g) < 40 && std::abs(pb - b) < 40) ++near;
      ++total;
    }
  }
  return static_cast<double>(near) / total;
}

// A large bold font, so the text covers enough of the band to pass the 5% threshold.
constexpr const char* kTextFont = "<Font id=\"0\" name=\"Arial\" size=\"28\" bold=\"true\"/>";

struct TextColourCase {
  const char* label;
  const char* state;
  const char* enabled;
  uint32_t expected;
};

constexpr uint32_t kText = 0xFFFF0000, kHotText = 0xFF00C000, kPushedText = 0xFF0000FF, kDisabledText = 0xFFFF00FF;

const TextColourCase kTextColourCases[] = {
    {"normal", "normal", "true", kText},
    {"hover", "hover", "true", kHotText},
    {"push", "push", "true", kPushedText},
    {"forced disable keeps the enabled colour", "disable", "true", kText},
    {"disabled button", "normal", "false", kDisabledText},
};

class ButtonText : public ButtonPictures, public testing::WithParamInterface<TextColourCase> {};

TEST_P(ButtonText, IsDrawnInTheColourOfTheState) {
  const std::string layout =
      std::string("<Window size=\"120,40\">") + kTextFont +
      "<HorizontalLayout bkcolor=\"#FFFFFFFF\"><Button text=\"MMM\" font=\"0\" textcolor=\"#FFFF0000\" "
      "hottextcolor=\"#FF00C000\" pushedtextcolor=\"#FF0000FF\" disabledtextcolor=\"#FFFF00FF\" enabled=\"" +
      GetParam().enabled + "\"/></HorizontalLayout></Window>";
  const Picture picture = Render(layout, GetParam().state);
  // The state's colour must cover over 5% of the band and each other state's colour under 1%, so a
  // blend of two states fails.
  EXPECT_GT(ShareNear(picture, GetParam().expected, 0, 120), 0.05);
  for (uint32_t other : {kText, kHotText, kPushedText, kDisabledText}) {
    if (other != GetParam().expected) {
      EXPECT_LT(ShareNear(picture, other, 0, 120), 0.01) << std::hex << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonText, testing::ValuesIn(kTextColourCases), LabelName{});

TEST_F(ButtonPictures, TextWithoutColourUsesTheDefaultBlack) {
  const Picture picture = Render(std::string("<Window size=\"120,40\">") + kTextFont +
                                 "<HorizontalLayout bkcolor=\"#FFFFFFFF\"><Button text=\"MMM\" font=\"0\"/>"
                                 "</HorizontalLayout></Window>");
  EXPECT_GT(ShareNear(picture, 0xFF000000, 0, 120), 0.05);
}

// --- Options ---

constexpr const char* kSelectedOption =
    "<Option width=\"60\" selected=\"true\" bkcolor=\"#FF0000FF\" selectedbkcolor=\"#FF00FF00\" "
    "normalimage=\"file='blue.png' dest='0,0,20,40'\" selectedimage=\"file='red.png' dest='0,0,20,40'\" "
    "selectedhotimage=\"file='grey.png' dest='0,0,20,40'\"/>";

// The selected image covers the left 20 pixels and selectedbkcolor the rest, so (10, 20) reads the
// red image and (40, 20) reads green.
TEST_F(ButtonPictures, SelectedOptionUsesItsSelectedColourAndImage) {
  const Picture picture = Render(Row(kSelectedOption));
  EXPECT_EQ(picture.At(40, 20), kGreen);
  EXPECT_EQ(picture.At(10, 20), kRed);
}

TEST_F(ButtonPictures, SelectedOptionWithoutSelectedColourOrImagePaintsNeither) {
  const Picture picture = Render(Row("<Option width=\"60\" selected=\"true\" bkcolor=\"#FF0000FF\" "
                                     "normalimage=\"file='red.png' dest='0,0,20,40'\"/>"));
  EXPECT_EQ(picture.At(40, 20), 0xFFFFFFFFu) << "the window's white shows through";
  EXPECT_EQ(picture.At(10, 20), 0xFFFFFFFFu) << "the normal image is not a selected image";
}

TEST_F(ButtonPictures, ForcedHoverOnSelectedOptionKeepsTheSelectedLayersButNotTheSelectedText) {
  const Picture picture = Render(Row(kSelectedOption), "hover");
  EXPECT_EQ(picture.At(40, 20), kGreen) << "the selected flag still picks the selected colour";
  EXPECT_EQ(picture.At(10, 20), kGrey) << "and the selected hot image";

  // The same check for text: a selected option draws selectedtextcolor, and forced hover switches
  // it to hottextcolor.
  const std::string text_layout =
      std::string("<Window size=\"120,40\">") + kTextFont +
      "<HorizontalLayout bkcolor=\"#FFFFFFFF\"><Option text=\"MMM\" font=\"0\" selected=\"true\" "
      "textcolor=\"#FFFF0000\" selectedtextcolor=\"#FF0000FF\" hottextcolor=\"#FF00C000\"/></HorizontalLayout></Window>";
  const Picture selected = Render(text_layout);
  EXPECT_GT(ShareNear(selected, 0xFF0000FF, 0, 120), 0.05) << "selected text colour";
  const Picture hovered = Render(text_layout, "hover");
  EXPECT_GT(ShareNear(hovered, 0xFF00C000, 0, 120), 0.05) << "the forced value cleared the selected bit";
  EXPECT_LT(ShareNear(hovered, 0xFF0000FF, 0, 120), 0.01);
}

// Three ungrouped options, then three of group g, each 20 wide: which are selected.
std::vector<bool> SelectedOptions(const Picture& picture) {
  std::vector<bool> selected;
  // Samples the centre of each 20-pixel option, x = 10, 30, … 110; green means its selected colour
  // was drawn.
  for (int i = 0; i < 6; ++i) selected.push_back(picture.At(i * 20 + 10, 20) == kGreen);
  return selected;
}

std::string SixOptions(const std::string& grouped_extra = "") {
  std::string controls;
  for (int i = 0; i < 6; ++i) {
    controls += "<Option width=\"20\" bkcolor=\"#FF0000FF\" selectedbkcolor=\"#FF00FF00\"";
    // grouped_extra is added only to the three options of group g.
    if (i >= 3) controls += " group=\"g\"" + grouped_extra;
    controls += "/>";
  }
  return Row(controls, 120);
}

TEST_F(ButtonPictures, ForcedSelectSelectsEveryOptionButOnlyTheLastOfAGroup) {
  // Forced select selects every option in turn. In the group, each selection deselects the one
  // before, so only the sixth stays selected.
  EXPECT_EQ(SelectedOptions(Render(SixOptions(), "select")),
            (std::vector<bool>{true, true, true, false, false, true}));
  EXPECT_EQ(SelectedOptions(Render(SixOptions())), std::vector<bool>(6, false));
}

TEST_F(ButtonPictures, OptionsSelectedInMarkupLeaveOnlyTheLastOfTheirGroupSelected) {
  // The ungrouped options get no selected attribute here, so they stay unselected.
  EXPECT_EQ(SelectedOptions(Render(SixOptions(" selected=\"true\""))),
            (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(ButtonPictures, ForcedSelectReachesNestedOptionsInTreeOrder) {
  // The nested option comes before its parent's later sibling in tree order, so the sibling
  // ends selected.
  const std::string option = "<Option width=\"20\" height=\"40\" group=\"g\" bkcolor=\"#FF0000FF\" selectedbkcolor=\"#FF00FF00\"/>";
  // The window is 40 wide: the nested option covers x 0 to 20, and the later sibling covers 20 to
  // 40.
  const Picture picture = Render(Row("<VerticalLayout width=\"20\">" + option + "</VerticalLayout>" + option, 40),
                                 "select");
  EXPECT_EQ(picture.At(10, 20), kBlue);
  EXPECT_EQ(picture.At(30, 20), kGreen);
}

TEST_F(ButtonPictures, CheckBoxesAreSelectedAndDrawTheirSelectedImage) {
  const std::string layout =
      Row("<CheckBox width=\"60\" EnableAutoCheck=\"true\" normalimage=\"red.png\" selectedimage=\"green.png\"/>");
  EXPECT_EQ(Render(layout).At(30, 20), kRed);
  // Forced select reaches check boxes as well as options.
  EXPECT_EQ(Render(layout, "select").At(30, 20), kGreen);
}

// --- Extended options ---

// An OptionEx at (20, 20, 100, 60) in a white 120 × 80 window, with rounded corners so that
// its border goes through the canvas, and a shadow reaching 10 pixels out.
std::string OptionEx(const std::string& attributes) {
  return "<Window size=\"120,80\"><HorizontalLayout bkcolor=\"#FFFFFFFF\" inset=\"20,20,20,20\">"
         "<OptionEx roundcorner=\"4\" bordersize=\"4\" bkcolor=\"#FFFFFFFF\" shadowblursize=\"10\" " +
         attributes + "/></HorizontalLayout></Window>";
}

// The channel (0 red, 1 green, 2 blue) that stands out most from white at a pixel: the one
// that is least reduced.
int StrongestChannel(uint32_t rgba) {
  // Unpacks red, green and blue from 0xRRGGBBAA; the strict > keeps the lower channel on ties. For
  // example, 0xFFB0B0FF gives red 255, green 176 and blue 176, so 0.
  const int c[] = {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xFF),
                   static_cast<int>((rgba >> 8) & 0xFF)};
  int best = 0;
  for (int i = 1; i < 3; ++i) {
    if (c[i] > c[best]) best = i;
  }
  return best;
}

// border_channel and shadow_channel are the indices StrongestChannel must return at the border and
// shadow sample points.
struct OptionExCase {
  const char* label;
  const char* attributes;
  const char* state;
  int border_channel;  // 0 red, 1 green, 2 blue
  int shadow_channel;
};

// Normal colours are red, hot ones green, selected ones blue.
const OptionExCase kOptionExCases[] = {
    {"normal", "bordercolor=\"#FFFF0000\" hotbordercolor=\"#FF00FF00\" shadowbkcolor=\"#FFFF0000\" "
               "shadowhotbkcolor=\"#FF00FF00\"",
     "normal", 0, 0},
    {"hover picks the hot values", "bordercolor=\"#FFFF0000\" hotbordercolor=\"#FF00FF00\" shadowbkcolor=\"#FFFF0000\" "
                                   "shadowhotbkcolor=\"#FF00FF00\"",
     "hover", 1, 1},
    {"push without pushed values keeps the normal ones",
     "bordercolor=\"#FFFF0000\" hotbordercolor=\"#FF00FF00\" shadowbkcolor=\"#FFFF0000\" shadowhotbkcolor=\"#FF00FF00\"",
     "push", 0, 0},
    {"selected picks the selected values",
     "selected=\"true\" bordercolor=\"#FFFF0000\" selectedbordercolor=\"#FF0000FF\" shadowbkcolor=\"#FFFF0000\" "
     "shadowselectedbkcolor=\"#FF0000FF\"",
     "normal", 2, 2},
    {"selected and hovered: selected values still win",
     "selected=\"true\" bordercolor=\"#FFFF0000\" hotbordercolor=\"#FF00FF00\" selectedbordercolor=\"#FF0000FF\" "
     "shadowbkcolor=\"#FFFF0000\" shadowhotbkcolor=\"#FF00FF00\" shadowselectedbkcolor=\"#FF0000FF\"",
     "hover", 2, 2},
    {"selected without selected values falls back to normal, not hot",
     "selected=\"true\" bordercolor=\"#FFFF0000\" hotbordercolor=\"#FF00FF00\" shadowbkcolor=\"#FFFF0000\" "
     "shadowhotbkcolor=\"#FF00FF00\"",
     "hover", 0, 0},
};

class OptionExStates : public ButtonPictures, public testing::WithParamInterface<OptionExCase> {};

TEST_P(OptionExStates, BorderAndShadowColours) {
  const Picture picture = Render(OptionEx(GetParam().attributes), GetParam().state);
  // (60, 21) lies inside the 4-pixel border along the top edge at y 20. (60, 62) is 2 pixels below
  // the bottom edge at 60, within the 10-pixel shadow. (60, 40) is the centre.
  ASSERT_NE(picture.At(60, 21), 0xFFFFFFFFu) << "a border is drawn";
  ASSERT_NE(picture.At(60, 62), 0xFFFFFFFFu) << "a shadow is drawn";
  EXPECT_EQ(StrongestChannel(picture.At(60, 21)), GetParam().border_channel) << std::hex << picture.At(60, 21);
  EXPECT_EQ(StrongestChannel(picture.At(60, 62)), GetParam().shadow_channel) << std::hex << picture.At(60, 62);
  EXPECT_EQ(picture.At(60, 40), 0xFFFFFFFFu) << "the inside stays the option's own white";
}

INSTANTIATE_TEST_SUITE_P(States, OptionExStates, testing::ValuesIn(kOptionExCases), LabelName{});

// Forced select draws selectedbkcolor, and an option selected in markup keeps it under hover.
TEST_F(ButtonPictures, OptionExBackgroundFollowsTheStateAndTheSelection) {
  const std::string attributes = "bkcolor=\"#FFFF0000\" hotbkcolor=\"#FF00FF00\" selectedbkcolor=\"#FF0000FF\"";
  // A 60 × 40 window whose OptionEx fills it, with extra attributes appended after the colours.
  const auto layout = [&](const std::string& extra) {
    return "<Window size=\"60,40\"><VerticalLayout><OptionEx height=\"40\" " + attributes + extra + "/></VerticalLayout></Window>";
  };
  EXPECT_EQ(Render(layout("")).At(30, 20), kRed);
  EXPECT_EQ(Render(layout(""), "hover").At(30, 20), kGreen);
  EXPECT_EQ(Render(layout(""), "select").At(30, 20), kBlue);
  EXPECT_EQ(Render(layout(" selected=\"true\""), "hover").At(30, 20), kBlue) << "selected wins over hot";
}

// With roundcorner 20 on a 60 × 40 option, OptionEx clips its state images to the rounded shape,
// so the corner pixel stays white.
TEST_F(ButtonPictures, OptionExStateImagesAreDrawnOnTheCanvasWithinItsRoundedShape) {
  const auto layout = [](const char* element, const char* state_attributes) {
    return std::string("<Window size=\"60,40\"><HorizontalLayout bkcolor=\"#FFFFFFFF\"><") + element +
           " roundcorner=\"20\" " + state_attributes + "/></HorizontalLayout></Window>";
  };
  const Picture ex = Render(layout("OptionEx", "normalimage=\"red.png\" hotimage=\"green.png\""), "hover");
  EXPECT_EQ(ex.At(30, 20), kGreen);
  EXPECT_EQ(ex.At(0, 0), 0xFFFFFFFFu) << "the corner is outside the rounded clip";
  const Picture selected = Render(layout("OptionEx", "selected=\"true\" selectedimage=\"blue.png\""));
  EXPECT_EQ(selected.At(30, 20), kBlue);
  EXPECT_EQ(selected.At(0, 0), 0xFFFFFFFFu);
  const Picture toolkit = Render(layout("Option", "normalimage=\"red.png\" hotimage=\"green.png\""), "hover");
  EXPECT_EQ(toolkit.At(0, 0), kGreen) << "the toolkit option has no rounded clip";
}

// gdiplustext draws the text through the vector path; forced select switches it to
// selectedtextcolor with no trace of the normal red left.
TEST_F(ButtonPictures, OptionExVectorTextUsesTheSelectedColour) {
  const std::string layout = std::string("<Window size=\"120,40\">") + kTextFont +
                             "<HorizontalLayout bkcolor=\"#FFFFFFFF\"><OptionEx text=\"MMM\" font=\"0\" "
                             "gdiplustext=\"true\" textcolor=\"#FFFF0000\" selectedtextcolor=\"#FF0000FF\"/>"
                             "</HorizontalLayout></Window>";
  EXPECT_GT(ShareNear(Render(layout), 0xFFFF0000, 0, 120), 0.05);
  const Picture selected = Render(layout, "select");
  EXPECT_GT(ShareNear(selected, 0xFF0000FF, 0, 120), 0.05);
  EXPECT_LT(ShareNear(selected, 0xFFFF0000, 0, 120), 0.01);
}

TEST_F(ButtonPictures, CheckBoxExIsRegisteredAndSelectable) {
  const std::string layout = "<Window size=\"60,40\"><VerticalLayout><CheckBoxEx height=\"40\" bkcolor=\"#FFFF0000\" "
                             "selectedbkcolor=\"#FF0000FF\"/></VerticalLayout></Window>";
  // Rendered with no state it shows bkcolor; forced select selects it and shows selectedbkcolor.
  EXPECT_EQ(Render(layout).At(30, 20), kRed);
  EXPECT_EQ(Render(layout, "select").At(30, 20), kBlue);
}

TEST_F(ButtonPictures, TheRootItselfIsNotForced) {
  // The Option is the Window's direct child, the root, and forced states leave it in its plain
  // red.
  const std::string layout =
      "<Window size=\"60,40\"><Option bkcolor=\"#FFFF0000\" hotbkcolor=\"#FF00FF00\" selectedbkcolor=\"#FF0000FF\"/>"
      "</Window>";
  EXPECT_EQ(Render(layout, "hover").At(30, 20), kRed);
  EXPECT_EQ(Render(layout, "select").At(30, 20), kRed);
}

// --- Bad input ---

struct BadInputCase {
  const char* label;
  const char* attributes;
};

// Counts that are zero, negative, huge, out of range or not numbers, and images, sources and fonts
// that are missing or out of bounds.
const BadInputCase kBadInputCases[] = {
    {"zero count", "stateimage=\"strip.png\" statecount=\"0\""},
    {"negative count", "stateimage=\"strip.png\" statecount=\"-4\""},
    {"enormous count", "stateimage=\"strip.png\" statecount=\"2147483647\""},
    {"count past the range", "stateimage=\"strip.png\" statecount=\"99999999999999\""},
    {"count that is no number", "stateimage=\"strip.png\" statecount=\"many\""},
    {"missing strip", "stateimage=\"nothing.png\" statecount=\"4\""},
    {"empty strip", "stateimage=\"\" statecount=\"4\""},
    {"strip with a source outside it", "stateimage=\"file='strip.png' source='900,900,2000,2000'\" statecount=\"4\""},
    {"image source beyond the image", "hotimage=\"file='red.png' source='-50,-50,90000,90000'\""},
    {"missing images", "hotimage=\"nothing.png\" pushedimage=\"x/y/z.png\" normalimage=\"\""},
    {"selected strip with enormous count",
     "selected=\"true\" selectedstateimage=\"strip.png\" selectedstatecount=\"2147483647\""},
    {"fonts that do not exist", "text=\"Aa\" hotfont=\"999\" pushedfont=\"-7\" selectedfont=\"12345\""},
};

class ButtonBadInput : public ButtonPictures, public testing::WithParamInterface<BadInputCase> {};

// Each case is rendered in all five states. Render already requires exit code 0 and a decodable
// picture, and the size must stay that of the 60 × 40 window.
TEST_P(ButtonBadInput, GivesACleanPictureInEveryState) {
  for (const char* state : {"normal", "hover", "push", "disable", "select"}) {
    const Picture picture = Render(
        Row(std::string("<Option width=\"60\" bkcolor=\"#FF0000FF\" ") + GetParam().attributes + "/>"), state);
    ASSERT_EQ(picture.width, 60) << state;
    ASSERT_EQ(picture.height, 40) << state;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonBadInput, testing::ValuesIn(kBadInputCases), LabelName{});

TEST_F(ButtonPictures, EnormousStripCountDrawsNothingOfTheStrip) {
  const Picture picture = Render(
      Row("<Button width=\"60\" bkcolor=\"#FF0000FF\" stateimage=\"strip.png\" statecount=\"2147483647\"/>"));
  EXPECT_EQ(picture.At(30, 20), kBlue) << "cells of no width leave the background";
}

TEST_F(ButtonPictures, LargeGroupUnderForcedSelectEndsWithItsLastOptionSelected) {
  // Ten thousand one-pixel options, all in group g and all selected in markup. Under forced select
  // exactly one column may be green, the last one at x = 9999.
  std::string controls;
  for (int i = 0; i < 10000; ++i) {
    controls += "<Option width=\"1\" group=\"g\" selected=\"true\" bkcolor=\"#FF0000FF\" selectedbkcolor=\"#FF00FF00\"/>";
  }
  const std::string layout = "<Window size=\"10000,4\"><HorizontalLayout>" + controls + "</HorizontalLayout></Window>";
  const Picture picture = Render(layout, "select");
  ASSERT_EQ(picture.width, 10000);
  int selected = 0;
  for (int x = 0; x < picture.width; ++x) selected += picture.At(x, 2) == kGreen;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(picture.At(9999, 2), kGreen);
}

}  // namespace
