// Whole renders under the paint-work budget: a render that spends it stops painting and still
// succeeds; real layouts stay far inside the default budget.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/geometry/paint_budget.h"
#include "platform/system/warning_sink.h"
#include "render/render_document.h"
#include "skin/skin_location.h"
#include "tests/support/build_paths.h"
#include "tests/support/file_bytes.h"
#include "tests/support/rendered_layout.h"
#include "uiextension/views/extension_registry.h"

namespace {

using platform::PaintBudget;

class PaintWorkRenderTest : public testing::Test {
 protected:
  void TearDown() override {
    PaintBudget::SetUnitsForTesting(0);
    platform::WarningSink::Reset();
    SkinLocation::Instance().Reset();
  }
};

constexpr const char16_t* kEmpty = u"<Window><Container/></Window>";
// Four fills in paint order: 100, 100, 1,600 and 1 pixels, each an operation.
constexpr const char16_t* kFourFills =
    u"<Window><Container>"
    u"<Control float=\"true\" pos=\"0,0,10,10\" bkcolor=\"#FF0000FF\"/>"
    u"<Control float=\"true\" pos=\"10,0,20,10\" bkcolor=\"#FF00FF00\"/>"
    u"<Control float=\"true\" pos=\"0,20,40,60\" bkcolor=\"#FFFF0000\"/>"
    u"<Control float=\"true\" pos=\"50,0,51,1\" bkcolor=\"#FFFFFFFF\"/>"
    u"</Container></Window>";

TEST_F(PaintWorkRenderTest, ControlsAfterTheBudgetIsSpentAreNotPainted) {
  // What the render charges before any control paints (clearing the canvas, where there is one).
  const RenderedLayout empty(kEmpty, 64, 64);
  ASSERT_TRUE(empty.Ok());
  const int64_t before_controls = PaintBudget::Spent();

  platform::WarningSink::SwitchOn();
  PaintBudget::SetUnitsForTesting(before_controls + 2 * (platform::PaintCost::kPerOperation + 100) + 150);
  const RenderedLayout picture(kFourFills, 64, 64);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.At(5, 5), 0xFF0000FFu);
  EXPECT_EQ(picture.At(15, 5), 0xFF00FF00u);
  // The third fill would pass the budget: none of it is drawn, nor the small one after it.
  EXPECT_FALSE(picture.AnyOtherThan({0, 20, 40, 60}, 0));
  EXPECT_EQ(picture.At(50, 0), 0u);
  EXPECT_THAT(platform::WarningSink::Lines(),
              testing::ElementsAre(testing::StartsWith("limit reached: paint work of the picture (")));
}

TEST_F(PaintWorkRenderTest, ARenderThatSpendsTheBudgetStillMakesAPicture) {
  RegisterRenderCommandControls();
  PaintBudget::SetUnitsForTesting(1);
  const RenderedPicture picture =
      RenderDocument("<Window size=\"300,200\"><VerticalLayoutEx bkcolor=\"#FF336699\" shadowbkcolor=\"#80000000\" "
                  "shadowblursize=\"40\"><Label text=\"unpainted\"/></VerticalLayoutEx></Window>",
                  RenderOptions{});
  EXPECT_EQ(picture.exit_code, 0);
  EXPECT_FALSE(picture.png.empty());
  EXPECT_TRUE(PaintBudget::Stopped());
}

// The shipped sample and the reference scene use well under a thousandth of the budget.
TEST_F(PaintWorkRenderTest, RealLayoutsStayFarInsideTheDefaultBudget) {
  RegisterRenderCommandControls();
  const std::string examples = kExamplesFolder;
  const std::string layouts[] = {examples + "/sample.xml", examples + "/../bench/layouts/reference_scene.xml"};
  RenderOptions options;
  options.skin_path = platform::Utf8ToUi(examples);
  for (const std::string& path : layouts) {
    SCOPED_TRACE(path);
    const std::string layout = ReadFileBytes(path);
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(RenderDocument(layout, options).exit_code, 0);
    RecordProperty(path.substr(path.rfind('/') + 1) + " paint units", std::to_string(PaintBudget::Spent()));
    EXPECT_GT(PaintBudget::Spent(), 0);
    EXPECT_LT(PaintBudget::Spent(), PaintBudget::kDefaultUnits / 1000);
    EXPECT_FALSE(PaintBudget::Stopped());
  }
}

}  // namespace
