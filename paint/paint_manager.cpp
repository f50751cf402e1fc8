/*
 * Implements the per-window paint manager on top of one process-wide SharedResources. Fonts,
 * images, class defaults and styles are looked up in the window's own table first and then in the
 * shared one; registering puts them in one or the other according to UsesSharedTable. The manager
 * also keeps option groups, a cache of parsed image draw specs and the DPI scaler. ApplyDpi
 * rebuilds fonts and drops the scaled caches, and PaintIntoBitmap renders controls into offscreen
 * bitmaps, repairing alpha afterwards.
 */
#include "paint/paint_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "paint/image_loader.h"
#include "platform/geometry/paint_budget.h"
#include "platform/system/warning_sink.h"
#include "skin/resource_index.h"

namespace {

// The stock GUI font of this platform: what an English system reports.
constexpr char16_t kStockFace[] = u"MS Shell Dlg";
// Passed as a record size, so it is scaled by DPI like any other font size.
constexpr int32_t kStockHeight = 11;
// The usual font weights: 400 is normal, 700 is bold.
constexpr int32_t kStockWeight = 400;
constexpr int32_t kBoldWeight = 700;

// GetDefaultColor indexes this array with the DefaultColor value, so the order of the entries must
// follow that enumeration.
constexpr std::array<uint32_t, 5> kInitialDefaultColors = {
    0xFFA7A6AA,  // disabled text
    0xFF000000,  // text
    0xFF0000FF,  // link
    0xFFD3215F,  // link hover
    0xFFBAE4FF,  // selected background
};

// Resources shared by every paint manager of the process.
struct SharedResources {
  // Keyed by the decimal text of the id, so the map is ordered as strings ("10" before "2");
  // FindMatchingFont returns the first match in that order.
  std::map<UiString, FontRecord> fonts;
  // Images are held by unique_ptr, so the pointers handed out stay put while the table grows;
  // replacing an entry frees the previous image.
  std::unordered_map<UiString, std::unique_ptr<LoadedImage>> images;
  std::unordered_map<UiString, UiString> class_defaults;
  std::unordered_map<UiString, UiString> styles;
  FontRecord base_font;
  // Each manager copies these at construction; a shared SetDefaultColor changes them later.
  std::array<uint32_t, 5> default_colors = kInitialDefaultColors;
  bool render_pool_flag = true;
  CanvasBridge* canvas_bridge = nullptr;
  // Counts identities handed to offscreen buffers; 0 is kept for "no buffer".
  uint64_t offscreen_identities = 0;
  HslShift hsl_shift;
  int32_t monitor_dpi = 96;
};

// A function-local static, created on first use and shared by every manager of the process.
SharedResources& Shared() {
  static SharedResources shared;
  return shared;
}

UiString FontKey(int32_t id) { return platform::AsciiToUi(std::to_string(id)); }

// The window table is searched before the shared one, so a window entry shadows a shared entry of
// the same key. A copy of the text is returned.
template <typename Table>
std::optional<UiString> LookupText(const Table& window, const Table& shared, UiStringView key) {
  for (const Table* table : {&window, &shared}) {
    const auto found = table->find(UiString(key));
    if (found != table->end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() {
  SharedResources& shared = Shared();
  // Only the first manager finds the face empty; after that kStockFace is set and later managers
  // keep the shared base font as it is.
  if (shared.base_font.face.empty()) {
    shared.base_font = MakeFontRecord(kStockFace, kStockHeight, false, false, false, kBoldWeight);
  }
  // A snapshot: later shared colour changes reach this manager only through SetDefaultColor's
  // follow rule.
  default_colors_ = shared.default_colors;
}

CPaintManagerUI::~CPaintManagerUI() {
  // The tree goes first, while the tables its controls leave are still here.
  root_.reset();
  // Members that are still grouped are told to forget this manager before the groups go.
  ClearOptionGroups();
}

void CPaintManagerUI::ClearOptionGroups() {
  for (auto& [name, group] : option_groups_) {
    // Every member of every group is told before any group is cleared.
    for (ManagedControl* member : group.Members()) member->ForgetManager(this);
  }
  option_groups_.clear();
}

// These accessors read and write process-wide state, so a change made through one manager is seen
// by all of them.
void CPaintManagerUI::SetMonitorDpiOverride(int32_t dpi) { Shared().monitor_dpi = dpi; }
int32_t CPaintManagerUI::MonitorDpi() { return Shared().monitor_dpi; }
HslShift CPaintManagerUI::GetHslShift() { return Shared().hsl_shift; }
bool CPaintManagerUI::GetRenderPoolFlag() { return Shared().render_pool_flag; }
void CPaintManagerUI::SetRenderPoolFlag(bool enabled) { Shared().render_pool_flag = enabled; }
void CPaintManagerUI::SetCanvasBridge(CanvasBridge* bridge) { Shared().canvas_bridge = bridge; }
CanvasBridge* CPaintManagerUI::GetCanvasBridge() { return Shared().canvas_bridge; }

void CPaintManagerUI::SetOffscreenPixels(uint8_t* pixels) {
  // Each non-null buffer gets a new identity, even when the same pointer is set again; null gives
  // identity 0.
  offscreen_ = {pixels, pixels ? ++Shared().offscreen_identities : 0};
}

void CPaintManagerUI::Init(platform::NativeWindow* window, UiStringView name) {
  // Only the window's own tables and groups are cleared. Shared tables, draw_specs_, base_font_
  // and root_ stay, and pointers into the cleared tables are no longer valid.
  fonts_.clear();
  images_.clear();
  class_defaults_.clear();
  styles_.clear();
  ClearOptionGroups();
  name_ = name;
  window_ = window;
}

bool CPaintManagerUI::AttachDialog(std::unique_ptr<ManagedControl> root) {
  // A null root is refused and the current tree is kept; otherwise the previous tree is destroyed
  // when root_ is reassigned.
  if (!root) return false;
  root_ = std::move(root);
  first_layout_ = true;
  update_needed_ = true;
  root_->AttachTree(this);
  return true;
}

// --- Fonts ---

FontRecord CPaintManagerUI::MakeFontRecord(UiStringView face, int32_t size, bool bold, bool underline, bool italic,
                                           int32_t bold_weight) const {
  FontRecord record;
  record.face = face;
  record.size = size;
  record.bold = bold;
  record.underline = underline;
  record.italic = italic;
  // bold_weight is used only when bold is set.
  RebuildFont(record, bold_weight);
  return record;
}

// The font as created at the current scale and language: the stock face when none is given.
void CPaintManagerUI::RebuildFont(FontRecord& record, int32_t bold_weight) const {
  // Fields not set below keep the stock GUI font's values; an empty face keeps the stock face.
  platform::FontDescription description = platform::StockGuiFontDescription();
  // Faces longer than platform::kMaxFaceLength are cut to that length.
  if (!record.face.empty()) description.face = record.face.substr(0, platform::kMaxFaceLength);
  description.em_pixels = dpi_scaler_.ScaleValue(record.size);
  description.weight = record.bold ? bold_weight : kStockWeight;
  description.underline = record.underline;
  description.italic = record.italic;
  // The character set comes from the resource index at the time of building, so a rebuild also
  // picks up a language change.
  description.character_set = static_cast<uint8_t>(CResourceIndex::GetInstance().GetCharset());
  // A new Font each time: holders of the old shared_ptr keep the old font alive, while the record
  // points at the new one.
  record.font = std::make_shared<const platform::Font>(description);
}

const FontRecord* CPaintManagerUI::RegisterFont(int32_t id, UiStringView face, int32_t size, bool bold,
                                                bool underline, bool italic, bool shared) {
  FontTable& table = UsesSharedTable(shared) ? Shared().fonts : fonts_;
  // Creates the entry or overwrites an existing id. Map nodes do not move, so the returned pointer
  // stays valid until the table is cleared; these fonts use weight 700 when bold.
  auto& entry = table[FontKey(id)];
  entry = MakeFontRecord(face, size, bold, underline, italic, kBoldWeight);
  return &entry;
}

const FontRecord* CPaintManagerUI::FontRecordById(int32_t id) const {
  // A negative id returns the base font without a warning; an unknown non-negative id warns first,
  // then does the same.
  if (id >= 0) {
    const UiString key = FontKey(id);
    for (const FontTable* table : {&fonts_, static_cast<const FontTable*>(&Shared().fonts)}) {
      const auto found = table->find(key);
      if (found != table->end()) return &found->second;
    }
    platform::WarningSink::Report(platform::WarningCode::kUndefinedFont,
        [&] { return "font " + std::to_string(id) + " is not defined; the base font is used"; });
  }
  return BaseFontRecord();
}

const FontRecord* CPaintManagerUI::FindMatchingFont(UiStringView face, int32_t size, bool bold, bool underline,
                                                    bool italic) const {
  for (const FontTable* table : {&fonts_, static_cast<const FontTable*>(&Shared().fonts)}) {
    for (const auto& [key, record] : *table) {
      // All five fields must match exactly, the face compared as written. Unlike FontRecordById,
      // no match gives nullptr.
      if (record.face == face && record.size == size && record.bold == bold && record.underline == underline &&
          record.italic == italic) {
        return &record;
      }
    }
  }
  return nullptr;
}

void CPaintManagerUI::SetBaseFont(UiStringView face, int32_t size, bool bold, bool underline, bool italic,
                                  bool shared) {
  FontRecord& target = UsesSharedTable(shared) ? Shared().base_font : base_font_;
  // Base fonts use 400 + 700 = 1100 when bold, unlike the 700 RegisterFont uses.
  target = MakeFontRecord(face, size, bold, underline, italic, kStockWeight + kBoldWeight);
}

const FontRecord* CPaintManagerUI::BaseFontRecord() const {
  // An empty window face means no window base font has been set, so the shared one is used; a
  // SetBaseFont with an empty face falls back the same way.
  return base_font_.face.empty() ? &Shared().base_font : &base_font_;
}

// Only the window table is cleared: shared fonts and base fonts stay, and pointers into fonts_ are
// no longer valid.
void CPaintManagerUI::RemoveAllFonts() { fonts_.clear(); }

void CPaintManagerUI::ImportFontFile(UiStringView path) {
  const auto bytes = ReadSkinBytes(path, "font file");
  if (!bytes) return;
  if (auto font = platform::PrivateFont::Register(*bytes)) {
    // The registration is kept in font_resources_.
    font_resources_.push_back(std::move(*font));
  } else {
    ReportUndecodable("font file", path);
  }
}

// --- Images ---

const LoadedImage* CPaintManagerUI::StoreImage(UiString key, std::unique_ptr<LoadedImage> image, bool shared) {
  // A null image stores nothing and leaves any existing entry as it was.
  if (!image) return nullptr;
  // operator[] creates the slot when absent; assigning over an existing one frees the previous
  // image.
  auto& slot = (UsesSharedTable(shared) ? Shared().images : images_)[std::move(key)];
  slot = std::move(image);
  return slot.get();
}

const LoadedImage* CPaintManagerUI::RegisterImage(UiStringView name, UiStringView type, uint32_t mask,
                                                  bool keep_source, bool shared) {
  if (name.empty()) return nullptr;
  // Any non-empty type is refused, so only image files are decoded.
  if (!type.empty()) return nullptr;  // no typed module resources here
  auto image = DecodeImageFile(name, mask);
  if (!image) return nullptr;
  image->keep_source = keep_source;
  if (keep_source) {
    const platform::Bitmap& bitmap = *image->bitmap;
    // Copies RowBytes times Height bytes, including any row padding, before the image is stored.
    image->source_pixels.assign(bitmap.Pixels(), bitmap.Pixels() + bitmap.RowBytes() * bitmap.Height());
  }
  return StoreImage(UiString(name), std::move(image), shared);
}

namespace {
// The name followed by the decimal width, height and scale with no separators: icon at 16, 16, 100
// gives "icon1616100".
UiString VectorImageKey(UiStringView name, int32_t width, int32_t height, int32_t scale) {
  return UiString(name) + platform::AsciiToUi(std::to_string(width) + std::to_string(height) + std::to_string(scale));
}
}  // namespace

const LoadedImage* CPaintManagerUI::RegisterVectorImage(UiStringView name, int32_t width, int32_t height,
                                                        int32_t scale, uint32_t mask, bool shared) {
  if (name.empty()) return nullptr;
  return StoreImage(VectorImageKey(name, width, height, scale), RasteriseSvgFile(name, width, height, scale, mask),
                    shared);
}

const LoadedImage* CPaintManagerUI::FindImage(UiStringView name) const {
  for (const ImageTable* table : {&images_, static_cast<const ImageTable*>(&Shared().images)}) {
    const auto found = table->find(UiString(name));
    if (found != table->end()) return found->second.get();
  }
  return nullptr;
}

const LoadedImage* CPaintManagerUI::AcquireImage(UiStringView name, UiStringView type, uint32_t mask,
                                                 bool keep_source) {
  // An image already found is returned whatever type, mask or keep_source asks for; a new one goes
  // into the window table only.
  if (const LoadedImage* found = FindImage(name)) return found;
  return RegisterImage(name, type, mask, keep_source, false);
}

const LoadedImage* CPaintManagerUI::AcquireVectorImage(UiStringView name, int32_t width, int32_t height,
                                                       int32_t scale, uint32_t mask) {
  // Looks up the same composite key that RegisterVectorImage stores under.
  if (const LoadedImage* found = FindImage(VectorImageKey(name, width, height, scale))) return found;
  return RegisterVectorImage(name, width, height, scale, mask, false);
}

// --- Class defaults and styles ---

void CPaintManagerUI::SetClassDefaults(UiStringView class_name, UiStringView attributes, bool shared) {
  auto& table = UsesSharedTable(shared) ? Shared().class_defaults : class_defaults_;
  // Assignment replaces earlier defaults for the class, unlike DefineStyle.
  table[UiString(class_name)] = attributes;
}

std::optional<UiString> CPaintManagerUI::ClassDefaults(UiStringView class_name) const {
  return LookupText(class_defaults_, Shared().class_defaults, class_name);
}

void CPaintManagerUI::DefineStyle(UiStringView name, UiStringView attributes, bool shared) {
  auto& table = UsesSharedTable(shared) ? Shared().styles : styles_;
  // try_emplace keeps the first definition; later definitions of the same name in the same table
  // are ignored.
  table.try_emplace(UiString(name), attributes);
}

std::optional<UiString> CPaintManagerUI::StyleText(UiStringView name) const {
  return LookupText(styles_, Shared().styles, name);
}

// --- Parsed image descriptors ---

const ImageDrawSpec* CPaintManagerUI::DrawSpecFor(UiStringView image, UiStringView modifier) {
  // Both parts empty is not cached and gives nullptr.
  if (image.empty() && modifier.empty()) return nullptr;
  auto key = std::make_pair(UiString(image), UiString(modifier));
  const auto found = draw_specs_.find(key);
  if (found != draw_specs_.end()) return &found->second;
  // Parsed once per image and modifier pair and then served from the cache until ApplyDpi clears
  // it, which frees every spec handed out.
  return &draw_specs_.emplace(std::move(key), ParseDrawSpec(image, modifier, &dpi_scaler_)).first->second;
}

// --- Option groups ---

void CPaintManagerUI::AddOptionGroup(UiStringView group, ManagedControl* option, bool selected) {
  // operator[] creates the group on its first option.
  option_groups_[UiString(group)].Add(option, selected);
}

void CPaintManagerUI::RemoveOptionGroup(UiStringView group, ManagedControl* option) {
  const auto found = option_groups_.find(UiString(group));
  if (found == option_groups_.end()) return;
  found->second.Remove(option);
  // Kept when empty, so that a group handed out by GetOptionGroup stays valid.
}

const OptionGroup& CPaintManagerUI::GetOptionGroup(UiStringView group) const {
  // An unknown name gets this one empty group, shared by all callers.
  static const OptionGroup kNone;
  const auto found = option_groups_.find(UiString(group));
  return found == option_groups_.end() ? kNone : found->second;
}

void CPaintManagerUI::MarkOptionSelected(UiStringView group, ManagedControl* option, bool selected) {
  const auto found = option_groups_.find(UiString(group));
  // An unknown group is ignored; no group is created.
  if (found != option_groups_.end()) found->second.MarkSelected(option, selected);
}

// --- Default colours ---

uint32_t CPaintManagerUI::GetDefaultColor(DefaultColor which) const {
  return default_colors_[static_cast<size_t>(which)];
}

void CPaintManagerUI::SetDefaultColor(DefaultColor which, uint32_t color, bool shared) {
  const auto index = static_cast<size_t>(which);
  if (shared) {
    // The window value follows the new process default only if it still equalled the old one, so
    // window overrides survive: with link 0xFF0000FF in both, both take the new colour; a window
    // that set its own link keeps it. Other managers' copies are not touched.
    uint32_t& process_default = Shared().default_colors[index];
    if (default_colors_[index] == process_default) default_colors_[index] = color;
    process_default = color;
  } else {
    default_colors_[index] = color;
  }
}

// --- Window settings ---

void CPaintManagerUI::SetInitSize(int32_t width, int32_t height) {
  init_size_ = {width, height};
  // The window is resized directly only while no dialog is attached.
  if (!root_ && window_) window_->Resize(width, height);
}

// These values are stored unscaled and scaled on every read, so a DPI change applies to them at
// once.
platform::Rect CPaintManagerUI::GetSizeBox() const { return dpi_scaler_.ScaleRect(size_box_); }
platform::Rect CPaintManagerUI::GetCaptionRect() const { return dpi_scaler_.ScaleRect(caption_); }
platform::Size CPaintManagerUI::GetRoundCorner() const { return dpi_scaler_.ScalePair(round_corner_); }
platform::Size CPaintManagerUI::GetMinInfo() const { return dpi_scaler_.ScalePair(min_info_); }
platform::Size CPaintManagerUI::GetMaxInfo() const { return dpi_scaler_.ScalePair(max_info_); }

void CPaintManagerUI::SetOpacity(uint8_t opacity) {
  opacity_ = opacity;
  // Sets layered_ as well, unlike SetLayeredOpacity, which leaves it as it is.
  layered_ = true;  // a constant window alpha makes the window layered
}

void CPaintManagerUI::SetLayeredOpacity(uint8_t opacity) {
  opacity_ = opacity;
  layered_image_changed_ = true;
}

void CPaintManagerUI::SetLayered(bool layered) { layered_ = layered; }

void CPaintManagerUI::SetLayeredImage(UiStringView image) {
  layered_ = true;
  layered_image_ = image;
  layered_image_changed_ = true;
}

// --- DPI ---

void CPaintManagerUI::ApplyDpi(int32_t dpi) {
  // Read before SetDpi so the window can be resized by the ratio of old to new.
  const int32_t old_percent = dpi_scaler_.ScalePercent();
  dpi_scaler_.SetDpi(dpi);
  const int32_t new_percent = dpi_scaler_.ScalePercent();

  // Specs and window images hold scaled sizes; window images are decoded again on the next
  // AcquireImage, while shared images are kept.
  draw_specs_.clear();
  images_.clear();
  // Every rebuilt font, not only the base fonts, takes the stock weight + 700 when bold.
  constexpr int32_t kRebuiltBoldWeight = kStockWeight + kBoldWeight;
  for (auto& [key, record] : fonts_) RebuildFont(record, kRebuiltBoldWeight);
  for (auto& [key, record] : Shared().fonts) RebuildFont(record, kRebuiltBoldWeight);
  // A base font whose face was never set is left untouched.
  for (FontRecord* base : {&base_font_, &Shared().base_font}) {
    if (!base->face.empty()) RebuildFont(*base, kRebuiltBoldWeight);
  }

  // The client area is scaled by new over old percent: 800 wide at 100 going to 150 becomes 1200.
  // The product is formed in 64 bits, and old_percent > 0 guards the division.
  if (window_ && !window_->IsMaximized() && old_percent > 0) {
    const platform::Rect client = window_->ClientRect();
    window_->Resize(platform::Saturate(int64_t{client.Width()} * new_percent / old_percent),
                    platform::Saturate(int64_t{client.Height()} * new_percent / old_percent));
  }
  NeedUpdate();
}

// --- Painting ---

namespace {

// Pixels written without alpha become opaque; black ones stay transparent. Four pixels at a
// time through the compiler's vector types: the plain loop is not turned into vector code at
// -O2, and it runs over every pixel of the picture.
void MakeColouredPixelsOpaque(uint8_t* pixels, size_t count) {
  using Block = uint32_t __attribute__((vector_size(16)));
  // In GCC vector comparisons a true lane is all ones, so the masks keep only lanes whose alpha
  // byte is 0 and colour is not. 0x00123456 becomes 0xFF123456, while 0x00000000 and 0x80123456
  // stay. On a little-endian machine the high byte is px[3], as in the tail loop.
  constexpr uint32_t kAlpha = 0xFF000000u;
  const auto fix = [](Block p) {
    const auto missing = reinterpret_cast<Block>((p & kAlpha) == 0) & reinterpret_cast<Block>((p & ~kAlpha) != 0);
    return p | (missing & kAlpha);
  };
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Block p;
    // memcpy reads and writes four pixels with no alignment requirement on pixels.
    std::memcpy(&p, pixels + 4 * i, sizeof p);
    p = fix(p);
    std::memcpy(pixels + 4 * i, &p, sizeof p);
  }
  // The remaining 0 to 3 pixels, one byte at a time.
  for (; i < count; ++i) {
    uint8_t* px = pixels + 4 * i;
    if (px[3] == 0 && (px[0] | px[1] | px[2]) != 0) px[3] = 255;
  }
}

}  // namespace

std::unique_ptr<platform::Bitmap> CPaintManagerUI::RenderControlToBitmap(ManagedControl* root) {
  // A root without a manager, an empty item or a side beyond kMaxBitmapSide gives nullptr.
  if (!root || !root->GetManager()) return nullptr;
  const platform::Rect item = root->GetItemRect();
  if (item.IsEmpty() || item.Width() > kMaxBitmapSide || item.Height() > kMaxBitmapSide) return nullptr;
  auto bitmap = std::make_unique<platform::Bitmap>(item.Width(), item.Height());
  // The item serves as both origin and clip, so its top-left corner lands at the bitmap's (0, 0).
  PaintIntoBitmap(*bitmap, item, item, [&](platform::DeviceContext& dc) { root->PaintTree(dc, item); });
  return bitmap;
}

void CPaintManagerUI::PaintIntoBitmap(platform::Bitmap& bitmap, const platform::Rect& origin,
                                      const platform::Rect& clip,
                                      const std::function<void(platform::DeviceContext&)>& paint) {
  // The outermost bitmap of a render opens its paint-work account; layers painted within it
  // draw on the same account.
  const platform::PaintBudget::Render render;
  CanvasBridge* bridge = GetCanvasBridge();
  if (bridge) {
    // The bridge canvas is clipped to the bitmap and shifted so origin maps to (0, 0), then
    // clipped to clip and cleared, before anything paints into it.
    platform::Canvas& canvas = bridge->PushCanvas(bitmap.Pixels(), bitmap.Width(), bitmap.Height());
    canvas.ClipRect({0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())});
    canvas.Translate(static_cast<float>(-origin.left), static_cast<float>(-origin.top));
    canvas.ClipRect(platform::RectF::From(clip));
    canvas.Clear(0);
  }
  {
    // The context lives in its own scope so that it is gone before the pixels are repaired.
    platform::DeviceContext dc(bitmap);
    dc.SetViewportOrigin({-origin.left, -origin.top});
    dc.IntersectClipRect(clip);
    const bool pool = GetRenderPoolFlag();
    // The pool flag is process-wide and stays off for every manager while paint runs; the earlier
    // value is put back afterwards.
    SetRenderPoolFlag(false);
    paint(dc);
    SetRenderPoolFlag(pool);
  }

  MakeColouredPixelsOpaque(bitmap.Pixels(), static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()));
  // The bridge canvas is popped only after the alpha repair.
  if (bridge) bridge->PopCanvas();
}
