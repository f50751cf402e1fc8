#include "paint/markup_layout.h"

#include <algorithm>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "paint/inline_image.h"
#include "paint/markup_tags.h"
#include "paint/paint_manager.h"
#include "platform/text/formatted_text.h"
#include "platform/text/text_style.h"

namespace {

using namespace platform::text_style;

// A render has no mouse: the pointer is where a window keeps it before the first move.
constexpr platform::Point kMousePosition{-1, -1};
// Aligned text is measured in this box first.
constexpr platform::Rect kAlignmentMeasureBox{0, 0, 9999, 100};
constexpr UiStringView kEllipsis = u"...";

constexpr uint32_t Opaque(uint32_t color) { return color | 0xFF000000u; }

int32_t LineHeightOf(const FontRecord& font) { return font.Metrics().height + font.Metrics().external_leading; }

int32_t Measure(const FontRecord& font, UiStringView text) { return platform::MeasureTextExtent(*font.font, text).cx; }


constexpr bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

template <typename T>
class BoundedStack {
 public:
  void Push(T value) {
    if (items_.size() < kMaxMarkupNesting) items_.push_back(value);
  }
  void Pop() {
    if (!items_.empty()) items_.pop_back();
  }
  std::optional<T> Top() const { return items_.empty() ? std::nullopt : std::optional<T>(items_.back()); }

 private:
  std::vector<T> items_;
};

// The state that the drawing pass of a line starts from again.
struct MarkupStyle {
  BoundedStack<uint32_t> colors;
  BoundedStack<size_t> fonts;  // indices into the fonts met in this call
  BoundedStack<int32_t> paragraphs;
  bool raw = false;
  bool selected = false;
};

// Code point boundaries of a run, found only as far as they are asked for.
class CodePoints {
 public:
  CodePoints(UiStringView text, size_t begin, size_t end) : text_(text), end_(end) { offsets_.push_back(begin); }

  bool Has(size_t count) {
    Extend(count);
    return offsets_.size() > count;
  }
  size_t Count() {
    Extend(std::numeric_limits<size_t>::max() - 1);
    return offsets_.size() - 1;
  }
  // Text offset after count code points; count must not exceed Count().
  size_t Offset(size_t count) {
    Extend(count);
    return offsets_[count];
  }
  // First unit of the code point with this index.
  char16_t Lead(size_t index) { return text_[Offset(index)]; }

 private:
  static constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
  static constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

  void Extend(size_t count) {
    while (offsets_.size() <= count && offsets_.back() < end_) {
      const size_t p = offsets_.back();
      const bool pair = IsHigh(text_[p]) && p + 1 < end_ && IsLow(text_[p + 1]);
      offsets_.push_back(p + (pair ? 2 : 1));
    }
  }

  UiStringView text_;
  size_t end_;
  std::vector<size_t> offsets_;
};

class MarkupLayout {
 public:
  MarkupLayout(CPaintManagerUI& manager, const platform::Rect& box, UiStringView text, uint32_t color,
               MarkupLinks* links, int32_t font, uint32_t style, MarkupCanvas* canvas);

  void Run();
  // The box with its bottom at the text's and its right at the widest line, when narrower.
  platform::Rect NeededRect() const;
  int32_t LinkCount() const { return static_cast<int32_t>(link_index_); }

 private:
  bool Recording() const { return !drawing_ || measuring_pass_; }
  bool Painting() const { return drawing_ && !measuring_pass_; }
  bool SingleLine() const { return (style_ & kSingleLine) != 0; }
  bool AtLineEnd() const;

  // --- Lines ---
  void StartLine();
  void StartDrawingPass();
  // False when processing stops.
  bool EndLine();
  void CloseLineLinks();
  void ResetLineHeight();
  void GrowLineHeight();

  // --- Elements ---
  void ProcessElement();
  void OpeningTag(char16_t letter);
  void ClosingTag(char16_t letter);
  void SingleCharacter(UiStringView shown);
  void TextRun();
  // Where the run at the current position ends. A long run is cut into many lines; its end
  // is found once.
  size_t RunEnd();
  // Smallest count of code points at which the run overflows the line, as far as the
  // estimate from the widest character lets it be checked.
  std::optional<size_t> FindOverflow(CodePoints& run);
  size_t CutOverflowingRun(CodePoints& run, size_t overflow, bool& ellipsis);
  void DrawText(UiStringView text, int64_t left, int64_t top, int32_t width);

  // --- Tags ---
  void OpenLink(size_t& pos);
  void CloseLink();
  void OpenFontTag(size_t& pos);
  // False when the image does not fit and the tag waits for the next line.
  bool OpenImageOrItalic(size_t& pos);
  bool PlaceImage(const InlineImageRequest& request);
  void OpenParagraph(size_t& pos);
  void CloseParagraph();
  void CloseFont();

  // --- Fonts and colours ---
  const FontRecord& CurrentFont() const { return fonts_[state_.fonts.Top().value_or(0)]; }
  uint32_t CurrentColor() const { return state_.colors.Top().value_or(color_); }
  int32_t ParagraphSpacing() const { return state_.paragraphs.Top().value_or(0); }
  // Width of text in the current font. Both passes of a line measure the same texts, so the
  // widths of the current line are kept.
  int32_t Width(UiStringView text);
  // A blank glyph's black box is one pixel at its origin; the rest of its advance trails it.
  int32_t SpaceTrailingWidth() { return std::max(0, Width(u" ") - 1); }
  size_t Remember(const FontRecord& font);
  // The current font with the flags changed, from the font table or created for this call.
  void SelectVariant(bool bold, bool underline, bool italic);
  void SelectFont(const markup::FontRequest& request);
  void PushFont(const FontRecord* font);

  CPaintManagerUI& manager_;
  const UiStringView text_;
  const platform::Rect box_;
  const uint32_t color_;
  const uint32_t style_;
  MarkupCanvas* const canvas_;
  const bool drawing_;

  std::span<platform::Rect> link_rects_;
  std::span<UiString> link_texts_;
  std::optional<UiString> hovered_link_;
  size_t link_index_ = 0;
  size_t line_first_link_ = 0;
  bool in_link_ = false;
  int64_t link_start_x_ = 0;
  int64_t link_start_y_ = 0;

  std::vector<FontRecord> fonts_;  // [0] is the base font; kept alive for the whole call
  MarkupStyle state_;
  MarkupStyle line_start_state_;
  size_t pos_ = 0;
  size_t line_start_ = 0;
  bool measuring_pass_ = true;
  bool line_break_pending_ = false;
  int64_t x_;
  int64_t y_;
  int64_t line_height_ = 0;
  int64_t widest_x_;
  int64_t image_bottom_ = std::numeric_limits<int64_t>::min();
  std::unordered_map<UiString, int32_t> line_widths_;  // keyed by font index and text
  size_t run_from_ = 0;
  size_t run_end_ = 0;
  bool run_raw_ = false;
};

MarkupLayout::MarkupLayout(CPaintManagerUI& manager, const platform::Rect& box, UiStringView text, uint32_t color,
                           MarkupLinks* links, int32_t font, uint32_t style, MarkupCanvas* canvas)
    : manager_(manager),
      text_(text),
      box_(box),
      color_(color),
      style_(style),
      canvas_(canvas),
      drawing_(canvas != nullptr && !(style & kCalculateRect)),
      x_(box.left),
      y_(box.top),
      widest_x_(box.left) {
  if (links) {
    const size_t capacity =
        std::min({static_cast<size_t>(std::max(0, links->count)), links->rects.size(), links->texts.size()});
    link_rects_ = links->rects.first(capacity);
    link_texts_ = links->texts.first(capacity);
  }
  for (size_t i = 0; i < link_rects_.size(); ++i) {
    if (link_rects_[i].Contains(kMousePosition)) {
      hovered_link_ = link_texts_[i];
      break;
    }
  }
  fonts_.push_back(*manager.FontRecordById(font));
  line_height_ = LineHeightOf(fonts_.front());
}

// --- Lines ---

bool MarkupLayout::AtLineEnd() const {
  return pos_ >= text_.size() || x_ >= box_.right || line_break_pending_ || text_[pos_] == u'\n';
}

void MarkupLayout::Run() {
  StartLine();
  for (;;) {
    if (!AtLineEnd()) {
      ProcessElement();
    } else if (!EndLine()) {
      break;
    }
  }
}

void MarkupLayout::StartLine() {
  line_start_ = pos_;
  line_start_state_ = state_;
  line_first_link_ = link_index_;
  measuring_pass_ = true;
}

void MarkupLayout::StartDrawingPass() {
  state_ = line_start_state_;
  pos_ = line_start_;
  x_ = box_.left;
  line_break_pending_ = false;
  measuring_pass_ = false;
}

bool MarkupLayout::EndLine() {
  if (Recording()) CloseLineLinks();
  if (drawing_ && measuring_pass_) {
    StartDrawingPass();
    return true;
  }
  if (pos_ >= text_.size() || SingleLine()) return false;
  const bool line_feed = text_[pos_] == u'\n';
  // A line that took nothing from the text would repeat itself forever.
  if (!line_feed && pos_ == line_start_) return false;
  if (line_feed) ++pos_;
  y_ += line_height_;
  x_ = box_.left;
  line_break_pending_ = false;
  ResetLineHeight();
  if (drawing_ && y_ > box_.bottom) return false;
  link_start_x_ = x_;
  link_start_y_ = y_;
  line_widths_.clear();
  StartLine();
  return true;
}

// A link open at the end of a line gets a rectangle per line, all with its text.
void MarkupLayout::CloseLineLinks() {
  const int32_t bottom = platform::Saturate(y_ + line_height_);
  if (in_link_ && link_index_ < link_rects_.size()) {
    link_rects_[link_index_] = platform::Rect::FromWide(link_start_x_, link_start_y_, std::min<int64_t>(x_, box_.right),
                                                        bottom);
    ++link_index_;
    if (link_index_ < link_texts_.size()) link_texts_[link_index_] = link_texts_[link_index_ - 1];
  }
  for (size_t i = line_first_link_; i < link_index_; ++i) link_rects_[i].bottom = bottom;
}

void MarkupLayout::ResetLineHeight() { line_height_ = int64_t{ParagraphSpacing()} + LineHeightOf(CurrentFont()); }

void MarkupLayout::GrowLineHeight() {
  line_height_ = std::max(line_height_, int64_t{LineHeightOf(CurrentFont())} + ParagraphSpacing());
}

platform::Rect MarkupLayout::NeededRect() const {
  platform::Rect needed = box_;
  needed.bottom = platform::Saturate(std::max(y_ + line_height_, image_bottom_));
  needed.right = platform::Saturate(std::min<int64_t>(box_.right, widest_x_));
  return needed;
}

// --- Elements ---

void MarkupLayout::ProcessElement() {
  if (!state_.raw) {
    if (const auto letter = markup::OpeningTagAt(text_, pos_)) return OpeningTag(*letter);
    if (const auto letter = markup::ClosingTagAt(text_, pos_)) return ClosingTag(*letter);
    if (const auto shown = markup::EscapeAt(text_, pos_)) {
      SingleCharacter(*shown);
      pos_ += 3;
      return;
    }
  }
  if (text_[pos_] == u' ') {
    SingleCharacter(u" ");
    ++pos_;
    return;
  }
  TextRun();
}

void MarkupLayout::SingleCharacter(UiStringView shown) {
  const FontRecord& font = CurrentFont();
  const int32_t width = Width(shown);
  DrawText(shown, x_, y_ + line_height_ - LineHeightOf(font), width);
  x_ += width;
}

void MarkupLayout::DrawText(UiStringView text, int64_t left, int64_t top, int32_t width) {
  if (!Painting()) return;
  MarkupRun run;
  run.text = text;
  run.origin = {platform::Saturate(left), platform::Saturate(top)};
  run.width = width;
  run.font = &CurrentFont();
  run.color = Opaque(CurrentColor());
  if (state_.selected) run.background = Opaque(manager_.GetDefaultColor(DefaultColor::kSelectedBackground));
  canvas_->DrawRun(run);
}

void MarkupLayout::TextRun() {
  const bool raw = state_.raw;
  CodePoints run(text_, pos_, RunEnd());
  const std::optional<size_t> overflow = FindOverflow(run);
  bool ellipsis = false;
  const size_t kept = overflow ? CutOverflowingRun(run, *overflow, ellipsis) : run.Count();
  const size_t end = run.Offset(kept);
  const UiStringView shown = text_.substr(pos_, end - pos_);
  const FontRecord& font = CurrentFont();
  const int32_t width = kept > 0 ? Width(shown) : 0;

  if (kept > 0) {
    int64_t left = x_;
    if (!SingleLine() && (style_ & kCenter)) left += (int64_t{box_.right} - width - box_.left) / 2;
    if (!SingleLine() && (style_ & kRight)) left += int64_t{box_.right} - width - box_.left;
    DrawText(shown, left, y_ + line_height_ - LineHeightOf(font), width);
    // The ellipsis shows only on a line that does not fit the box either.
    if (ellipsis && y_ + line_height_ > box_.bottom) DrawText(kEllipsis, left + width, y_, Width(kEllipsis));
  }
  if (ellipsis) x_ = box_.right;
  x_ += width;
  widest_x_ = std::max(widest_x_, x_);
  pos_ = end;
  if (!overflow && raw && markup::RawEndAt(text_, pos_)) {
    pos_ += markup::kRawEndLength;
    state_.raw = false;
  }
}

size_t MarkupLayout::RunEnd() {
  // Nothing between a run's start and its end ends a run, so later starts inside it share it.
  if (pos_ < run_from_ || pos_ >= run_end_ || state_.raw != run_raw_) {
    run_from_ = pos_;
    run_raw_ = state_.raw;
    run_end_ = markup::TextRunEnd(text_, pos_, run_raw_);
  }
  return run_end_;
}

// Widths are taken to grow with the number of characters, so the first overflowing count is
// found by doubling and then halving instead of measuring every prefix.
std::optional<size_t> MarkupLayout::FindOverflow(CodePoints& run) {
  const int64_t widest_char = CurrentFont().Metrics().max_char_width;
  if (widest_char <= 0) return std::nullopt;
  const int64_t room = int64_t{box_.right} - x_;
  // Below this count even the widest characters stay short of the right edge.
  const auto first_checked = static_cast<size_t>(std::max<int64_t>(1, (room + widest_char - 1) / widest_char));
  const auto overflows = [&](size_t count) {
    return x_ + Width(text_.substr(pos_, run.Offset(count) - pos_)) > box_.right;
  };
  size_t fits = first_checked - 1;
  std::optional<size_t> over;
  for (size_t count = first_checked; !over; count *= 2) {
    if (!run.Has(count)) {
      const size_t total = run.Count();
      if (total > fits && overflows(total)) over = total;
      break;
    }
    if (overflows(count)) {
      over = count;
    } else {
      fits = count;
    }
  }
  if (!over) return std::nullopt;
  while (*over - fits > 1) {
    const size_t middle = fits + (*over - fits) / 2;
    if (overflows(middle)) {
      over = middle;
    } else {
      fits = middle;
    }
  }
  return over;
}

// The characters kept on this line of a run whose overflow-th character crossed the edge.
size_t MarkupLayout::CutOverflowingRun(CodePoints& run, size_t overflow, bool& ellipsis) {
  size_t kept = x_ == box_.left ? overflow : overflow - 1;
  if (style_ & kWordBreak) {
    // Every character but an ASCII letter is a place to break after.
    for (size_t i = overflow - 1; i > 0; --i) {
      if (!IsAsciiLetter(run.Lead(i - 1))) {
        kept = i;
        break;
      }
    }
  }
  if ((style_ & kEndEllipsis) && kept > 0) {
    kept = kept == 1 ? 0 : kept - 2;
    ellipsis = true;
  }
  line_break_pending_ = true;
  return kept;
}

// --- Tags ---

void MarkupLayout::OpeningTag(char16_t letter) {
  size_t pos = pos_ + 2;
  switch (letter) {
    case u'a': OpenLink(pos); break;
    case u'b':
      if (!CurrentFont().bold) SelectVariant(true, CurrentFont().underline, CurrentFont().italic);
      break;
    case u'c':
      state_.colors.Push(markup::ReadTagColor(text_, pos));
      break;
    case u'f': OpenFontTag(pos); break;
    case u'i':
      if (!OpenImageOrItalic(pos)) return;  // the image waits for the next line
      break;
    case u'n':
      if (!SingleLine()) line_break_pending_ = true;
      break;
    case u'p': OpenParagraph(pos); break;
    case u'r': state_.raw = true; break;
    case u's': state_.selected = !state_.selected; break;
    case u'u':
      if (!CurrentFont().underline) SelectVariant(CurrentFont().bold, true, CurrentFont().italic);
      break;
    case u'x':
      x_ += manager_.ScaleValue(markup::ReadTagNumber(text_, pos));
      widest_x_ = std::max(widest_x_, x_);
      break;
    case u'y': line_height_ = manager_.ScaleValue(markup::ReadTagNumber(text_, pos)); break;
    default: break;
  }
  pos_ = markup::SkipPastTagEnd(text_, pos);
}

void MarkupLayout::ClosingTag(char16_t letter) {
  switch (letter) {
    case u'a': CloseLink(); break;
    case u'b':
    case u'f':
    case u'i':
    case u'u': CloseFont(); break;
    case u'c': state_.colors.Pop(); break;
    case u'p': CloseParagraph(); break;
    case u's': state_.selected = !state_.selected; break;
    default: break;
  }
  pos_ = markup::SkipPastTagEnd(text_, pos_ + 3);
}

void MarkupLayout::OpenLink(size_t& pos) {
  UiString link = markup::ReadLinkText(text_, pos);
  uint32_t color = color_ != 0 ? color_ : manager_.GetDefaultColor(DefaultColor::kLink);
  if (hovered_link_ && *hovered_link_ == link) color = manager_.GetDefaultColor(DefaultColor::kLinkHover);
  if (Recording() && link_index_ < link_texts_.size()) link_texts_[link_index_] = std::move(link);
  state_.colors.Push(color);
  if (!CurrentFont().underline) SelectVariant(CurrentFont().bold, true, CurrentFont().italic);
  in_link_ = true;
  link_start_x_ = x_;
  link_start_y_ = y_;
}

void MarkupLayout::CloseLink() {
  if (Recording() && in_link_ && link_index_ < link_rects_.size()) {
    link_rects_[link_index_] = platform::Rect::FromWide(link_start_x_, link_start_y_, x_,
                                                        y_ + LineHeightOf(CurrentFont()));
    ++link_index_;
  }
  in_link_ = false;
  state_.colors.Pop();
  CloseFont();
}

void MarkupLayout::OpenFontTag(size_t& pos) { SelectFont(markup::ReadFontRequest(text_, pos)); }

bool MarkupLayout::OpenImageOrItalic(size_t& pos) {
  const std::optional<InlineImageRequest> request = ReadInlineImage(text_, pos);
  if (request) return PlaceImage(*request);
  if (!CurrentFont().italic) SelectVariant(CurrentFont().bold, CurrentFont().underline, true);
  return true;
}

bool MarkupLayout::PlaceImage(const InlineImageRequest& request) {
  const LoadedImage* image = manager_.AcquireImage(request.name, request.resource_type, 0, false);
  if (!image) return true;  // a missing image takes no room
  const int64_t width = image->width / request.count, height = image->height;
  if (x_ + width > box_.right && x_ != box_.left && !SingleLine()) {
    line_break_pending_ = true;
    return false;
  }
  if (Painting()) {
    int64_t bottom = y_ + line_height_;
    if (height < line_height_) bottom -= (line_height_ - height) / 2;
    const int64_t source_left = width * request.index;
    canvas_->DrawImage({image, platform::Rect::FromWide(source_left, 0, source_left + width, height),
                        platform::Rect::FromWide(x_, bottom - height, x_ + width, bottom), image->has_alpha});
  }
  x_ += width;
  line_height_ = std::max(line_height_, height);
  image_bottom_ = y_ + height;
  widest_x_ = std::max(widest_x_, x_);
  return true;
}

void MarkupLayout::OpenParagraph(size_t& pos) {
  const int32_t spacing = markup::ReadTagNumber(text_, pos);
  if (x_ > box_.left) line_break_pending_ = true;
  state_.paragraphs.Push(spacing);
  line_height_ = std::max(line_height_, int64_t{spacing} + LineHeightOf(CurrentFont()));
}

void MarkupLayout::CloseParagraph() {
  if (x_ > box_.left) line_break_pending_ = true;
  state_.paragraphs.Pop();
  line_height_ = std::max(line_height_, int64_t{LineHeightOf(CurrentFont())} + ParagraphSpacing());
}

void MarkupLayout::CloseFont() {
  const bool was_italic = CurrentFont().italic;
  state_.fonts.Pop();
  // Upright text after italic keeps clear of the slanted last letter.
  if (was_italic && !CurrentFont().italic) x_ += SpaceTrailingWidth() / 2;
  GrowLineHeight();
}

// --- Fonts ---

int32_t MarkupLayout::Width(UiStringView text) {
  const size_t font = state_.fonts.Top().value_or(0);
  UiString key{static_cast<char16_t>(font >> 16), static_cast<char16_t>(font)};
  key += text;
  const auto [entry, added] = line_widths_.try_emplace(std::move(key), 0);
  if (added) entry->second = Measure(CurrentFont(), text);
  return entry->second;
}

size_t MarkupLayout::Remember(const FontRecord& font) {
  const auto same = [&](const FontRecord& known) { return known.font == font.font; };
  const auto found = std::find_if(fonts_.begin(), fonts_.end(), same);
  if (found != fonts_.end()) return static_cast<size_t>(found - fonts_.begin());
  fonts_.push_back(font);
  return fonts_.size() - 1;
}

void MarkupLayout::PushFont(const FontRecord* font) {
  if (!font) return;  // the previous font stays
  state_.fonts.Push(Remember(*font));
  GrowLineHeight();
}

void MarkupLayout::SelectVariant(bool bold, bool underline, bool italic) {
  markup::FontRequest request;
  request.face = CurrentFont().face;
  request.size = CurrentFont().size;
  request.bold = bold;
  request.underline = underline;
  request.italic = italic;
  SelectFont(request);
}

void MarkupLayout::SelectFont(const markup::FontRequest& request) {
  if (request.id) return PushFont(manager_.FontRecordById(*request.id));
  const FontRecord* font =
      manager_.FindMatchingFont(request.face, request.size, request.bold, request.underline, request.italic);
  if (!font) {
    font = manager_.RegisterFont(kMarkupVariantFontId, request.face, request.size, request.bold, request.underline,
                                 request.italic, false);
  }
  PushFont(font);
}

// Aligned text is placed by its measured size first: horizontally only on a single line,
// vertically always.
platform::Rect AlignedBox(CPaintManagerUI& manager, platform::Rect box, UiStringView text, uint32_t color,
                          int32_t font, uint32_t style) {
  platform::Rect measured = kAlignmentMeasureBox;
  LayOutMarkupText(manager, measured, text, color, nullptr, font, style | kCalculateRect, nullptr);
  const int32_t width = measured.Width(), height = measured.Height();
  if (style & kSingleLine) {
    if (style & kCenter) {
      box.left = platform::Saturate(int64_t{box.left} + box.Width() / 2 - width / 2);
      box.right = platform::Saturate(int64_t{box.left} + width);
    } else if (style & kRight) {
      box.left = platform::Saturate(int64_t{box.right} - width);
    }
  }
  if (style & kVerticalCenter) {
    box.top = platform::Saturate(int64_t{box.top} + box.Height() / 2 - height / 2);
    box.bottom = platform::Saturate(int64_t{box.top} + height);
  } else if (style & kBottom) {
    box.top = platform::Saturate(int64_t{box.bottom} - height);
  }
  return box;
}

}  // namespace

void LayOutMarkupText(CPaintManagerUI& manager, platform::Rect& rect, UiStringView text, uint32_t color,
                      MarkupLinks* links, int32_t font, uint32_t style, MarkupCanvas* canvas) {
  if (rect.IsEmpty()) return;
  const bool measuring = (style & kCalculateRect) != 0;
  if (!measuring && !canvas) return;
  platform::Rect box = rect;
  if (!measuring && (style & (kCenter | kRight | kVerticalCenter | kBottom))) {
    box = AlignedBox(manager, box, text, color, font, style);
  }
  MarkupLayout layout(manager, box, text, color, links, font, style, measuring ? nullptr : canvas);
  layout.Run();
  if (links) links->count = layout.LinkCount();
  if (measuring) rect = layout.NeededRect();
}
