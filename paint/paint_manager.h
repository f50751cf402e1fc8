#pragma once
// The painting context of one window: its resource tables (fonts, class defaults, styles),
// the window settings of its layout, its DPI scale and the root of its control tree. One set
// of process-wide tables and settings is shared by every manager.

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "paint/canvas_bridge.h"
#include "paint/dpi_scaler.h"
#include "paint/font_record.h"
#include "paint/image_draw_spec.h"
#include "paint/loaded_image.h"
#include "paint/managed_control.h"
#include "paint/option_group.h"
#include "platform/geometry/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/native_window.h"
#include "platform/system/ui_string.h"
#include "platform/text/private_font.h"
#include "skin/skin_location.h"

// The window's default colours, in the order of their table.
enum class DefaultColor { kDisabledText, kText, kLink, kLinkHover, kSelectedBackground };

// The process-wide colour shift of controls with colorhsl; 180, 100, 100 changes nothing.
struct HslShift {
  int16_t hue = 180;
  int16_t saturation = 100;
  int16_t lightness = 100;
};

// The window shadow's settings; the shadow is a separate window, never part of a picture.
struct WindowShadowSettings {
  bool shown = false;
  int32_t size = 0;
  int32_t sharpness = 0;
  int32_t darkness = 0;
  platform::Size position;
  uint32_t color = 0;
  platform::Rect corner;
  platform::Rect image_rect;
  UiString image;
};

class CPaintManagerUI {
 public:
  // No picture side may exceed this, whatever sizes a layout asks for.
  static constexpr int32_t kMaxBitmapSide = 16384;

  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // --- Skin location (process-wide) ---
  static void SetSkinFolder(UiStringView folder) { SkinLocation::Instance().SetFolder(folder); }
  static const UiString& GetSkinFolder() { return SkinLocation::Instance().Folder(); }
  static void SetSkinZip(UiStringView name, bool cached, UiStringView password) {
    SkinLocation::Instance().SetZip(name, cached, password);
  }
  static void SetSkinZipMemory(std::string_view bytes, UiStringView password) {
    SkinLocation::Instance().SetZipMemory(bytes, password);
  }
  static const UiString& GetSkinZip() { return SkinLocation::Instance().ZipName(); }
  static const UiString& GetSkinZipPassword() { return SkinLocation::Instance().ZipPassword(); }
  static bool IsSkinZipCached() { return SkinLocation::Instance().ZipCached(); }

  // The DPI that MonitorDpi reports; 96 unless the command line asks for another.
  static void SetMonitorDpiOverride(int32_t dpi);
  static int32_t MonitorDpi();

  static HslShift GetHslShift();
  static bool GetRenderPoolFlag();
  static void SetRenderPoolFlag(bool enabled);
  // The extension layer's canvases; none until it installs itself.
  static void SetCanvasBridge(CanvasBridge* bridge);
  static CanvasBridge* GetCanvasBridge();

  // --- Window and tree ---
  // Empties the window tables (not the draw specs) and binds the manager to the window.
  void Init(platform::NativeWindow* window, UiStringView name = {});
  platform::NativeWindow* GetWindow() const { return window_; }
  const UiString& GetName() const { return name_; }
  // Takes ownership of the root and gives this manager to every control of the tree.
  bool AttachDialog(std::unique_ptr<ManagedControl> root);
  ManagedControl* GetRoot() const { return root_.get(); }
  // Repaint requests of a live window; a render paints everything once, so nothing is kept.
  void Invalidate(const platform::Rect&) {}
  void NeedUpdate() { update_needed_ = true; }

  // --- Fonts ---
  const FontRecord* RegisterFont(int32_t id, UiStringView face, int32_t size, bool bold, bool underline,
                                 bool italic, bool shared);
  // id ≥ 0: window table, then shared table; otherwise or when missing, the base font.
  const FontRecord* FontRecordById(int32_t id) const;
  const FontRecord* FindMatchingFont(UiStringView face, int32_t size, bool bold, bool underline,
                                     bool italic) const;
  void SetBaseFont(UiStringView face, int32_t size, bool bold, bool underline, bool italic, bool shared);
  const FontRecord* BaseFontRecord() const;
  // Removes the fonts of the window's own table (shared fonts stay).
  void RemoveAllFonts();
  // Makes a font file (skin folder or zip, else a plain path) usable by name in this process
  // while the manager lives.
  void ImportFontFile(UiStringView path);

  // --- Images (loaded on first use, kept until the window table is cleared) ---
  // type non-empty names a typed module resource, which this platform does not have.
  const LoadedImage* RegisterImage(UiStringView name, UiStringView type, uint32_t mask, bool keep_source,
                                   bool shared);
  const LoadedImage* RegisterVectorImage(UiStringView name, int32_t width, int32_t height, int32_t scale,
                                         uint32_t mask, bool shared);
  const LoadedImage* FindImage(UiStringView name) const;
  const LoadedImage* AcquireImage(UiStringView name, UiStringView type, uint32_t mask, bool keep_source);
  const LoadedImage* AcquireVectorImage(UiStringView name, int32_t width, int32_t height, int32_t scale,
                                        uint32_t mask);

  // --- Option groups: options sharing a group name ---
  // Joining twice keeps one entry.
  void AddOptionGroup(UiStringView group, ManagedControl* option, bool selected);
  void RemoveOptionGroup(UiStringView group, ManagedControl* option);
  // Empty for a name no option has joined. A group stays listed once made, so the reference
  // stays valid while options join, leave and change their selection.
  const OptionGroup& GetOptionGroup(UiStringView group) const;
  // Records that a member of the group is now selected or not.
  void MarkOptionSelected(UiStringView group, ManagedControl* option, bool selected);

  // --- Class defaults and styles ---
  void SetClassDefaults(UiStringView class_name, UiStringView attributes, bool shared);
  std::optional<UiString> ClassDefaults(UiStringView class_name) const;
  // The first definition of a name in a table wins.
  void DefineStyle(UiStringView name, UiStringView attributes, bool shared);
  std::optional<UiString> StyleText(UiStringView name) const;

  // --- Parsed image descriptors (kept until the DPI changes) ---
  // Parsed with this window's scale on first use; none when both texts are empty.
  const ImageDrawSpec* DrawSpecFor(UiStringView image, UiStringView modifier);

  // --- Default colours ---
  uint32_t GetDefaultColor(DefaultColor which) const;
  void SetDefaultColor(DefaultColor which, uint32_t color, bool shared);

  // --- Window settings (set by the layout's Window element) ---
  void SetInitSize(int32_t width, int32_t height);  // already scaled
  platform::Size GetInitSize() const { return init_size_; }
  void SetSizeBox(const platform::Rect& rect) { size_box_ = rect; }
  platform::Rect GetSizeBox() const;
  void SetCaptionRect(const platform::Rect& rect) { caption_ = rect; }
  platform::Rect GetCaptionRect() const;
  void SetRoundCorner(int32_t cx, int32_t cy) { round_corner_ = {cx, cy}; }
  platform::Size GetRoundCorner() const;
  void SetMinInfo(int32_t cx, int32_t cy) { min_info_ = {cx, cy}; }
  platform::Size GetMinInfo() const;
  void SetMaxInfo(int32_t cx, int32_t cy) { max_info_ = {cx, cy}; }
  platform::Size GetMaxInfo() const;
  void SetShowUpdateRect(bool show) { show_dirty_ = show; }
  void SetOpacity(uint8_t opacity);
  void SetLayeredOpacity(uint8_t opacity);
  uint8_t GetOpacity() const { return opacity_; }
  void SetLayered(bool layered);
  bool IsLayered() const { return layered_; }
  void SetLayeredImage(UiStringView image);
  const UiString& GetLayeredImage() const { return layered_image_; }
  void SetNoActivate(bool no_activate) { no_activate_ = no_activate; }
  void SetUseGdiplusText(bool use) { use_gdiplus_text_ = use; }
  bool IsUseGdiplusText() const { return use_gdiplus_text_; }
  void SetGdiplusTextRenderingHint(int32_t hint) { text_rendering_hint_ = hint; }
  int32_t GetGdiplusTextRenderingHint() const { return text_rendering_hint_; }
  void SetHoverTime(int32_t ms) { hover_time_ = ms; }
  WindowShadowSettings& Shadow() { return shadow_; }
  const WindowShadowSettings& Shadow() const { return shadow_; }
  void SetForceShared(bool force) { force_shared_ = force; }

  // --- DPI ---
  DpiScaler& GetDpiScaler() { return dpi_scaler_; }
  const DpiScaler& GetDpiScaler() const { return dpi_scaler_; }
  int32_t ScaleValue(int32_t value) const { return dpi_scaler_.ScaleValue(value); }
  // Sets the DPI, rebuilds every font at the new scale and resizes the window by the ratio
  // of the new scale to the old one.
  void ApplyDpi(int32_t dpi);

  // --- Painting ---
  // A 32-bit top-down bitmap of the root's item rectangle with the tree painted into it;
  // nothing when the rectangle is empty.
  std::unique_ptr<platform::Bitmap> RenderControlToBitmap(ManagedControl* root);
  // Paints into bitmap, whose (0, 0) stands for origin's top-left corner, with a device
  // context and a pushed canvas both clipped to clip (window pixels), then makes pixels
  // written without alpha opaque. The render pool stays off meanwhile.
  static void PaintIntoBitmap(platform::Bitmap& bitmap, const platform::Rect& origin, const platform::Rect& clip,
                              const std::function<void(platform::DeviceContext&)>& paint);

  // The double buffer of a live window's on-screen painting: pixels with rows stored bottom
  // up, the size of the window's client area. Each new buffer gets a new identity.
  struct OffscreenBuffer {
    uint8_t* pixels = nullptr;
    uint64_t identity = 0;
  };
  void SetOffscreenPixels(uint8_t* pixels);
  const OffscreenBuffer& GetOffscreenBuffer() const { return offscreen_; }
  // Whether the paint DC mirrors x (a right-to-left window layout).
  void SetPaintLayoutRightToLeft(bool rtl) { paint_layout_rtl_ = rtl; }
  bool IsPaintLayoutRightToLeft() const { return paint_layout_rtl_; }

 private:
  using FontTable = std::map<UiString, FontRecord>;
  using TextTable = std::unordered_map<UiString, UiString>;
  using ImageTable = std::unordered_map<UiString, std::unique_ptr<LoadedImage>>;

  const LoadedImage* StoreImage(UiString key, std::unique_ptr<LoadedImage> image, bool shared);
  // Members are told to forget this manager, then the groups are emptied.
  void ClearOptionGroups();

  FontRecord MakeFontRecord(UiStringView face, int32_t size, bool bold, bool underline, bool italic,
                            int32_t bold_weight) const;
  void RebuildFont(FontRecord& record, int32_t bold_weight) const;
  bool UsesSharedTable(bool shared) const { return shared || force_shared_; }

  UiString name_;
  platform::NativeWindow* window_ = nullptr;
  std::unique_ptr<ManagedControl> root_;
  bool update_needed_ = false;
  bool first_layout_ = true;

  platform::Size min_info_;
  platform::Size max_info_;
  platform::Size init_size_;
  platform::Rect caption_;
  platform::Size round_corner_;
  platform::Rect size_box_;
  bool show_dirty_ = false;
  uint8_t opacity_ = 255;
  bool layered_ = false;
  bool layered_image_changed_ = false;
  UiString layered_image_;
  bool no_activate_ = false;
  int32_t hover_time_ = 400;
  bool use_gdiplus_text_ = false;
  int32_t text_rendering_hint_ = 0;
  WindowShadowSettings shadow_;
  bool force_shared_ = false;

  std::array<uint32_t, 5> default_colors_;
  FontRecord base_font_;  // face empty: the shared base font applies
  FontTable fonts_;
  std::vector<platform::PrivateFont> font_resources_;
  ImageTable images_;
  TextTable class_defaults_;
  TextTable styles_;
  std::map<UiString, OptionGroup> option_groups_;
  // By (descriptor, modifier): the pair, not the joined text, so that no two pairs share a key.
  std::map<std::pair<UiString, UiString>, ImageDrawSpec> draw_specs_;
  DpiScaler dpi_scaler_;
  OffscreenBuffer offscreen_;
  bool paint_layout_rtl_ = false;
};
