#include "tests/support/test_font.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/text/font_description.h"
#include "platform/text/font_setup.h"

const platform::Font& TestFont(std::u16string_view face, int em_pixels) {
  // The font machinery is set up before the table exists, so that it outlives the fonts.
  [[maybe_unused]] static const bool configured = platform::InitializeFonts();
  static std::map<std::pair<std::u16string, int>, std::unique_ptr<platform::Font>> fonts;
  auto& font = fonts[{std::u16string(face), em_pixels}];
  if (!font) {
    platform::FontDescription description;
    description.face = std::u16string(face);
    description.em_pixels = em_pixels;
    font = std::make_unique<platform::Font>(description);
  }
  return *font;
}
