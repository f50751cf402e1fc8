// Input controls in their stored state: edits (text, hint, password), the rich edit through
// its text service, the date-time, IP-address and hot-key controls, and the state-image rule
// they share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_state.h"
#include "controls/input/date_time.h"
#include "controls/input/edit.h"
#include "controls/input/hot_key.h"
#include "controls/input/input_state_images.h"
#include "controls/input/ip_address.h"
#include "controls/text/rich_edit.h"
#include "platform/files/host_address.h"
#include "platform/text/text_style.h"
#include "tests/support/rendered_layout.h"
#include "tests/support/scoped_env.h"

namespace {

using namespace platform::text_style;

// Edits paint white by default, so the checks below treat any pixel other than white as ink.
constexpr uint32_t kWhite = 0xFFFFFFFF;
// A large bold default font gives the glyphs enough solid pixels for the exact-colour checks
// below.
constexpr const char16_t* kBigFont = u"<Font id=\"0\" name=\"Arial\" size=\"28\" bold=\"true\" default=\"true\"/>";

// Puts a size attribute of "width,height" and the big font ahead of the body. For example,
// Window(200, 40, ...) yields size="200,40".
UiString Window(int width, int height, UiStringView body) {
  const std::string size = std::to_string(width) + "," + std::to_string(height);
  return u"<Window size=\"" + platform::AsciiToUi(size) + u"\">" + kBigFont + UiString(body) + u"</Window>";
}

// Extracts one 8-bit channel of an ARGB value. Shift 24 is alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t color, int shift) { return (color >> shift) & 0xFF; }

// Each channel of px lies between those of a and b.
bool Between(uint32_t px, uint32_t a, uint32_t b) {
  // All four channels are checked, alpha included, so a pixel passes only if it could be a mix of
  // a and b. For example, grey 0xFF808080 is not between white and 0xFF00FF00, because its green
  // 0x80 is below both greens of 0xFF.
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t v = Channel(px, shift), lo = std::min(Channel(a, shift), Channel(b, shift)),
                   hi = std::max(Channel(a, shift), Channel(b, shift));
    if (v < lo || v > hi) return false;
  }
  return true;
}

// --- The shared state-image rule ---

struct StateImageCase {
  const char* label;
  uint32_t state;
  InputStateImages images;
  // Each case lists the attributes applied in order and the state the rule must choose, including
  // fallbacks.
  std::vector<UiString> failing;  // images whose draw fails
  std::vector<UiString> drawn;    // draw calls in order
};

TEST(InputStateImages, DisabledThenFocusedThenHotElseNormal) {
  // Braced order is normal, hot, focused, disabled, the same fields read back below as .normal,
  // .hot, .focused and .disabled.
  const InputStateImages all{u"n", u"h", u"f", u"d"};
  const StateImageCase cases[] = {
      {"no state: the normal image", 0, all, {}, {u"n"}},
      {"disabled wins over focused and hot", StateDisabled | StateFocused | StateHot, all, {}, {u"d"}},
      {"focused wins over hot", StateFocused | StateHot, all, {}, {u"f"}},
      {"hot", StateHot, all, {}, {u"h"}},
      {"pushed is not a state of these controls", StatePushed, all, {}, {u"n"}},
      {"an empty chosen image falls back", StateHot, {u"n", u"", u"f", u"d"}, {}, {u"n"}},
      {"a failed draw falls back", StateDisabled, all, {u"d"}, {u"d", u"n"}},
      {"no normal image: nothing", 0, {u"", u"h", u"f", u"d"}, {}, {}},
  };
  for (const StateImageCase& c : cases) {
    std::vector<UiString> drawn;
    platform::DeviceContext dc;
    // The callback records each image the rule tries and fails for names in the failing list. The
    // recorded sequence therefore shows both the chosen image and any fallback to the normal one.
    c.images.Paint(dc, c.state, [&](platform::DeviceContext&, UiStringView image) {
      drawn.emplace_back(image);
      return std::find(c.failing.begin(), c.failing.end(), image) == c.failing.end();
    });
    // All cases share one test, so the label identifies which case failed.
    EXPECT_EQ(drawn, c.drawn) << c.label;
  }
}

TEST(InputStateImages, BitsFollowTheControlsFlags) {
  // The focused bit follows the second argument and the disabled bit follows the negated third,
  // and other bits are kept. Hot, focused and disabled with focus false and enabled true leave
  // only hot.
  EXPECT_EQ(WithFocusAndEnabled(StateHot, true, true), uint32_t{StateHot | StateFocused});
  EXPECT_EQ(WithFocusAndEnabled(StateHot | StateFocused | StateDisabled, false, true), uint32_t{StateHot});
  EXPECT_EQ(WithFocusAndEnabled(0, false, false), uint32_t{StateDisabled});
  InputStateImages images;
  // Without the exact-name flag, HotImage is accepted in mixed case. With the flag, the same
  // spelling is refused, so hot stays h.png. A pushed image is not one of the four and is refused.
  EXPECT_TRUE(images.SetFromAttribute(u"HotImage", u"h.png", false));
  EXPECT_FALSE(images.SetFromAttribute(u"HotImage", u"x.png", true)) << "exact names only when asked";
  EXPECT_FALSE(images.SetFromAttribute(u"pushedimage", u"p.png", false));
  EXPECT_EQ(images.hot, u"h.png");
}

// --- Edit ---

TEST(Edit, DefaultsAndAttributes) {
  CEditUI edit;
  EXPECT_EQ(edit.GetBkColor(), kWhite);
  EXPECT_EQ(edit.GetTextPadding(), (platform::Rect{4, 3, 4, 3}));
  EXPECT_EQ(edit.GetTipValueColor(), 0xFFBAC0C5u);
  EXPECT_EQ(edit.GetMaxChar(), 255);
  EXPECT_EQ(edit.GetPasswordChar(), u'*');
  EXPECT_EQ(edit.GetNativeBkColor(), kWhite);
  // ReadOnly and DisabledImage in mixed case still take effect below, so these names match
  // regardless of case. autoselall further down matches only as written.
  const std::pair<const char16_t*, const char16_t*> attributes[] = {
      {u"ReadOnly", u"TRUE"},        {u"numberonly", u"true"},      {u"password", u"true"},
      {u"passwordchar", u"#x"},      {u"maxchar", u"-1"},           {u"normalimage", u"n.png"},
      {u"DisabledImage", u"d.png"},  {u"tipvalue", u"Name"},        {u"tipvaluecolor", u"#FF112233"},
      {u"nativetextcolor", u"#FF445566"}, {u"nativebkcolor", u"#FF778899"}, {u"textcolor", u"#FF0000FF"},
  };
  for (const auto& [name, value] : attributes) edit.SetAttribute(name, value);
  EXPECT_TRUE(edit.IsReadOnly());
  EXPECT_TRUE(edit.IsNumberOnly());
  EXPECT_TRUE(edit.IsPasswordMode());
  EXPECT_EQ(edit.GetPasswordChar(), u'#') << "the value's first character";
  EXPECT_EQ(edit.GetMaxChar(), -1);
  EXPECT_EQ(edit.GetStateImages().normal, u"n.png");
  EXPECT_EQ(edit.GetStateImages().disabled, u"d.png");
  EXPECT_EQ(edit.GetTipValue(), u"Name");
  EXPECT_EQ(edit.GetTipValueColor(), 0xFF112233u);
  EXPECT_EQ(edit.GetNativeTextColor(), 0xFF445566u);
  EXPECT_EQ(edit.GetNativeBkColor(), 0xFF778899u);
  EXPECT_EQ(edit.GetTextColor(), 0xFF0000FFu) << "label attributes reach the label";

  edit.SetAttribute(u"passwordchar", u"");
  EXPECT_EQ(edit.GetPasswordChar(), u'#') << "an empty value keeps the character";
  edit.SetAttribute(u"AutoSelAll", u"true");
  EXPECT_FALSE(edit.IsAutoSelAll()) << "matched only as written";
  edit.SetAttribute(u"autoselall", u"TRUE");
  EXPECT_FALSE(edit.IsAutoSelAll()) << "and only with the exact value";
  edit.SetAttribute(u"autoselall", u"true");
  EXPECT_TRUE(edit.IsAutoSelAll());
  // The interface lookup accepts EDIT in capitals and also answers for the Label it builds on.
  EXPECT_NE(edit.AsInterface(u"EDIT"), nullptr);
  EXPECT_NE(edit.AsInterface(u"Label"), nullptr);
}

TEST(Edit, HeightFromItsFontUnlessFixed) {
  LaidOutLayout layout(u"<Window><Font id=\"0\" name=\"Arial\" size=\"20\"/>"
                       u"<VerticalLayout><Edit font=\"0\"/><Edit height=\"40\"/><Control/></VerticalLayout></Window>",
                       {0, 0, 200, 300});
  const int font_height = layout.Manager().FontRecordById(0)->Metrics().height;
  // The root is the VerticalLayout, reached through its IContainer interface so its items can be
  // indexed.
  auto* column = static_cast<IContainerUI*>(layout.Root()->AsInterface(u"IContainer"));
  // An edit without a fixed height gets its font's line height plus 6, which equals the default
  // top and bottom padding of 3 each. The second edit's fixed height of 40 wins over this.
  EXPECT_EQ(column->GetItemAt(0)->GetHeight(), font_height + 6);
  EXPECT_EQ(column->GetItemAt(1)->GetHeight(), 40);
}

TEST(Edit, EmptyShowsTheHintInItsColourOnWhite) {
  RenderedLayout picture(Window(200, 40, u"<Edit tipvalue=\"IHIH\" textcolor=\"#FFFF0000\"/>").c_str(), 200, 40);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(1, 1), kWhite) << "an edit is white by default";
  // Every pixel in the inked box must lie between white and the hint colour. This shows the red
  // text colour is not used while the edit is empty.
  const auto ink = picture.InkOver(kWhite, {0, 0, 200, 40});
  ASSERT_GT(ink.count, 50);
  EXPECT_GE(ink.box.left, 4) << "inside the text padding";
  int exact = 0;
  for (int y = ink.box.top; y < ink.box.bottom; ++y) {
    for (int x = ink.box.left; x < ink.box.right; ++x) {
      const uint32_t px = picture.At(x, y);
      ASSERT_TRUE(Between(px, kWhite, CEditUI::kDefaultHintColor)) << x << "," << y;
      exact += px == CEditUI::kDefaultHintColor;
    }
  }
  EXPECT_GT(exact, 10) << "the stems are drawn in the hint colour itself";
}

TEST(Edit, TextEqualToTheHintIsDrawnAsTheHint) {
  RenderedLayout same(Window(200, 40, u"<Edit tipvalue=\"IHIH\" text=\"IHIH\" textcolor=\"#FFFF0000\"/>").c_str(), 200, 40);
  RenderedLayout hint(Window(200, 40, u"<Edit tipvalue=\"IHIH\"/>").c_str(), 200, 40);
  RenderedLayout other(Window(200, 40, u"<Edit tipvalue=\"IHIH\" text=\"IHIHx\" textcolor=\"#FFFF0000\"/>").c_str(), 200,
                       40);
  // Text equal to the hint renders identically to an empty edit showing the hint, so it is drawn
  // in the hint colour and not in red. One extra character switches to the red text colour,
  // detected as red exceeding green by more than 100.
  EXPECT_TRUE(SamePixels(same.Pixels(), hint.Pixels()));
  EXPECT_GT(other.InkWhere([](uint32_t px) { return Channel(px, 16) > Channel(px, 8) + 100; }, {0, 0, 200, 40}).count,
            20)
      << "any other text in the text colour";
}

TEST(Edit, PasswordShowsOneMaskPerCharacter) {
  const auto edits = [](UiStringView attributes) {
    return Window(200, 40, u"<Edit " + UiString(attributes) + u" textcolor=\"#FF000000\"/>");
  };
  RenderedLayout masked(edits(u"password=\"true\" text=\"abc\"").c_str(), 200, 40);
  RenderedLayout stars(edits(u"text=\"***\"").c_str(), 200, 40);
  RenderedLayout plain(edits(u"text=\"abc\"").c_str(), 200, 40);
  // The masked text must match a plain "***" rendering, so each character becomes one password
  // character at the same positions.
  EXPECT_TRUE(SamePixels(masked.Pixels(), stars.Pixels()));
  EXPECT_FALSE(SamePixels(plain.Pixels(), stars.Pixels()));

  // The middle character is a surrogate pair of two UTF-16 units, yet the result must match three
  // hashes, not four.
  RenderedLayout own_char(edits(u"password=\"true\" passwordchar=\"#\" text=\"a\U0001D11Eb\"").c_str(), 200, 40);
  RenderedLayout hashes(edits(u"text=\"###\"").c_str(), 200, 40);
  EXPECT_TRUE(SamePixels(own_char.Pixels(), hashes.Pixels())) << "a surrogate pair is masked once";
}

TEST(Edit, DisabledUsesTheDisabledColourForTextAndHint) {
  for (const char16_t* body : {u"<Edit enabled=\"false\" text=\"IHIH\" disabledtextcolor=\"#FF00FF00\"/>",
                               u"<Edit enabled=\"false\" tipvalue=\"IHIH\" disabledtextcolor=\"#FF00FF00\"/>"}) {
    RenderedLayout picture(Window(200, 40, body).c_str(), 200, 40);
    const auto ink = picture.InkOver(kWhite, {0, 0, 200, 40});
    ASSERT_GT(ink.count, 20);
    // Any pixel that is neither white nor a white and green blend counts against the edit, so both
    // text and hint must use the disabled colour.
    const auto off_colour =
        picture.InkWhere([](uint32_t px) { return px != kWhite && !Between(px, kWhite, 0xFF00FF00); }, {0, 0, 200, 40});
    EXPECT_EQ(off_colour.count, 0) << platform::UiToUtf8(body);
  }
}

TEST(Edit, HugeHintsAndMasksStayInTheirBox) {
  // 100000 characters are far wider than the 100 px column, so the check is that drawing stays
  // inside each edit's box. With maxchar 0 the masked edit still shows masks right up to its edge.
  const UiString long_text(100000, u'W');
  const UiString body = u"<HorizontalLayout><Control width=\"50\"/><VerticalLayout width=\"100\">"
                        u"<Edit height=\"40\" tipvalue=\"" + long_text + u"\"/>"
                        u"<Edit height=\"40\" password=\"true\" maxchar=\"0\" text=\"" + long_text + u"\"/>"
                        u"</VerticalLayout><Control/></HorizontalLayout>";
  RenderedLayout picture(Window(200, 80, body).c_str(), 200, 80);
  ASSERT_TRUE(picture.Ok());
  // Anything non-zero counts as ink, because pixels that nothing paints stay 0.
  const auto ink = picture.InkWhere([](uint32_t px) { return px != 0; }, {0, 0, 200, 80});
  // Columns 50 to 150 are the edit column between the 50 px control and the trailing control, and
  // rows 0 to 80 hold the two 40 px edits.
  EXPECT_EQ(ink.box, (platform::Rect{50, 0, 150, 80})) << "the white boxes, and nothing outside them";
  EXPECT_GT(picture.InkOver(kWhite, {50, 40, 150, 80}).count, 100) << "masks up to the edge";
}

// --- Rich edit ---

TEST(RichEdit, AttributesSetStyleBitsAndFlags) {
  CRichEditUI edit;
  const std::pair<const char16_t*, const char16_t*> attributes[] = {
      {u"autovscroll", u"true"}, {u"autohscroll", u"true"}, {u"readonly", u"true"}, {u"password", u"true"},
      {u"align", u"center"},     {u"MultiLine", u"true"},   {u"wanttab", u"true"},  {u"rich", u"true"},
      {u"transparent", u"false"}, {u"font", u"3"},          {u"textcolor", u"#FF010203"},
      {u"MaxChar", u"0"},        {u"TextPadding", u"1,2,3,4"}, {u"TipValue", u"Hint"},
      {u"TipValueColor", u"#FF040506"}, {u"TipValueAlign", u"right"},
  };
  for (const auto& [name, value] : attributes) edit.SetAttribute(name, value);
  // The other attributes are read back through their own getters below, not through the style
  // bits.
  EXPECT_EQ(edit.GetStyleBits(), 0x40u | 0x80u | 0x800u | 0x20u | 0x1u);
  EXPECT_TRUE(edit.IsReadOnly());
  EXPECT_TRUE(edit.IsMultiLine());
  EXPECT_TRUE(edit.IsWantTab());
  EXPECT_TRUE(edit.IsRich());
  EXPECT_FALSE(edit.IsTransparent());
  EXPECT_EQ(edit.GetFont(), 3);
  EXPECT_EQ(edit.GetTextColor(), 0xFF010203u);
  EXPECT_EQ(edit.GetMaxChar(), 0);
  EXPECT_EQ(edit.GetTextPadding(), (platform::Rect{1, 2, 3, 4}));
  EXPECT_EQ(edit.GetTipValue(), u"Hint");
  EXPECT_EQ(edit.GetTipValueColor(), 0xFF040506u);
  // Right alignment for the hint also brings the single-line flag.
  EXPECT_EQ(edit.GetTipValueAlign(), uint32_t{kSingleLine | kRight});

  CRichEditUI exact;
  exact.SetAttribute(u"ReadOnly", u"true");
  exact.SetAttribute(u"password", u"TRUE");
  exact.SetAttribute(u"multiline", u"True");
  exact.SetAttribute(u"align", u"right");
  exact.SetAttribute(u"align", u"left");
  EXPECT_EQ(exact.GetStyleBits(), 0u) << "exact names and the exact value true; left clears the alignment";
  EXPECT_FALSE(exact.IsReadOnly());
  EXPECT_FALSE(exact.IsMultiLine());
  // ReadOnly in another case is not taken by the rich edit and is kept as a custom attribute of
  // its container base.
  EXPECT_EQ(exact.GetCustomAttribute(u"ReadOnly"), u"true") << "a name in another case is the container's";
  // Interface names match only in their exact case.
  EXPECT_EQ(exact.AsInterface(u"richedit"), nullptr);
  EXPECT_NE(exact.AsInterface(u"RichEdit"), nullptr);
}

TEST(RichEdit, ScrollBarsAreTheContainersToo) {
  CRichEditUI edit;
  edit.SetAttribute(u"vscrollbar", u"true");
  EXPECT_EQ(edit.GetStyleBits(), 0x202000u);
  EXPECT_NE(edit.GetVerticalScrollBar(), nullptr);
  // Lowercase vscrollbar set style bits and created the bar. HScrollBar in another case adds no
  // bits but still creates the container's horizontal scroll bar.
  edit.SetAttribute(u"HScrollBar", u"true");
  EXPECT_EQ(edit.GetStyleBits(), 0x202000u) << "another case reaches only the container";
  EXPECT_NE(edit.GetHorizontalScrollBar(), nullptr);
}

TEST(RichEdit, TheServiceDrawsTheTextInsideThePadding) {
  RenderedLayout picture(
      Window(300, 120, u"<VerticalLayout><RichEdit text=\"Rich text\" textpadding=\"20,30,0,0\" "
                       u"textcolor=\"#FF0000FF\" bkcolor=\"#FFFFFFFF\"/></VerticalLayout>").c_str(),
      300, 120);
  const auto ink = picture.InkOver(kWhite, {0, 0, 300, 120});
  ASSERT_GT(ink.count, 30);
  EXPECT_GE(ink.box.left, 20);
  EXPECT_GE(ink.box.top, 30);
  // With a 30 px top padding in a 120 px window, a top edge below 45 shows the text starts at the
  // padding instead of being centred.
  EXPECT_LT(ink.box.top, 45) << "from the top, not centred";
  // A pixel with more red than blue cannot come from blue text on white.
  const auto foreign = picture.InkWhere([](uint32_t px) { return px != kWhite && Channel(px, 16) > Channel(px, 0); },
                                        {0, 0, 300, 120});
  EXPECT_EQ(foreign.count, 0) << "in the text colour";
}

TEST(RichEdit, WithoutInitialisationItStillDrawsItsText) {
  RenderedLayout root(Window(300, 60, u"<RichEdit text=\"Rooted\" bkcolor=\"#FFFFFFFF\"/>").c_str(), 300, 60);
  // The rich edit is the window's root here, with no surrounding layout.
  EXPECT_GT(root.InkOver(kWhite, {0, 0, 300, 60}).count, 30);
}

TEST(RichEdit, PasswordAndMultiLine) {
  const auto one = [](UiStringView attributes) {
    return Window(300, 200, u"<VerticalLayout><RichEdit " + UiString(attributes) +
                                u" bkcolor=\"#FFFFFFFF\" textcolor=\"#FF000000\"/></VerticalLayout>");
  };
  RenderedLayout masked(one(u"password=\"true\" text=\"abc\"").c_str(), 300, 200);
  RenderedLayout stars(one(u"text=\"***\"").c_str(), 300, 200);
  EXPECT_TRUE(SamePixels(masked.Pixels(), stars.Pixels()));

  const UiString words = u"text=\"one two three four five six seven eight nine ten\"";
  RenderedLayout single(one(words).c_str(), 300, 200);
  RenderedLayout multi(one(words + u" multiline=\"true\"").c_str(), 300, 200);
  RenderedLayout scrolling(one(words + u" multiline=\"true\" autohscroll=\"true\"").c_str(), 300, 200);
  // Heights of the inked boxes stand for line counts. Wrapping must add more than 10 px over a
  // single line, while autohscroll keeps one line despite multiline.
  const int single_height = single.InkOver(kWhite, {0, 0, 300, 200}).box.Height();
  EXPECT_GT(multi.InkOver(kWhite, {0, 0, 300, 200}).box.Height(), single_height + 10) << "wraps";
  EXPECT_LE(scrolling.InkOver(kWhite, {0, 0, 300, 200}).box.Height(), single_height) << "scrolls sideways instead";
}

TEST(RichEdit, HintWhileEmpty) {
  RenderedLayout hint(Window(300, 60, u"<VerticalLayout><RichEdit tipvalue=\"IHIH\" tipvaluealign=\"right\" "
                                      u"bkcolor=\"#FFFFFFFF\"/></VerticalLayout>").c_str(),
                      300, 60);
  const auto ink = hint.InkOver(kWhite, {0, 0, 300, 60});
  ASSERT_GT(ink.count, 20);
  EXPECT_GT(ink.box.left, 150) << "right-aligned";
  // The centre of the ink box must be within 4 px of row 30, half of the 60 px window.
  EXPECT_NEAR((ink.box.top + ink.box.bottom) / 2, 30, 4) << "vertically centred";
  // 0xFFBAC0C5 is the default hint colour also seen in the edit defaults, so the rich edit uses it
  // when no colour is set.
  const auto off = hint.InkWhere([](uint32_t px) { return px != kWhite && !Between(px, kWhite, 0xFFBAC0C5); },
                                 {0, 0, 300, 60});
  EXPECT_EQ(off.count, 0) << "in the hint colour";
  RenderedLayout text(Window(300, 60, u"<VerticalLayout><RichEdit tipvalue=\"IHIH\" text=\"x\" textcolor=\"#FFFF0000\" "
                                      u"bkcolor=\"#FFFFFFFF\"/></VerticalLayout>").c_str(),
                      300, 60);
  // The x is drawn at the left, so a right edge under 60 shows the right-aligned hint is gone.
  EXPECT_LT(text.InkOver(kWhite, {0, 0, 300, 60}).box.right, 60) << "no hint once there is text";
}

// --- Date and time, IP address, hot key ---

TEST(DateTime, ShowsTheTimeOfCreation) {
  EXPECT_EQ(FormatDateTime({2023, 1, 2, 3, 4, 5}, true), u"2023-01-02 03:04:05");
  // A three-digit year is padded to four characters with a leading space, not with zeros.
  EXPECT_EQ(FormatDateTime({987, 11, 30, 23, 59, 0}, true), u" 987-11-30 23:59:00");
  EXPECT_EQ(FormatDateTime({2023, 1, 2, 3, 4, 5}, false), u"2023-01-02");

  // Fixing this variable makes the control's creation time a known instant, so the expected text
  // follows from it.
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  CDateTimeUI date_time;
  EXPECT_EQ(date_time.GetText(), u"2023-11-14 22:13:20");
  date_time.SetAttribute(u"ShowTime", u"false");
  EXPECT_FALSE(date_time.IsShowTime());
  EXPECT_EQ(date_time.GetText(), u"2023-11-14 22:13:20") << "the flag does not reformat";
  date_time.SetAttribute(u"readonly", u"true");
  EXPECT_TRUE(date_time.IsReadOnly());
  // A text attribute replaces the formatted time entirely.
  date_time.SetAttribute(u"text", u"fixed");
  EXPECT_EQ(date_time.GetText(), u"fixed");
  EXPECT_NE(date_time.AsInterface(u"DateTime"), nullptr);
  EXPECT_EQ(date_time.AsInterface(u"datetime"), nullptr);
}

TEST(IPAddress, ShowsTheMachinesAddressAsFourNumbers) {
  EXPECT_EQ(FormatIPv4(0), u"0.0.0.0");
  // The most significant byte is printed first.
  EXPECT_EQ(FormatIPv4(0xC0A80102), u"192.168.1.2");
  EXPECT_EQ(FormatIPv4(0xFFFFFFFF), u"255.255.255.255");
  CIPAddressUI address;
  // The control starts with the local host's IPv4 address as a number, and its text is that number
  // formatted.
  EXPECT_EQ(address.GetIP(), platform::LocalHostIPv4Address());
  EXPECT_EQ(address.GetText(), FormatIPv4(address.GetIP()));
  EXPECT_NE(address.AsInterface(u"IPAddress"), nullptr);
  EXPECT_NE(address.AsInterface(u"Label"), nullptr);
}

// Columns of the picture with any ink between x0 and x1.
std::vector<int> InkedColumns(const platform::Bitmap& bitmap, int x0, int x1) {
  // Each column is listed once, because the inner loop stops at the first non-white pixel in it.
  std::vector<int> columns;
  for (int x = x0; x < x1; ++x) {
    for (int y = 0; y < bitmap.Height(); ++y) {
      if (bitmap.PixelAt(x, y) != kWhite) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

TEST(IPAddressEx, DotsAtTheQuartersAndFieldsOnceSet) {
  const UiString markup = Window(400, 40, u"<IPAddressEx text=\"x\" textpadding=\"0,0,0,0\" textcolor=\"#FF000000\"/>");
  LaidOutLayout layout(markup.c_str(), {0, 0, 400, 40});
  auto* control = static_cast<CIPAddressExUI*>(layout.Root()->AsInterface(u"IPAddressEx"));
  ASSERT_NE(control, nullptr);
  // Text is set to "x" only so the control has a text and paints its dots.
  EXPECT_TRUE(control->IsReadOnly());
  const auto dots = layout.Manager().RenderControlToBitmap(layout.Root());
  const std::vector<int> columns = InkedColumns(*dots, 0, 400);
  ASSERT_FALSE(columns.empty());
  for (const int x : columns) {
    // Rounds x to the nearest multiple of 100, a quarter boundary of the 400 px control. For
    // example, x = 105 gives 155 / 100 = 1 and lies in [100, 112), which passes. x = 60 also gives
    // 1 but fails x >= 100.
    const int quarter = (x + 50) / 100;
    EXPECT_TRUE(quarter >= 1 && quarter <= 3 && x >= quarter * 100 && x < quarter * 100 + 12)
        << "a dot just right of a quarter, at " << x;
  }
  control->SetFields({10, 0, 0, 1});
  const auto fields = layout.Manager().RenderControlToBitmap(layout.Root());
  // Once fields are set, ink must appear in the middle of the first quarter (50 to 100) and in the
  // last quarter (350 to 400).
  EXPECT_FALSE(InkedColumns(*fields, 50, 100).empty()) << "the first field at an eighth";
  EXPECT_FALSE(InkedColumns(*fields, 350, 400).empty()) << "the last one in the last quarter";

  control->SetText(u"");
  const auto empty = layout.Manager().RenderControlToBitmap(layout.Root());
  // With an empty text neither dots nor fields are drawn.
  EXPECT_TRUE(InkedColumns(*empty, 0, 400).empty()) << "nothing without a text";
}

TEST(HotKey, ExactAttributesAndPlainText) {
  CHotKeyUI hot_key;
  hot_key.SetAttribute(u"normalimage", u"n.png");
  // FocusedImage in another case is not taken by the hot key and goes to its custom attributes,
  // while lowercase normalimage is taken.
  hot_key.SetAttribute(u"FocusedImage", u"f.png");
  hot_key.SetAttribute(u"nativebkcolor", u"#FF010203");
  EXPECT_EQ(hot_key.GetStateImages().normal, u"n.png");
  EXPECT_EQ(hot_key.GetStateImages().focused, u"");
  EXPECT_EQ(hot_key.GetCustomAttribute(u"FocusedImage"), u"f.png");
  EXPECT_EQ(hot_key.GetNativeBkColor(), 0xFF010203u);
  EXPECT_EQ(hot_key.AsInterface(u"hotkey"), nullptr);

  RenderedLayout picture(Window(200, 40, u"<HotKey text=\"Ctrl+&amp;A\" bkcolor=\"#FFFFFFFF\" textcolor=\"#FF000000\"/>").c_str(),
                         200, 40);
  RenderedLayout label(Window(200, 40, u"<Label text=\"Ctrl+&amp;A\" bkcolor=\"#FFFFFFFF\" textcolor=\"#FF000000\"/>").c_str(),
                       200, 40);
  EXPECT_GT(picture.InkOver(kWhite, {0, 0, 200, 40}).count, 30);
  // &amp; reaches the control as an ampersand. Matching a label's pixels shows the hot key draws
  // this text exactly as a label would.
  EXPECT_TRUE(SamePixels(picture.Pixels(), label.Pixels())) << "its text is drawn as a label's";
}

}  // namespace
