#pragma once
// Text drawn and measured on the vector canvas with the toolkit's text style bits: alignment,
// single or multiple lines broken at any character, "&" mnemonics with their underline, end
// ellipsis, clipping to the rectangle and measuring.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/geometry/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/shader.h"
#include "platform/system/ui_string.h"
#include "platform/text/text_run.h"
#include "platform/text/typeface.h"

class CPaintManagerUI;

// How the vector text draws: face, size, where the run sits around its anchor, and the fill.
struct SkiaTextPaint {
  enum class Align { kLeft, kCenter, kRight };
  std::shared_ptr<const platform::Typeface> typeface;
  float size = 12;
  Align align = Align::kLeft;
  bool underline_text = false;  // the whole text underlined (an underlined font)
  platform::Paint paint;
};

// The lines of one text in one rectangle, for one draw or measure.
class SkiaTextLayout {
 public:
  SkiaTextLayout(UiStringView text, const platform::RectF& rect, const SkiaTextPaint& paint, uint32_t style);

  const UiString& Text() const { return text_; }
  const std::vector<int32_t>& Underlined() const { return underlined_; }
  const std::vector<std::pair<int32_t, int32_t>>& Lines() const { return lines_; }

  // Draws (unless the style only measures) and returns the rectangle the text takes.
  platform::RectF Draw(platform::Canvas& canvas) const;

 private:
  void BreakLines();
  float Anchor() const;
  float Placed(float x, float width) const;
  float PlainRun(platform::Canvas& canvas, size_t start, size_t end, float x, float y) const;
  float EllipsisRun(platform::Canvas& canvas, size_t start, size_t end, float x, float y) const;
  float LineRun(platform::Canvas& canvas, size_t line, float y, bool ellipsis) const;
  bool Measuring() const;
  void DrawLine(platform::Canvas& canvas, float x0, float x1, float y) const;

  UiString text_;
  std::vector<int32_t> underlined_;
  std::vector<std::pair<int32_t, int32_t>> lines_;
  platform::RectF rect_;
  const SkiaTextPaint& paint_;
  uint32_t style_;
  std::unique_ptr<platform::TextRun> run_;
};

// Draws text in rect through the window's canvas (or only measures when there is none);
// with the calculate-rectangle bit the rectangle the text needs is written back.
void DrawSkiaText(CPaintManagerUI* manager, UiStringView text, platform::Rect& rect, uint32_t color, int32_t font,
                  uint32_t style, platform::ShaderRef shader = nullptr);
