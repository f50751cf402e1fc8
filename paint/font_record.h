#pragma once
// One font of a paint manager's font table: the description it was registered with, the
// font made from it at the current scale and language, and that font's metrics.

#include <cstdint>
#include <memory>

#include "platform/font.h"
#include "platform/text_metrics.h"
#include "platform/ui_string.h"

struct FontRecord {
  UiString face;     // as given
  int32_t size = 0;  // pixel em height at 100 %, unscaled
  bool bold = false;
  bool underline = false;
  bool italic = false;
  // Shared so that text being drawn keeps its font when the table replaces the record.
  std::shared_ptr<const platform::Font> font;

  const platform::FontDescription& Description() const { return font->Description(); }
  // Measured on first use.
  const platform::TextMetrics& Metrics() const { return font->Metrics(); }
};
