// Buttons, options and check boxes: attributes, state bits, groups, strip cutting and the
// selected font.

#include "controls/buttons/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/buttons/option.h"
#include "controls/control_state.h"
#include "controls/layouts/linear_layout.h"
#include "paint/paint_manager.h"
#include "platform/graphics/native_window.h"
#include "platform/system/work_counter.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::Utf8ToUi;

// --- Attributes ---

TEST(ButtonAttributes, EachNameReachesItsField) {
  CButtonUI b;
  // focuedfont, not focusedfont, is the spelling that sets the focused font. Names match in any
  // letter case (PushedBkColor), and #FF000001 is read as 0xFF000001.
  const std::pair<const char16_t*, const char16_t*> attributes[] = {
      {u"hotbkcolor", u"#FF000001"},     {u"PushedBkColor", u"#FF000002"}, {u"disabledbkcolor", u"#FF000003"},
      {u"hottextcolor", u"#FF000004"},   {u"pushedtextcolor", u"#FF000005"}, {u"focusedtextcolor", u"#FF000006"},
      {u"hotfont", u"7"},                {u"pushedfont", u"8"},            {u"focuedfont", u"9"},
      {u"normalimage", u"n.png"},        {u"hotimage", u"h.png"},          {u"pushedimage", u"p.png"},
      {u"focusedimage", u"f.png"},       {u"disabledimage", u"d.png"},     {u"hotforeimage", u"hf.png"},
      {u"statecount", u"4"},             {u"bindtabindex", u"2"},          {u"bindtablayoutname", u"tabs"},
      {u"textcolor", u"#FF00000A"},
  };
  for (const auto& [name, value] : attributes) b.SetAttribute(name, value);
  EXPECT_EQ(b.GetHotBkColor(), 0xFF000001u);
  EXPECT_EQ(b.GetPushedBkColor(), 0xFF000002u);
  EXPECT_EQ(b.GetDisabledBkColor(), 0xFF000003u);
  EXPECT_EQ(b.GetHotTextColor(), 0xFF000004u);
  EXPECT_EQ(b.GetPushedTextColor(), 0xFF000005u);
  EXPECT_EQ(b.GetFocusedTextColor(), 0xFF000006u);
  EXPECT_EQ(b.GetHotFont(), 7);
  EXPECT_EQ(b.GetPushedFont(), 8);
  EXPECT_EQ(b.GetFocusedFont(), 9);
  EXPECT_EQ(b.GetNormalImage(), u"n.png");
  EXPECT_EQ(b.GetHotImage(), u"h.png");
  EXPECT_EQ(b.GetPushedImage(), u"p.png");
  EXPECT_EQ(b.GetFocusedImage(), u"f.png");
  EXPECT_EQ(b.GetDisabledImage(), u"d.png");
  EXPECT_EQ(b.GetHotForeImage(), u"hf.png");
  EXPECT_EQ(b.GetStateCount(), 4);
  EXPECT_EQ(b.GetBindTabIndex(), 2);
  EXPECT_EQ(b.GetBindTabLayoutName(), u"tabs");
  EXPECT_EQ(b.GetTextColor(), 0xFF00000Au) << "label attributes still reach the label";
}

TEST(ButtonAttributes, OddCases) {
  CButtonUI b;
  EXPECT_EQ(b.GetTextStyle(), 0x25u) << "single line, vertically and horizontally centred";
  b.SetAttribute(u"FocuedFont", u"3");
  EXPECT_EQ(b.GetFocusedFont(), -1) << "the misspelt name matches only exactly";
  // A pair that matches no attribute is kept as a custom attribute under its name as written.
  EXPECT_EQ(b.GetCustomAttribute(u"FocuedFont"), u"3");
  b.SetAttribute(u"focusedfont", u"4");
  EXPECT_EQ(b.GetFocusedFont(), -1) << "the correct spelling is not an attribute";
  b.SetAttribute(u"bindtabindex", u"5");
  b.SetAttribute(u"bindtabindex", u"-1");
  EXPECT_EQ(b.GetBindTabIndex(), 5) << "negative indexes are ignored";

  b.SetAttribute(u"normalimage", u"n.png");
  b.SetAttribute(u"stateimage", u"strip.png");
  EXPECT_EQ(b.GetNormalImage(), u"") << "a new strip empties the normal image";
  // A normalimage set after the strip is kept: the strip empties the normal image only at the
  // moment it is set.
  b.SetAttribute(u"normalimage", u"n.png");
  EXPECT_EQ(b.GetNormalImage(), u"n.png");
}

TEST(OptionAttributes, EachNameReachesItsField) {
  // A check box takes option attributes, and an option in turn takes button ones.
  CCheckBoxUI c;
  const std::pair<const char16_t*, const char16_t*> attributes[] = {
      {u"selectedbkcolor", u"#FF000001"}, {u"selectedtextcolor", u"#FF000002"}, {u"selectedfont", u"3"},
      {u"selectedimage", u"s.png"},       {u"selectedhotimage", u"sh.png"},      {u"selectedpushedimage", u"sp.png"},
      {u"selectedforeimage", u"sf.png"},  {u"selecteddisimage", u"sd.png"},      {u"selectedstateimage", u"st.png"},
      {u"selectedstatecount", u"3"},      {u"group", u"g"},                       {u"enableautocheck", u"TRUE"},
      {u"hotbkcolor", u"#FF000004"},
  };
  for (const auto& [name, value] : attributes) c.SetAttribute(name, value);
  EXPECT_EQ(c.GetSelectedBkColor(), 0xFF000001u);
  EXPECT_EQ(c.GetSelectedTextColor(), 0xFF000002u);
  EXPECT_EQ(c.GetSelectedFont(), 3);
  EXPECT_EQ(c.GetSelectedImage(), u"") << "the selected strip, set after it, empties it";
  EXPECT_EQ(c.GetSelectedHotImage(), u"sh.png");
  EXPECT_EQ(c.GetSelectedPushedImage(), u"sp.png");
  EXPECT_EQ(c.GetSelectedForeImage(), u"sf.png");
  EXPECT_EQ(c.GetSelectedDisabledImage(), u"sd.png");
  EXPECT_EQ(c.GetSelectedStateImage(), u"st.png");
  EXPECT_EQ(c.GetSelectedStateCount(), 3);
  EXPECT_EQ(c.GetGroup(), u"g");
  // "TRUE" in capitals still enables auto check.
  EXPECT_TRUE(c.IsAutoCheck());
  EXPECT_EQ(c.GetCustomAttribute(u"enableautocheck"), u"TRUE") << "the pair also goes on to the option";
  EXPECT_EQ(c.GetHotBkColor(), 0xFF000004u) << "button attributes still reach the button";
}

// Each class answers to its own name and its bases' names, but not to derived ones: a button is
// not an Option, and an option is not a CheckBox. Names match in any letter case.
TEST(ButtonClasses, NamesAndInterfaces) {
  CButtonUI button;
  COptionUI option;
  CCheckBoxUI check;
  EXPECT_EQ(button.GetClassText(), u"ButtonUI");
  EXPECT_EQ(option.GetClassText(), u"OptionUI");
  EXPECT_EQ(check.GetClassText(), u"CheckBoxUI");
  EXPECT_EQ(button.AsInterface(u"button"), &button);
  EXPECT_EQ(button.AsInterface(u"Option"), nullptr);
  EXPECT_NE(button.AsInterface(u"Label"), nullptr);
  EXPECT_EQ(option.AsInterface(u"Option"), &option);
  EXPECT_EQ(option.AsInterface(u"Button"), static_cast<CButtonUI*>(&option));
  EXPECT_EQ(option.AsInterface(u"CheckBox"), nullptr);
  EXPECT_EQ(check.AsInterface(u"checkbox"), &check);
  EXPECT_EQ(check.AsInterface(u"Option"), static_cast<COptionUI*>(&check));
  EXPECT_EQ(check.AsInterface(u"Button"), static_cast<CButtonUI*>(&check));
}

// --- State bits ---

TEST(ButtonState, EnablingSetsTheWholeState) {
  CButtonUI button;
  // Disabling replaces the hot and focused bits with the disabled bit alone, and enabling again
  // clears the state to 0.
  button.SetButtonState(StateHot | StateFocused);
  button.SetEnabled(false);
  EXPECT_EQ(button.GetButtonState(), uint32_t{StateDisabled});
  button.SetEnabled(true);
  EXPECT_EQ(button.GetButtonState(), 0u);

  COptionUI option;
  option.SetSelected(true, false);
  EXPECT_EQ(option.GetButtonState(), uint32_t{StateSelected});
  option.SetButtonState(StateHot);
  option.SetEnabled(false);
  EXPECT_EQ(option.GetButtonState(), uint32_t{StateDisabled});
  option.SetEnabled(true);
  EXPECT_EQ(option.GetButtonState(), uint32_t{StateSelected}) << "enabled and selected";
  option.SetSelected(false, false);
  EXPECT_EQ(option.GetButtonState(), 0u);
}

TEST(ButtonState, SelectingChangesOnlyTheSelectedBit) {
  COptionUI option;
  // Selecting keeps hot and pushed, and only adds the selected bit.
  option.SetButtonState(StateHot | StatePushed);
  option.SetSelected(true, true);
  EXPECT_EQ(option.GetButtonState(), uint32_t{StateHot | StatePushed | StateSelected});
  option.SetButtonState(StateHot);
  option.SetSelected(true, true);
  EXPECT_EQ(option.GetButtonState(), uint32_t{StateHot}) << "an unchanged flag changes nothing";
  // IsSelected reads a flag kept apart from the state bits, which SetButtonState(StateHot) has
  // just cleared.
  EXPECT_TRUE(option.IsSelected());
}

// --- Groups ---

class OptionGroups : public testing::Test {
 protected:
  // Attached to the manager as children of a row, like a built layout's controls.
  COptionUI* Add(const char16_t* group) {
    // The group is set before Add, and the option joins the manager's group when the already
    // attached row adds it; the row takes ownership.
    auto* option = new COptionUI();
    option->SetGroup(group);
    row_->Add(option);
    return option;
  }
  void SetUp() override {
    // Init gets the window before the row is attached. row_ is only borrowed, since the manager
    // owns the row after AttachDialog.
    manager_.Init(&window_);
    auto row = std::make_unique<CHorizontalLayoutUI>();
    row_ = row.get();
    manager_.AttachDialog(std::move(row));
  }

  // A zero-sized window is enough for group bookkeeping.
  platform::NativeWindow window_{0, 0};
  CPaintManagerUI manager_;
  CHorizontalLayoutUI* row_ = nullptr;
};

TEST_F(OptionGroups, SelectingOneDeselectsTheOthersOfItsGroupOnly) {
  COptionUI* a = Add(u"g");
  COptionUI* b = Add(u"g");
  COptionUI* other = Add(u"h");
  COptionUI* loose = Add(u"");
  // Each is selected first, and then b, which shares g with a.
  for (COptionUI* o : {a, other, loose}) o->SetSelected(true, true);
  b->SetSelected(true, true);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_TRUE(other->IsSelected());
  EXPECT_TRUE(loose->IsSelected());
  EXPECT_EQ(a->GetButtonState() & StateSelected, 0u);
  // other and loose are in other groups or none, so only a and b are members of g.
  EXPECT_EQ(manager_.GetOptionGroup(u"g").MemberCount(), 2u);
}

TEST_F(OptionGroups, JoiningAgainKeepsOneEntryAndMovingLeavesTheOldGroup) {
  COptionUI* a = Add(u"g");
  // Attaching a to the same manager again does not list it twice.
  a->SetManager(&manager_, row_, true);
  EXPECT_EQ(manager_.GetOptionGroup(u"g").MemberCount(), 1u);
  COptionUI* b = Add(u"g");
  a->SetSelected(true, true);
  // Moving a to another group removes it from g, so b's later selection does not reach a.
  a->SetGroup(u"elsewhere");
  EXPECT_EQ(manager_.GetOptionGroup(u"g").MemberCount(), 1u);
  b->SetSelected(true, true);
  EXPECT_TRUE(a->IsSelected()) << "no longer in b's group";
  // An empty group name removes a from elsewhere without joining it to another group.
  a->SetGroup(u"");
  EXPECT_TRUE(manager_.GetOptionGroup(u"elsewhere").IsEmpty());
}

TEST_F(OptionGroups, ADestroyedOptionLeavesItsGroup) {
  COptionUI* a = Add(u"g");
  COptionUI* b = Add(u"g");
  b->SetSelected(true, true);
  EXPECT_TRUE(row_->Remove(b));  // deletes it
  // Destroying b removed it from g, leaving only a.
  EXPECT_EQ(manager_.GetOptionGroup(u"g").MemberCount(), 1u);
  a->SetSelected(true, true);  // would touch the removed option if it were still listed
  EXPECT_TRUE(a->IsSelected());
}

TEST_F(OptionGroups, TenThousandOptionsKeepOneSelected) {
  std::vector<COptionUI*> options;
  // Each selection deselects the option selected before it, so exactly one of the 10000 is
  // selected at the end.
  for (int i = 0; i < 10000; ++i) options.push_back(Add(u"big"));
  for (COptionUI* o : options) o->SetSelected(true, true);
  int selected = 0;
  for (COptionUI* o : options) selected += o->IsSelected();
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(options.back()->IsSelected());
}

// Selecting each option of a group in turn visits the one selected before, not the whole
// group: twice the options cost twice the work.
TEST_F(OptionGroups, SelectingEachInTurnVisitsOnlyTheSelected) {
  // Adds count options to a fresh group and returns the visits WorkCounter records while each is
  // selected in turn.
  const auto visits = [this](const char16_t* group, int count) {
    std::vector<COptionUI*> options;
    for (int i = 0; i < count; ++i) options.push_back(Add(group));
    platform::WorkCounter::Reset();
    for (COptionUI* o : options) o->SetSelected(true, true);
    EXPECT_TRUE(options.back()->IsSelected());
    EXPECT_FALSE(options.front()->IsSelected());
    return platform::WorkCounter::Get(platform::WorkKind::kOptionGroupVisit);
  };
  const uint64_t small = visits(u"small", 2000), large = visits(u"large", 4000);
  // 2000 options give at least 1999 visits, one for each option's predecessor.
  EXPECT_GE(small, 1999u) << "each selection finds the one before it";
  // With linear cost, 4000 options may take at most 2.5 times the visits of 2000. If each
  // selection walked the whole group, the visits would grow about fourfold.
  EXPECT_LE(large, small * 5 / 2);
}

TEST(OptionGroupLifetime, AnOptionMayOutliveTheManagerItJoined) {
  auto option = std::make_unique<COptionUI>();
  {
    platform::NativeWindow window{0, 0};
    CPaintManagerUI manager;
    manager.Init(&window);
    option->SetManager(&manager, nullptr, true);
    option->SetGroup(u"g");
    ASSERT_EQ(manager.GetOptionGroup(u"g").MemberCount(), 1u);
    // The option is detached while the manager still exists, and it is destroyed only after the
    // manager's scope has ended.
    option->SetManager(nullptr, nullptr, false);
  }
  option.reset();  // must not reach the manager that is gone
  SUCCEED();
}

TEST(OptionGroupLifetime, StartingTheManagerAfreshEmptiesTheGroups) {
  auto option = std::make_unique<COptionUI>();
  {
    platform::NativeWindow window{0, 0};
    CPaintManagerUI manager;
    manager.Init(&window);
    option->SetManager(&manager, nullptr, true);
    option->SetGroup(u"g");
    // A second Init on the same manager clears its groups, even though the option is still
    // attached.
    manager.Init(&window);
    EXPECT_TRUE(manager.GetOptionGroup(u"g").IsEmpty());
    option->SetManager(nullptr, nullptr, false);
  }
  option.reset();  // listed nowhere, and the manager is gone
  SUCCEED();
}

// The builder lends each control the manager while it applies the attributes, so an option
// that names its group before selecting itself deselects the options built before it.
TEST(OptionGroupLifetime, MarkupSelectionDeselectsOptionsBuiltEarlier) {
  LaidOutLayout layout(u"<Window><HorizontalLayout>"
                       u"<Option group=\"g\" selected=\"true\"/><Option group=\"g\" selected=\"true\"/>"
                       u"<CheckBox selected=\"true\"/><CheckBox selected=\"true\"/>"
                       u"<Option group=\"h\" selected=\"true\"/><Option selected=\"true\" group=\"h\"/>"
                       u"</HorizontalLayout></Window>",
                       {0, 0, 100, 20});
  // Child(i) is the row's i-th child, reached through the Option interface, to which check boxes
  // also answer.
  auto selected = [&](int i) { return static_cast<COptionUI*>(layout.Child(i)->AsInterface(u"Option"))->IsSelected(); };
  EXPECT_FALSE(selected(0));
  EXPECT_TRUE(selected(1));
  EXPECT_TRUE(selected(2));
  EXPECT_TRUE(selected(3)) << "ungrouped check boxes stay selected";
  // Option 4 is the first option of h, so nothing comes before it to deselect it.
  EXPECT_TRUE(selected(4));
  EXPECT_TRUE(selected(5)) << "selected before it had a group: joining selects nothing anew";
}

// --- Strips ---

class StripCutting : public testing::Test {
 protected:
  void SetUp() override {
    // The skin location is process-wide, so each test starts from a reset one that points at its
    // own temporary folder.
    SkinLocation::Instance().Reset();
    CPaintManagerUI::SetSkinFolder(Utf8ToUi(skin_.Path().string()));
    // A 400 × 50 strip and its @150 file at 1.5 times the size, 600 × 75.
    skin_.Write("strip.png", PngFrom(400, 50, [](int, int) { return 0xFF112233u; }));
    skin_.Write("strip@150.png", PngFrom(600, 75, [](int, int) { return 0xFF112233u; }));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  // The button of markup after one paint, which cuts the strip.
  static std::unique_ptr<LaidOutLayout> Painted(const std::u16string& button, int32_t dpi = 96) {
    // The layout is 60 × 40. A DPI other than 96 is set before the first paint, because that paint
    // is when the strip gets cut.
    auto layout = std::make_unique<LaidOutLayout>(
        (u"<Window><HorizontalLayout>" + button + u"</HorizontalLayout></Window>").c_str(), platform::Rect{0, 0, 60, 40});
    if (dpi != 96) layout->Manager().GetDpiScaler().SetDpi(dpi);
    layout->Manager().RenderControlToBitmap(layout->Root());
    return layout;
  }
  static CButtonUI& ButtonOf(LaidOutLayout& layout) {
    // The button is reached through its interface name, so options work here too.
    return *static_cast<CButtonUI*>(layout.Child(0)->AsInterface(u"Button"));
  }

  TempFolder skin_;
};

UiString Cell(const char* source) {
  // The descriptor expected for a cell of strip.png cut to source, with a zero dest and an empty
  // restype.
  return u"res='strip.png' restype='' dest='0,0,0,0' source='" + Utf8ToUi(source) + u"'";
}

TEST_F(StripCutting, FourCellsGoToNormalHotPushedAndDisabled) {
  auto layout = Painted(u"<Button stateimage=\"strip.png\" statecount=\"4\"/>");
  CButtonUI& b = ButtonOf(*layout);
  // 400 pixels over 4 cells gives 100 each, in the order normal, hot, pushed and disabled.
  EXPECT_EQ(b.GetNormalImage(), Cell("0,0,100,50"));
  EXPECT_EQ(b.GetHotImage(), Cell("100,0,200,50"));
  EXPECT_EQ(b.GetPushedImage(), Cell("200,0,300,50"));
  EXPECT_EQ(b.GetDisabledImage(), Cell("300,0,400,50"));
}

TEST_F(StripCutting, FewerCellsShareTheirImages) {
  auto two = Painted(u"<Button stateimage=\"strip.png\" statecount=\"2\" disabledimage=\"d.png\"/>");
  // With two cells each is 200 wide, and cell 1 serves both hot and pushed.
  EXPECT_EQ(ButtonOf(*two).GetHotImage(), Cell("200,0,400,50"));
  EXPECT_EQ(ButtonOf(*two).GetPushedImage(), Cell("200,0,400,50"));
  EXPECT_EQ(ButtonOf(*two).GetDisabledImage(), u"d.png") << "no fourth cell";
  auto three = Painted(u"<Button stateimage=\"strip.png\" statecount=\"3\"/>");
  // With three cells, 400 / 3 = 133 by integer division, so cell 2 ends at 399 and the last column
  // is never used.
  EXPECT_EQ(ButtonOf(*three).GetHotImage(), Cell("133,0,266,50"));
  EXPECT_EQ(ButtonOf(*three).GetPushedImage(), Cell("266,0,399,50"));
}

TEST_F(StripCutting, KeepsTheFileTypeAndDestinationButNotOtherKeys) {
  // file= is written back as res=, dest is kept, and corner and fade are dropped.
  auto layout = Painted(u"<Button stateimage=\"file='strip.png' dest='1,2,30,40' corner='4,4,4,4' fade='100'\" "
                        u"statecount=\"4\"/>");
  EXPECT_EQ(ButtonOf(*layout).GetNormalImage(), u"res='strip.png' restype='' dest='1,2,30,40' source='0,0,100,50'");
}

TEST_F(StripCutting, NothingIsCutWithoutACountOrAnImage) {
  // A count of 0, a negative count, an unreadable file or no count leaves every image as it was
  // set.
  for (const char16_t* markup : {u"<Button stateimage=\"strip.png\" statecount=\"0\" hotimage=\"h.png\"/>",
                                 u"<Button stateimage=\"strip.png\" statecount=\"-2\" hotimage=\"h.png\"/>",
                                 u"<Button stateimage=\"missing.png\" statecount=\"4\" hotimage=\"h.png\"/>",
                                 u"<Button stateimage=\"strip.png\" hotimage=\"h.png\"/>"}) {
    auto layout = Painted(markup);
    EXPECT_EQ(ButtonOf(*layout).GetNormalImage(), u"");
    EXPECT_EQ(ButtonOf(*layout).GetHotImage(), u"h.png");
  }
}

TEST_F(StripCutting, EnormousCountGivesEmptyCells) {
  // 400 / 2147483647 is 0, so every cell is empty and sits at the left edge.
  auto layout = Painted(u"<Button stateimage=\"strip.png\" statecount=\"2147483647\"/>");
  EXPECT_EQ(ButtonOf(*layout).GetNormalImage(), Cell("0,0,0,50"));
  EXPECT_EQ(ButtonOf(*layout).GetDisabledImage(), Cell("0,0,0,50"));
}

TEST_F(StripCutting, AtHighDpiACellNamesTheFileTheStripWasMeasuredFrom) {
  // Drawn, a cell's descriptor is renamed again (strip@150@150.png, not in this skin): so it
  // names the measured file under nodpi, and its destination as written, scaled when drawn.
  auto layout = Painted(u"<Button stateimage=\"file='strip.png' dest='0,0,20,20'\" statecount=\"4\"/>", 144);
  EXPECT_EQ(ButtonOf(*layout).GetNormalImage(),
            u"res='strip@150.png' restype='' dest='0,0,20,20' nodpi='true' source='0,0,150,75'");
}

TEST_F(StripCutting, AtHighDpiTheMeasuredCellIsDrawnUnlessADoublySuffixedFileIsThere) {
  // Cell 0 of strip@150.png red, the rest green; the doubly suffixed file, when present, blue.
  const auto cells = [](int x, int) { return x < 150 ? 0xFFFF0000u : 0xFF00FF00u; };
  skin_.Write("strip@150.png", PngFrom(600, 75, cells));
  const char16_t* button = u"<Button stateimage=\"strip.png\" statecount=\"4\"/>";
  const auto pixel = [&](int x, int y) {
    auto layout = Painted(button, 144);
    return layout->Manager().RenderControlToBitmap(layout->Root())->PixelAt(x, y);
  };
  EXPECT_EQ(pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(pixel(57, 37), 0xFFFF0000u) << "one cell stretched over the whole button";

  // 900 × 112 is the @150 file scaled once more, and blue anywhere shows that this file was drawn.
  skin_.Write("strip@150@150.png", PngFrom(900, 112, [](int, int) { return 0xFF0000FFu; }));
  EXPECT_EQ(pixel(30, 20), 0xFF0000FFu) << "a cell file named for the doubled suffix is found first";
}

// A count of 4 still cuts 100-wide cells, but only the selected, selected hot and selected pushed
// images are filled; the disabled one comes from selecteddisimage.
TEST_F(StripCutting, SelectedStripHasThreeCells) {
  auto layout = Painted(u"<Option selected=\"true\" selectedstateimage=\"strip.png\" selectedstatecount=\"4\" "
                        u"selecteddisimage=\"d.png\"/>");
  auto& option = static_cast<COptionUI&>(ButtonOf(*layout));
  EXPECT_EQ(option.GetSelectedImage(), Cell("0,0,100,50"));
  EXPECT_EQ(option.GetSelectedHotImage(), Cell("100,0,200,50"));
  EXPECT_EQ(option.GetSelectedPushedImage(), Cell("200,0,300,50"));
  EXPECT_EQ(option.GetSelectedDisabledImage(), u"d.png");
  EXPECT_EQ(option.GetNormalImage(), u"") << "the button's strip is not cut while selected";
}

// --- Measuring ---

TEST(OptionSize, SelectedOptionIsMeasuredInItsSelectedFont) {
  LaidOutLayout layout(u"<Window><Font id=\"0\" name=\"Arial\" size=\"12\"/><Font id=\"1\" name=\"Arial\" size=\"40\"/>"
                       u"<HorizontalLayout><Option font=\"0\" selectedfont=\"1\" autocalcwidth=\"true\" text=\"Wide\"/>"
                       u"</HorizontalLayout></Window>",
                       {0, 0, 400, 100});
  auto* option = static_cast<COptionUI*>(layout.Child(0)->AsInterface(u"Option"));
  // Font 1 is size 40 against font 0's 12, so the selected width exceeds twice the plain one.
  const platform::Size plain = option->MeasureSize({400, 100});
  option->SetSelected(true, false);
  const platform::Size selected = option->MeasureSize({400, 100});
  EXPECT_GT(selected.cx, plain.cx * 2);
  EXPECT_GT(selected.cy, plain.cy);
  option->SetSelected(false, false);
  // Deselecting brings back exactly the plain measure.
  EXPECT_EQ(option->MeasureSize({400, 100}), plain);
}

}  // namespace
