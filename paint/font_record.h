#pragma once
// One font of a paint manager's font table: the description it was registered with, the
// font made from it at the current scale and language, and that font's metrics.

#include <cstdint>
#include <memory>

#include "platform/system/ui_string.h"
#include "platform/text/font.h"
#include "platform/text/text_metrics.h"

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
