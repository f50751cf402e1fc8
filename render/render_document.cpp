#include "render/render_document.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "controls/control.h"
#include "platform/graphics/bitmap.h"
#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"
#include "png/png_encoder.h"
#include "render/builtin_layouts.h"
#include "render/forced_state.h"
#include "render/language.h"
#include "render/layout_checks.h"
#include "render/main_window.h"
#include "render/tree_dump.h"
#include "skin/layout_xml.h"
#include "skin/skin_location.h"
#include "uiextension/views/extension_registry.h"

namespace {

constexpr int32_t kDefaultDpi = 96;

// The largest picture side; lowered only for fuzzing.
int32_t g_picture_side_limit = CPaintManagerUI::kMaxBitmapSide;

constexpr char kNoStdinMessage[] = "no stdin data\n";
constexpr char kEmptyInputMessage[] = "UI XML data is empty!\n";
constexpr char kParseErrorMessage[] = "UI XML Data parse error\n";

std::unique_ptr<MainWindow> CreateMainWindow(UiString layout_text, UiString content_text) {
  auto window = std::make_unique<MainWindow>(std::move(layout_text), std::move(content_text));
  window->Create();
  return window;
}

// A side of the root's fixed size in markup units. A fixed size is never negative, so a
// negative one is a size whose scaling overflowed: it is larger than any picture.
int32_t UnscaledSide(const DpiScaler& scaler, int32_t scaled) {
  return scaled < 0 ? INT32_MAX : scaler.UnscaleValue(scaled);
}

// The client size, or else the root's own fixed size (1200 × 800 when it has none), within
// what a bitmap may be.
platform::Rect RenderRectangle(const MainWindow& window, const CControlUI& root) {
  platform::Rect rect = window.GetNativeWindow()->ClientRect();
  if (rect.IsEmpty()) {
    const DpiScaler& scaler = root.GetManager()->GetDpiScaler();
    const int32_t w = UnscaledSide(scaler, root.GetFixedWidth());
    const int32_t h = UnscaledSide(scaler, root.GetFixedHeight());
    rect = {0, 0, w == 0 ? 1200 : w, h == 0 ? 800 : h};
  }
  if (rect.right > g_picture_side_limit || rect.bottom > g_picture_side_limit) {
    platform::ReportLimit("width or height of the picture", CPaintManagerUI::kMaxBitmapSide, "pixels");
  }
  rect.right = std::clamp(rect.right, 1, g_picture_side_limit);
  rect.bottom = std::clamp(rect.bottom, 1, g_picture_side_limit);
  return rect;
}

// The bitmap's blue-first pixels are read as they are, on as many threads as pay and are asked
// for. The bytes are the same on any number of threads.
std::string EncodeBitmap(const platform::Bitmap& bitmap, bool on_all_cores) {
  const int width = bitmap.Width(), height = bitmap.Height();
  return EncodePngInPieces({bitmap.Pixels(), width, height, bitmap.RowBytes(), PixelOrder::kBgra}, 0,
                           on_all_cores ? PngEncodeWorkers(width, height) : 0);
}

}  // namespace

void SetPictureSideLimitForTesting(int32_t side) {
  g_picture_side_limit = side > 0 ? std::min(side, CPaintManagerUI::kMaxBitmapSide) : CPaintManagerUI::kMaxBitmapSide;
}

std::string WarningText(const RenderedPicture& picture) {
  std::string text;
  for (const platform::Warning& warning : picture.warnings) text += platform::FormatWarning(warning) + "\n";
  if (picture.unshown_warnings != 0) {
    text += "warning: " + std::to_string(picture.unshown_warnings) + " more warnings not shown\n";
  }
  return text;
}

int32_t MonitorDpi(int32_t asked) {
  return asked >= kDefaultDpi && asked <= ZuWindowBase::kMaxDpi ? asked : kDefaultDpi;
}

namespace {

constexpr char kOutOfMemoryError[] = "not enough memory for the picture";

RenderedPicture OutOfMemory() {
  RenderedPicture failed;
  failed.error = kOutOfMemoryError;
  return failed;
}

RenderedPicture RenderDocumentOrThrow(const std::optional<std::string>& input, const RenderOptions& options) {
  const auto failure = [](int exit_code, const char* message) { return RenderedPicture{exit_code, message}; };
  if (!input) return failure(1, kNoStdinMessage);
  if (input->empty()) return failure(1, kEmptyInputMessage);

  const UiString text = platform::Utf8ToUi(*input);
  CLayoutXml check;
  if (!check.Load(text)) return failure(1, kParseErrorMessage);

  if (!options.language.empty()) ApplyLanguage(options.language);
  CPaintManagerUI::SetMonitorDpiOverride(MonitorDpi(options.dpi));
  const CLayoutXmlNode document_root = check.GetRoot();
  const bool contain = document_root.IsValid() && platform::EqualsIgnoreCase(document_root.GetName(), u"Contain");
  auto window = contain ? CreateMainWindow(kFrameLayout, text) : CreateMainWindow(text, {});
  if (!window->GetRoot()) {
    platform::WarningSink::Report(platform::WarningCode::kNoControl,
        [] { return std::string("the document yields no control; the built-in fallback layout is rendered"); });
    platform::WarningSink::StopCollecting();
    window = CreateMainWindow(kFallbackLayout, {});
  }
  CControlUI* root = window->GetRoot();
  if (!root) return failure(1, "");
  if (options.button_state != 0) ForceButtonState(*root, options.button_state);

  const platform::Rect rect = RenderRectangle(*window, *root);
  root->SetPosition(rect, true);
  CheckLaidOutTree(*root);
  auto bitmap = root->GetManager()->RenderControlToBitmap(root);
  if (!bitmap) return failure(1, "");
  RenderedPicture picture{0, "", true};
  if (options.encode_picture) {
    picture.png = EncodeBitmap(*bitmap, options.encode_on_all_cores);
    if (picture.png.empty()) return OutOfMemory();  // the encoder fails only for want of memory
  }
  if (options.with_tree) picture.tree_json = TreeJson(*root, rect.Width(), rect.Height());
  return picture;
}

}  // namespace

RenderedPicture RenderDocument(const std::optional<std::string>& document, const RenderOptions& options) {
  if (options.with_warnings) platform::WarningSink::SwitchOn();
  if (options.with_warnings || options.with_tree) platform::WarningSink::KeepPositions(options.document_name);
  CPaintManagerUI::SetSkinFolder(options.skin_path);
  SkinLocation::Instance().SetConfined(options.confine);
  // Without a zip the location stays as the caller left it (the fuzz target's in-memory zip).
  if (!options.skin_zip.empty()) CPaintManagerUI::SetSkinZip(options.skin_zip, true, options.skin_zip_password);
  RegisterRenderCommandControls();
  RenderedPicture picture;
  // Whatever was built is released on the way out; nothing has been written yet.
  try {
    picture = RenderDocumentOrThrow(document, options);
  } catch (const std::bad_alloc&) {
    picture = OutOfMemory();
  }
  if (options.with_warnings) {
    picture.warnings = platform::WarningSink::Warnings();
    picture.unshown_warnings = platform::WarningSink::Unshown();
  }
  return picture;
}
