#pragma once
// CRollTextUI: a label whose text scrolls through it once the program starts it rolling.
// Markup cannot start a roll, so a layout shows the label's background, images and border
// but no text.

#include <cstdint>

#include "controls/text/label.h"

class CRollTextUI : public CLabelUI {
 public:
  static constexpr int32_t kDefaultRollStep = 3;

  UiString GetClassText() const override { return u"RollTextUI"; }
  void* AsInterface(UiStringView name) override;
  void SetText(UiStringView text) override;
  void SetPosition(const platform::Rect& rect, bool invalidate = true) override;
  void PaintText(platform::DeviceContext& dc) override;

  // The program's calls: the text shows from its start, at the roll offset, until the roll
  // ends. Nothing advances the offset in a render.
  void BeginRoll();
  void EndRoll();
  bool IsRolling() const { return rolling_; }
  int32_t GetRollStep() const { return roll_step_; }
  int32_t GetRollOffset() const { return roll_offset_; }
  // The text's width on one line, measured when a roll begins; 0 after a new text or rectangle.
  int32_t GetTextExtent() const { return text_extent_; }

 private:
  int32_t roll_step_ = kDefaultRollStep;
  int32_t roll_offset_ = 0;
  bool rolling_ = false;
  int32_t text_extent_ = 0;
};
