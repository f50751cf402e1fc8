/*
 * Turns a FontDescription into a Pango font description and measures the matching face's text
 * metrics the first time they are asked for. Size and weight are clamped, and an empty face
 * becomes the stock GUI face, before Pango sees them. Metrics come from the face's hhea and OS/2
 * tables through HarfBuzz, scaled from font units to pixels; when the face has no tables, or they
 * give no height, Pango's own metrics are used instead. Faces are loaded through the process font
 * map and its left-to-right layout context.
 */
#include "platform/text/font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/text/font_map.h"
#include "platform/text/font_setup.h"
#include "platform/text/font_warm_up.h"
#include "platform/text/pango_ptr.h"

namespace platform {
namespace {

// Sizes past this are clamped: glyph images are allocated per size.
constexpr int32_t kMaxEmPixels = 1024;
// A zero or negative size asks for the face's default.
constexpr int32_t kDefaultEmPixels = 12;

// Example: em_pixels 2000 is passed to Pango as an absolute size of 1024 * PANGO_SCALE, and a
// weight of 0 becomes kNormalWeight.
PangoFontDescription* ToPango(const FontDescription& d) {
  PangoFontDescription* pango = pango_font_description_new();
  const UiString face = d.face.empty() ? StockGuiFontDescription().face : d.face;
  pango_font_description_set_family(pango, UiToUtf8(face).c_str());
  const int32_t em = d.em_pixels <= 0 ? kDefaultEmPixels : std::min(d.em_pixels, kMaxEmPixels);
  pango_font_description_set_absolute_size(pango, em * PANGO_SCALE);
  const int32_t weight = d.weight <= 0 ? kNormalWeight : std::clamp(d.weight, 100, 1000);
  pango_font_description_set_weight(pango, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(pango, d.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return pango;
}

// Big-endian fields of the sfnt tables the metrics come from.
class TableReader {
 public:
  // A table the face lacks gives no data, so its length is 0 and every read below returns 0.
  TableReader(hb_face_t* face, const char* tag)
      : blob_(hb_face_reference_table(face, hb_tag_from_string(tag, 4))) {
    unsigned length = 0;
    data_ = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob_, &length));
    length_ = data_ ? length : 0;
  }
  ~TableReader() { hb_blob_destroy(blob_); }
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // True when two bytes starting at offset lie inside the table. U16 reads them big-endian, so
  // bytes 0x01 0x02 give 258; S16 reinterprets them, so 0xFFFF gives -1.
  bool Has(size_t offset) const { return offset + 2 <= length_; }
  uint16_t U16(size_t offset) const {
    return Has(offset) ? static_cast<uint16_t>(data_[offset] << 8 | data_[offset + 1]) : 0;
  }
  int16_t S16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }

 private:
  hb_blob_t* blob_;
  const uint8_t* data_ = nullptr;
  size_t length_ = 0;
};

// Font-unit values that the pixel metrics are scaled from.
struct DesignMetrics {
  double units_per_em = 0;
  double ascent = 0;       // of the line box the platform uses for text cells
  double descent = 0;
  double line_gap = 0;     // hhea
  double hhea_ascent = 0;
  double hhea_descent = 0;
  double average_width = 0;
  double max_advance = 0;
};

// The text cell spans the OS/2 "Windows" ascent and descent (what the fonts were tuned for);
// fonts without them fall back to the hhea values.
DesignMetrics ReadDesignMetrics(hb_face_t* face) {
  DesignMetrics m;
  m.units_per_em = hb_face_get_upem(face);
  const TableReader hhea(face, "hhea");
  m.hhea_ascent = hhea.S16(4);
  // The hhea descender is negative below the baseline. It is negated so that every depth here is a
  // positive distance.
  m.hhea_descent = -hhea.S16(6);
  m.line_gap = hhea.S16(8);
  m.max_advance = hhea.U16(10);
  const TableReader os2(face, "OS/2");
  m.average_width = os2.S16(2);
  // Has(76) confirms that both usWinAscent (at 74) and usWinDescent (at 76) fit in the table. A
  // shorter OS/2 table falls back to both hhea values together.
  m.ascent = os2.Has(76) ? os2.U16(74) : m.hhea_ascent;
  m.descent = os2.Has(76) ? os2.U16(76) : m.hhea_descent;
  return m;
}

// Rounds to the nearest pixel: 1900 units at em 12 with 2048 units per em gives 11.13, so 11.
int32_t Scaled(double units, double em, double upem) {
  return static_cast<int32_t>(std::lround(units * em / upem));
}

TextMetrics MetricsFromDesign(const DesignMetrics& m, double em) {
  TextMetrics t;
  // Zero units per em yields all-zero metrics. Their height of 0 sends Metrics to the Pango
  // fallback.
  if (m.units_per_em <= 0) return t;
  const double upem = m.units_per_em;
  t.ascent = Scaled(m.ascent, em, upem);
  t.descent = Scaled(m.descent, em, upem);
  t.height = t.ascent + t.descent;
  // Example: 1000 units per em, em 10, Windows ascent 900 and descent 300 give ascent 9, descent
  // 3, height 12 and internal leading 2. An hhea line of 800 + 200 + 100 = 1100 is 100 units
  // shorter than the 1200-unit cell, and the max clamps the resulting -1 to 0.
  t.internal_leading = t.height - static_cast<int32_t>(em);
  const double cell = m.ascent + m.descent;
  const double hhea_line = m.hhea_ascent + m.hhea_descent + m.line_gap;
  t.external_leading = std::max(0, Scaled(hhea_line - cell, em, upem));
  t.max_char_width = Scaled(m.max_advance, em, upem);
  t.average_char_width = Scaled(m.average_width, em, upem);
  return t;
}

// Metrics from Pango when the face offers no tables (bitmap fonts).
TextMetrics MetricsFromPango(PangoFont* font) {
  TextMetrics t;
  PangoFontMetricsPtr m(pango_font_get_metrics(font, nullptr));
  t.ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(m.get()));
  t.descent = PANGO_PIXELS(pango_font_metrics_get_descent(m.get()));
  t.height = t.ascent + t.descent;
  t.average_char_width = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m.get()));
  // Pango's metrics give no maximum advance, so the average width is used for both fields.
  t.max_char_width = t.average_char_width;
  return t;
}

GObjectPtr<PangoFont> LoadFont(const PangoFontDescription* description) {
  return GObjectPtr<PangoFont>(pango_font_map_load_font(ProcessFontMap(), LayoutContext(false), description));
}

struct LanguageOfCharset {
  uint8_t character_set;
  const char* language;
};
// Character sets without an entry here, such as kAnsi and kDefault, imply no language.
constexpr std::array<LanguageOfCharset, 11> kCharsetLanguages = {{
    {charset::kShiftJis, "ja"},
    {charset::kHangul, "ko"},
    {charset::kGb2312, "zh-cn"},
    {charset::kChineseBig5, "zh-tw"},
    {charset::kGreek, "el"},
    {charset::kTurkish, "tr"},
    {charset::kVietnamese, "vi"},
    {charset::kHebrew, "he"},
    {charset::kArabic, "ar"},
    {charset::kRussian, "ru"},
    {charset::kThai, "th"},
}};

}  // namespace

FontDescription StockGuiFontDescription() {
  FontDescription d;
  d.face = u"MS Shell Dlg";
  d.em_pixels = 11;
  d.weight = kNormalWeight;
  return d;
}

Font::Font(const FontDescription& description) : description_(description), pango_(nullptr) {
  // The face is cut before conversion, so description_, the Pango form and NoteFontUse all see the
  // same name.
  if (description_.face.size() > kMaxFaceLength) description_.face.resize(kMaxFaceLength);
  pango_ = ToPango(description_);
  NoteFontUse(description_);
}

Font::~Font() {
  if (pango_) pango_font_description_free(pango_);
}

Font::Font(const Font& other)
    : description_(other.description_), pango_(pango_font_description_copy(other.pango_)), metrics_(other.metrics_) {}

Font& Font::operator=(const Font& other) {
  // Builds a copy and move-assigns it. The swap hands the old Pango description to the temporary,
  // which frees it when it goes out of scope.
  if (this != &other) *this = Font(other);
  return *this;
}

Font::Font(Font&& other) noexcept
    : description_(std::move(other.description_)), pango_(std::exchange(other.pango_, nullptr)),
      metrics_(std::move(other.metrics_)) {}

// Swapping leaves this font's previous state in other, whose destructor then frees it.
Font& Font::operator=(Font&& other) noexcept {
  std::swap(description_, other.description_);
  std::swap(pango_, other.pango_);
  std::swap(metrics_, other.metrics_);
  return *this;
}

// Cached in the mutable metrics_ after the first call. The em is read back from the Pango
// description, so it is the clamped size. If no font loads, only the style fields set below are
// non-zero.
const TextMetrics& Font::Metrics() const {
  if (metrics_) return *metrics_;
  TextMetrics t;
  if (GObjectPtr<PangoFont> font = LoadFont(pango_)) {
    hb_font_t* hb = pango_font_get_hb_font(font.get());
    const double em = pango_font_description_get_size(pango_) / static_cast<double>(PANGO_SCALE);
    t = hb ? MetricsFromDesign(ReadDesignMetrics(hb_font_get_face(hb)), em) : TextMetrics{};
    if (t.height <= 0) t = MetricsFromPango(font.get());
  }
  // Taken from the Pango description, so it is the clamped weight rather than the one asked for.
  t.weight = pango_font_description_get_weight(pango_);
  t.italic = description_.italic;
  t.underlined = description_.underline;
  t.character_set = description_.character_set;
  metrics_ = t;
  return *metrics_;
}

PangoLanguage* Font::Language() const {
  for (const auto& entry : kCharsetLanguages) {
    if (entry.character_set == description_.character_set) return pango_language_from_string(entry.language);
  }
  return nullptr;
}

// Returns the family Pango actually matched for face, with an empty face meaning the stock face.
// The result is empty when nothing loads or the match names no family.
std::string ResolvedFamily(UiStringView face) {
  FontDescription d;
  d.face = UiString(face);
  const Font font(d);
  GObjectPtr<PangoFont> loaded = LoadFont(font.PangoDescription());
  if (!loaded) return {};
  PangoFontDescriptionPtr actual(pango_font_describe(loaded.get()));
  const char* family = pango_font_description_get_family(actual.get());
  return family ? family : "";
}

}  // namespace platform
