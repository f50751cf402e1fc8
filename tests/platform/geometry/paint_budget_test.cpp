// The paint-work account: every raster operation is charged before it draws, and one the
// budget cannot take draws nothing at all.

#include "platform/geometry/paint_budget.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/tiled_blit.h"
#include "platform/system/warning_sink.h"
#include "platform/text/font.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_run.h"
#include "platform/text/text_style.h"
#include "platform/text/typeface.h"
#include "tests/support/test_font.h"

namespace {

using platform::PaintBudget;

// Every test bitmap is 64 by 64. OnCanvas clips it to 2..62 in both directions.
constexpr int kSide = 64;

// The fixture puts the units back to 0 and empties the warning sink after each test, so neither a
// test's limit nor its warning lines reach the next test.
class PaintBudgetTest : public testing::Test {
 protected:
  void TearDown() override {
    PaintBudget::SetUnitsForTesting(0);
    platform::WarningSink::Reset();
  }
};

// A source image with every pixel different, opaque or not.
platform::Bitmap Picture(int width, int height) {
  platform::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The offset is (y × width + x) × 4 bytes. The cast to size_t keeps the product from
      // overflowing int on large pictures.
      uint8_t* px = bitmap.Pixels() + (static_cast<size_t>(y) * width + x) * 4;
      // Red and green follow x and y in steps of 8; at 12 by 9 they stay below 256. Alpha is 0x80
      // where x + y is a multiple of 3, for example (0, 0) and (1, 2), and 0xFF elsewhere, so
      // blending paths see partly transparent pixels.
      px[0] = static_cast<uint8_t>(x * 8);
      px[1] = static_cast<uint8_t>(y * 8);
      px[2] = 0x40;
      px[3] = (x + y) % 3 ? 0xFF : 0x80;
    }
  }
  return bitmap;
}

const platform::Bitmap& Source() {
  // The 12 by 9 picture is built once, on first use, and shared by every operation that draws an
  // image.
  static const platform::Bitmap source = Picture(12, 9);
  return source;
}

platform::ImageView ViewOf(const platform::Bitmap& bitmap) {
  // The view points into the bitmap's pixels, so the bitmap must outlive it; Source's static does.
  return {bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes()};
}

const platform::Font& TextFont() { return TestFont(u"Arial", 14); }

platform::Paint Filled(uint32_t color) {
  platform::Paint paint;
  paint.color = color;
  paint.anti_alias = true;
  return paint;
}

struct Operation {
  const char* name;
  // draw gets a fresh zeroed bitmap each time, and SCOPED_TRACE reports the name.
  std::function<void(platform::Bitmap&)> draw;
};

void OnCanvas(platform::Bitmap& bitmap, const std::function<void(platform::Canvas&)>& draw) {
  platform::Canvas canvas(bitmap.Pixels(), bitmap.Width(), bitmap.Height(), bitmap.RowBytes());
  // Clipping in by 2 pixels makes each canvas charge differ from the bitmap's full area.
  canvas.ClipRect({2, 2, kSide - 2.0f, kSide - 2.0f});  // charges are cut to the clip
  draw(canvas);
}

void OnDeviceContext(platform::Bitmap& bitmap, const std::function<void(platform::DeviceContext&)>& draw) {
  platform::DeviceContext dc(bitmap);
  // The viewport shift and then the clip are applied before every device-context operation, so
  // charges are taken after both.
  dc.SetViewportOrigin({3, 1});
  dc.IntersectClipRect({0, 0, 50, 60});
  draw(dc);
}

// Every kind of raster operation of the device context and the canvas, those made of several
// drawing steps (blurs, nine patches, tiles, text) included.
const Operation kOperations[] = {
    {"FillRect", [](auto& b) { OnDeviceContext(b, [](auto& dc) { dc.FillRect({-8, 4, 30, 20}, 0xFF336699); }); }},
    {"FillGradient",
     [](auto& b) {
       OnDeviceContext(b, [](auto& dc) {
         // The gradient goes from opaque red to half-transparent blue.
         dc.FillGradient({0, 0, 40, 30}, 0xFFFF0000, 0x800000FF, platform::GradientDirection::kHorizontal);
       });
     }},
    {"DrawLine", [](auto& b) { OnDeviceContext(b, [](auto& dc) { dc.DrawLine({0, 0}, {40, 50}, {0xFF00FF00, 3}); }); }},
    {"StrokeRect",
     [](auto& b) {
       OnDeviceContext(b, [](auto& dc) { dc.StrokeRect({4, 4, 40, 40}, {0xFF00FF00, 2, platform::PenStyle::kDash}); });
     }},
    {"StrokeRoundedRect",
     [](auto& b) { OnDeviceContext(b, [](auto& dc) { dc.StrokeRoundedRect({4, 4, 30, 20, 6}, 3, 0xFF112233); }); }},
    {"FillRoundedRect",
     [](auto& b) { OnDeviceContext(b, [](auto& dc) { dc.FillRoundedRect({4, 4, 30, 20, 6}, 0xC0112233); }); }},
    {"CopyBitmap",
     [](auto& b) { OnDeviceContext(b, [](auto& dc) { dc.CopyBitmap(Source(), {0, 0, 12, 9}, {5, 5, 17, 14}); }); }},
    {"BlendBitmap stretched",
     [](auto& b) {
       // The 12 by 9 source is stretched to 40 by 30 and blended at alpha 200.
       OnDeviceContext(b, [](auto& dc) { dc.BlendBitmap(Source(), {0, 0, 12, 9}, {5, 5, 45, 35}, 200); });
     }},
    {"DrawWithCairo text",
     [](auto& b) {
       OnDeviceContext(b, [](auto& dc) {
         const platform::Rect box{0, 0, 50, 40};
         // TextWork(box, 12) states the work before the cairo callback runs. The callback's
         // drawing is then charged, or refused, as a single operation.
         dc.DrawWithCairo(platform::TextWork(box, 12), [&](cairo_t* cr) {
           // DrawFormattedText receives r, a mutable copy of box, not box itself.
           platform::Rect r = box;
           platform::DrawFormattedText(cr, TextFont(), u"Budget words", r, platform::text_style::kWordBreak,
                                       0xFF000000);
         });
       });
     }},
    {"DrawTiledBitmap copies",
     [](auto& b) {
       OnDeviceContext(b, [](auto& dc) {
         // The 12 by 9 tile is repeated across 20 by 9.
         platform::DrawTiledBitmap(dc, Source(), {{0, 0, 12, 9}, {0, 0, 20, 9}, true, false}, true, 255);
       });
     }},
    {"DrawTiledBitmap stretched strip",
     [](auto& b) {
       OnDeviceContext(b, [](auto& dc) {
         // The same tile is laid across a 60 by 50 strip with the other mode flag.
         platform::DrawTiledBitmap(dc, Source(), {{0, 0, 12, 9}, {0, 0, 60, 50}, true, false}, false, 255);
       });
     }},
    {"Canvas Clear", [](auto& b) { OnCanvas(b, [](auto& c) { c.Clear(0x80402010); }); }},
    {"Canvas DrawRect with a gradient",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         platform::Paint paint = Filled(0xFF000000);
         paint.shader = std::make_shared<platform::Shader>(
             platform::LinearGradient{{0, 0}, {40, 10}, {0xFFFF0000, 0xFF0000FF}, {}});
         c.DrawRect({4, 4, 50, 30}, paint);
       });
     }},
    {"Canvas dashed stroke",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         platform::Paint paint = Filled(0xFF000000);
         paint.style = platform::PaintStyle::kStroke;
         paint.stroke_width = 2;
         // Half-pixel dashes and gaps split the 44 by 34 outline into hundreds of dashes.
         paint.dash = platform::DashEffect{{0.5f, 0.5f}, 0};
         c.DrawRect({6, 6, 50, 40}, paint);
       });
     }},
    {"Canvas shadow (blurred rounded rectangle)",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         platform::Paint paint = Filled(0x80000000);
         // An outer blur of 6 around a rounded rectangle, as for a shadow.
         paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kOuter, 6};
         c.DrawRRect(platform::RRect::MakeRectXY({16, 16, 48, 40}, 4, 4), paint);
       });
     }},
    {"Canvas blurred circle",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         platform::Paint paint = Filled(0xFF0000FF);
         paint.mask_filter = platform::BlurMaskFilter{platform::BlurMaskFilter::Style::kNormal, 4};
         c.DrawCircle({30, 30}, 12, paint);
       });
     }},
    {"Canvas blurred image",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         platform::Paint paint;
         // The image is blurred by 3 across and 5 down while being stretched to 30 by 20.
         paint.image_filter = platform::BlurImageFilter{3, 5};
         c.DrawImageRect(ViewOf(Source()), {0, 0, 12, 9}, {10, 10, 40, 30}, paint);
       });
     }},
    {"Canvas nine patches",
     [](auto& b) {
       // The centre {3, 3, 9, 6} of the source is stretched over 60 by 50.
       OnCanvas(b, [](auto& c) { c.DrawImageNine(ViewOf(Source()), {3, 3, 9, 6}, {0, 0, 60, 50}, Filled(0xFF000000)); });
     }},
    {"Canvas text",
     [](auto& b) {
       OnCanvas(b, [](auto& c) {
         // typeface stays alive until DrawText returns, because the run refers to it.
         const auto typeface = platform::Typeface::MakeFromName("Arial", 0);  // the run keeps a reference
         const platform::TextRun run(*typeface, 16, u"Work");
         c.DrawText(run, 0, 4, 4, 30, Filled(0xFF000000));
       });
     }},
};

bool Blank(const platform::Bitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // A fresh bitmap is all zeros, so any non-zero pixel means something was drawn.
      if (bitmap.PixelAt(x, y) != 0) return false;
    }
  }
  return true;
}

// Both bitmaps must be the same size; only a's dimensions are walked.
bool SamePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    }
  }
  return true;
}

// Draws the operation alone in a render of its own; the units it charged.
int64_t DrawInRender(const Operation& operation, platform::Bitmap& bitmap) {
  // The Render opens the account. Spent is read before it is destroyed.
  const PaintBudget::Render render;
  operation.draw(bitmap);
  return PaintBudget::Spent();
}

// With a budget of exactly what an operation charges it draws as it always does; one unit
// less and it leaves every pixel as it was, whatever steps it is made of.
TEST_F(PaintBudgetTest, EachOperationDrawsWholeOrNotAtAll) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    platform::Bitmap unbounded(kSide, kSide);
    // The first pass runs without a set limit and records what the operation charges; it must
    // charge something and draw something.
    const int64_t units = DrawInRender(operation, unbounded);
    ASSERT_GT(units, 0);
    ASSERT_FALSE(Blank(unbounded));

    // A budget of exactly that charge must reproduce the same spend and the same pixels without
    // stopping the render.
    PaintBudget::SetUnitsForTesting(units);
    platform::Bitmap exact(kSide, kSide);
    EXPECT_EQ(DrawInRender(operation, exact), units);
    EXPECT_FALSE(PaintBudget::Stopped());
    EXPECT_TRUE(SamePixels(exact, unbounded));

    // One unit short, the whole operation is refused: nothing is spent and every pixel stays zero,
    // even for operations made of several steps.
    PaintBudget::SetUnitsForTesting(units - 1);
    platform::Bitmap short_of_it(kSide, kSide);
    EXPECT_EQ(DrawInRender(operation, short_of_it), 0);
    EXPECT_TRUE(PaintBudget::Stopped());
    EXPECT_TRUE(Blank(short_of_it));
    // Reset here as well, so the next operation's first pass is not limited by this one's budget.
    PaintBudget::SetUnitsForTesting(0);
  }
}

// Each accepted operation costs this fixed amount on top of the pixels it reaches.
constexpr int64_t kOperation = platform::PaintCost::kPerOperation;

// What an operation charges follows the pixels it can reach within the clip, not the size
// it is asked for.
TEST_F(PaintBudgetTest, ChargesArePixelsWithinTheClip) {
  platform::Bitmap bitmap(kSide, kSide);
  platform::DeviceContext dc(bitmap);
  dc.IntersectClipRect({0, 0, 10, 20});
  const PaintBudget::Render render;
  // The fill is clipped to the 10 by 20 clip, so it charges 200 pixels.
  dc.FillRect({-1000, -1000, 1000, 1000}, 0xFF000000);
  EXPECT_EQ(PaintBudget::Spent(), kOperation + 200);
  // {5, 5, 8, 9} covers 3 by 4 = 12 pixels, giving 2 × kOperation + 212 in all.
  dc.FillRect({5, 5, 8, 9}, 0xFF000000);
  EXPECT_EQ(PaintBudget::Spent(), 2 * kOperation + 212);
}

// Once one operation is refused, every later one of the render is too, however small; the
// next render starts a new account. The limit is reported once.
TEST_F(PaintBudgetTest, ARefusedOperationStopsTheRestOfTheRender) {
  platform::WarningSink::SwitchOn();
  // After two 100-pixel fills, 150 units remain. The third fill needs kOperation + 200, which is
  // more than that.
  const int64_t budget = 2 * (kOperation + 100) + 150;
  PaintBudget::SetUnitsForTesting(budget);
  platform::Bitmap bitmap(kSide, kSide);
  platform::DeviceContext dc(bitmap);
  {
    const PaintBudget::Render render;
    dc.FillRect({0, 0, 10, 10}, 0xFF0000FF);    // 100 pixels
    dc.FillRect({10, 0, 20, 10}, 0xFF00FF00);   // 100 more
    dc.FillRect({20, 0, 40, 10}, 0xFFFF0000);   // 200 more: refused whole
    // After a refusal the render stays stopped, whatever the size of later requests.
    dc.FillRect({40, 0, 41, 1}, 0xFFFFFFFF);    // would fit, but the picture has stopped
    dc.FillRect({41, 0, 100, 10}, 0xFFFFFFFF);  // a second refusal reports nothing new
  }
  EXPECT_EQ(bitmap.PixelAt(5, 5), 0xFF0000FFu);
  EXPECT_EQ(bitmap.PixelAt(15, 5), 0xFF00FF00u);
  EXPECT_EQ(bitmap.PixelAt(20, 0), 0u);
  EXPECT_EQ(bitmap.PixelAt(39, 9), 0u);
  EXPECT_EQ(bitmap.PixelAt(40, 0), 0u);
  // Nothing is spent for refused operations, and the pixels they cover stay 0.
  EXPECT_EQ(PaintBudget::Spent(), 2 * (kOperation + 100));
  // The budget is printed as thousands, a comma, then the remainder from budget % 1000.
  EXPECT_EQ(platform::WarningSink::Lines(),
            std::vector<std::string>{"limit reached: paint work of the picture (" + std::to_string(budget / 1000) +
                                     "," + std::to_string(budget % 1000) + " pixel units)"});

  // A new Render starts a fresh account, so the earlier stop no longer applies.
  const PaintBudget::Render next;
  dc.FillRect({20, 0, 30, 10}, 0xFFFF0000);
  EXPECT_EQ(bitmap.PixelAt(25, 5), 0xFFFF0000u);
  EXPECT_EQ(PaintBudget::Spent(), kOperation + 100);
}

// Bitmaps painted within a render (layers) share its account; drawing outside any render
// (a bitmap no render paints) is not counted.
TEST_F(PaintBudgetTest, OnlyTheOutermostRenderOpensAnAccount) {
  // Outside any render even twice the default budget is accepted and not counted.
  EXPECT_TRUE(PaintBudget::Charge(PaintBudget::kDefaultUnits * 2));
  const PaintBudget::Render outer;
  EXPECT_EQ(PaintBudget::Spent(), 0);
  // Each Charge also adds kOperation. The nested layer's 5 goes to the outer account: 2 ×
  // kOperation + 10 + 5.
  ASSERT_TRUE(PaintBudget::Charge(10));
  {
    const PaintBudget::Render layer;
    ASSERT_TRUE(PaintBudget::Charge(5));
  }
  EXPECT_EQ(PaintBudget::Spent(), 2 * kOperation + 15);
  {
    // Within Prepaid a full default budget is accepted without changing Spent.
    const PaintBudget::Prepaid paid;
    EXPECT_TRUE(PaintBudget::Charge(PaintBudget::kDefaultUnits));
  }
  EXPECT_EQ(PaintBudget::Spent(), 2 * kOperation + 15);
}

}  // namespace
