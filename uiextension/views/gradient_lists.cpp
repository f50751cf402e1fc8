/*
 * Parses comma-separated colour and float lists with one shared loop. The loop trims each piece,
 * skips empty ones and stops once kMaxGradientListItems items are kept.
 */
#include "uiextension/views/gradient_lists.h"

#include "paint/color_value.h"
#include "uiextension/views/decimal_value.h"

namespace {

template <typename Item, typename ReadPiece>
std::vector<Item> ParseList(UiStringView text, ReadPiece read_piece) {
  std::vector<Item> items;
  size_t start = 0;
  // Using start <= size lets the piece after a trailing comma be seen and skipped: "1,,2" gives
  // the pieces "1", "" and "2", so two items.
  while (start <= text.size() && items.size() < kMaxGradientListItems) {
    size_t comma = text.find(u',', start);
    if (comma == UiStringView::npos) comma = text.size();
    const UiStringView piece = platform::TrimSpaces(text.substr(start, comma - start));
    if (!piece.empty()) items.push_back(read_piece(piece));
    start = comma + 1;
  }
  return items;
}

}  // namespace

ColorList ParseColorList(UiStringView text) { return ParseList<uint32_t>(text, ParseColorValue); }

FloatList ParseFloatList(UiStringView text) { return ParseList<float>(text, ReadDecimal); }
