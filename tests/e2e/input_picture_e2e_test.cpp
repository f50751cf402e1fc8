// Input and decorative controls through the binary: reproducible date-time pictures, the
// machine's address from local sources, forced states on a fading button, and combos showing
// their selection.

#include <gtest/gtest.h>

#include <string>

#include "controls/input/ip_address.h"
#include "platform/files/host_address.h"
#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

// Returns the raw PNG bytes the binary writes, so tests compare pictures byte for byte.
std::string Rendered(const std::string& layout, const std::vector<std::string>& switches = {}) {
  const BinaryResult result = RunLayoutRender(layout, switches);
  EXPECT_EQ(result.exit_code, 0) << result.output;
  return result.output;
}

// One control fills the 240 × 30 window with a white background and black text, so two controls
// match only if they draw the same text in the same place.
std::string OneControl(const std::string& element) {
  return "<Window size=\"240,30\"><" + element + " bkcolor=\"#FFFFFFFF\" textcolor=\"#FF000000\"/></Window>";
}

TEST(InputPictures, SourceDateEpochMakesDateTimePicturesReproducible) {
  // 1700000000 seconds is 2023-11-14 22:13:20 UTC, the label text below; the second ScopedEnv adds
  // 60 seconds while the first is still in scope.
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  const std::string first = Rendered(OneControl("DateTime"));
  const std::string label = Rendered(OneControl("Label text=\"2023-11-14 22:13:20\""));
  EXPECT_EQ(first, label) << "the epoch's time, in UTC, drawn as a label";
  EXPECT_EQ(Rendered(OneControl("DateTime")), first);
  ScopedEnv later("SOURCE_DATE_EPOCH", "1700000060");
  EXPECT_NE(Rendered(OneControl("DateTime")), first) << "a minute later is another picture";
}

TEST(InputPictures, TheAddressComesFromTheMachineItself) {
  // The test works out the address in its own process through the same platform calls, so the
  // match holds only if the binary sees the same address.
  const std::string address = platform::UiToUtf8(FormatIPv4(platform::LocalHostIPv4Address()));
  EXPECT_EQ(Rendered(OneControl("IPAddress")), Rendered(OneControl("Label text=\"" + address + "\"")));
}

TEST(InputPictures, FadeButtonHoverShowsTheNormalImagePushShowsThePushedOne) {
  TempFolder skin;
  skin.Write("n.png", PngFrom(2, 2, [](int, int) { return 0xFFFF0000u; }));
  skin.Write("h.png", PngFrom(2, 2, [](int, int) { return 0xFF00FF00u; }));
  skin.Write("p.png", PngFrom(2, 2, [](int, int) { return 0xFF0000FFu; }));
  const std::string layout =
      "<Window size=\"40,20\"><HorizontalLayout><FadeButton normalimage=\"n.png\" hotimage=\"h.png\" "
      "pushedimage=\"p.png\"/></HorizontalLayout></Window>";
  const std::string skin_switch = "--skin_path=" + skin.Path().string();
  // Gives 0 when the output does not decode, which matches neither expected colour.
  const auto centre = [&](const char* state) {
    const auto picture = DecodePicture(Rendered(layout, {skin_switch, std::string("--button_state=") + state}));
    return picture ? picture->At(20, 10) : 0u;
  };
  // PngFrom takes 0xAARRGGBB, while At gives 0xRRGGBBAA, so red 0xFFFF0000 reads back as
  // 0xFF0000FF.
  EXPECT_EQ(centre("hover"), 0xFF0000FFu) << "red: the normal image";
  EXPECT_EQ(centre("push"), 0x0000FFFFu) << "blue: the pushed image";
}

TEST(InputPictures, CombosShowTheirSelectionAsALabelShowsItsText) {
  // The second item is the selected one, so a combo must draw "Two" the way a label with that text
  // does.
  const auto combo = [](const std::string& element) {
    return "<Window size=\"240,30\"><" + element + " bkcolor=\"#FFFFFFFF\" textcolor=\"#FF000000\">" +
           "<ListLabelElement text=\"One\"/><ListLabelElement text=\"Two\" selected=\"true\"/></" + element +
           "></Window>";
  };
  const std::string label = Rendered(OneControl("Label text=\"Two\""));
  EXPECT_EQ(Rendered(combo("Combo")), label);
  EXPECT_EQ(Rendered(combo("ComboEx")), label)
      << "the extended combo is registered by the render command and paints as the combo";
}

}  // namespace
