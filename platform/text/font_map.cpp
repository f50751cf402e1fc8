#include "platform/text/font_map.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <iterator>

#include "platform/files/resource_folder.h"
#include "platform/system/warning_sink.h"
#include "platform/text/font_setup.h"

namespace platform {
namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

GObjectPtr<PangoContext> CreateContext(PangoFontMap* map, bool right_to_left) {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(map));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);
  // Sizes are absolute pixel sizes; the resolution only matters for point sizes.
  pango_cairo_context_set_resolution(context.get(), 96.0);
  // A fixed language keeps the choice of fallback glyph variants independent of the locale.
  pango_context_set_language(context.get(), pango_language_from_string("en"));
  pango_context_set_base_dir(context.get(), right_to_left ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  return context;
}

// Pango sorts fallback fonts on a worker thread that holds the map until it is done. At exit
// the map is released and its finalisation waited for (briefly), so that it and fontconfig's
// patterns are freed rather than left behind for the leak checker, which cannot follow
// fontconfig's offset-encoded pointers. The flag is set by the map's own data as the very
// last step of finalising, after Pango has freed its caches, on whichever thread that is.
std::atomic<bool> font_map_finalized{false};

void ReleaseWhenIdle(GObjectPtr<PangoFontMap> map) {
  constexpr int kMaxWaitMilliseconds = 1000;
  g_object_set_data_full(G_OBJECT(map.get()), "layout-render-finalized", &font_map_finalized,
                         [](gpointer flag) { static_cast<std::atomic<bool>*>(flag)->store(true); });
  map.reset();
  for (int waited = 0; waited < kMaxWaitMilliseconds && !font_map_finalized.load(); ++waited) g_usleep(1000);
}

// Parsed, with its fonts listed; none when the file is missing or does not load.
FcConfigPtr LoadFontConfig(const std::string& configuration_file) {
  FcConfigPtr config(FcConfigCreate());
  if (!config || !IsFile(configuration_file)) return nullptr;
  if (!FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(configuration_file.c_str()), FcTrue))
    return nullptr;
  if (!FcConfigBuildFonts(config.get())) return nullptr;
  return config;
}

// A map follows fontconfig's current configuration by itself. Naming that one again would make
// the new map clear its caches and list every font, about a third of the font start-up.
GObjectPtr<PangoFontMap> MapForConfig(FcConfig* config) {
  GObjectPtr<PangoFontMap> map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  if (!map) return nullptr;
  if (config != FcConfigGetCurrent()) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config);  // takes a reference
  return map;
}

struct FontSystem {
  bool configured = false;
  GObjectPtr<PangoFontMap> map;
  GObjectPtr<PangoContext> left_to_right;
  GObjectPtr<PangoContext> right_to_left;

  FontSystem() {
    const FcConfigPtr config = LoadFontConfig(FontConfigurationPath());
    // Anything else in the process that finds fonts through fontconfig (SVG text) sees the
    // same faces. Made current before the first font map exists: creating one otherwise loads
    // fontconfig's default configuration on a thread and waits for it, the largest part of a
    // small render's time. The map is not made Pango's default: that reference lives in
    // thread-local storage and would keep the map and its caches alive past the end of the
    // process.
    if (config) {
      FcConfigSetCurrent(config.get());
      map = MapForConfig(config.get());
    }
    configured = map != nullptr;
    if (!configured) {
      WarningSink::Report(WarningCode::kMissingFontConfiguration, [] {
        const std::string path = FontConfigurationPath();
        return (path.empty() ? std::string("no font configuration found beside the program")
                             : "font configuration " + Quoted(path) + " not loaded") +
               "; fontconfig's own configuration chooses the faces";
      });
    }
    if (!map) map.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    left_to_right = CreateContext(map.get(), false);
    right_to_left = CreateContext(map.get(), true);
  }

  ~FontSystem() {
    left_to_right.reset();
    right_to_left.reset();
    ReleaseWhenIdle(std::move(map));
  }
};

FontSystem& System() {
  static FontSystem system;
  return system;
}

}  // namespace

GObjectPtr<PangoFontMap> CreateFontMap(const std::string& configuration_file) {
  const FcConfigPtr config = LoadFontConfig(configuration_file);
  return config ? MapForConfig(config.get()) : nullptr;
}

PangoFontMap* ProcessFontMap() { return System().map.get(); }

PangoContext* LayoutContext(bool right_to_left) {
  FontSystem& system = System();
  return right_to_left ? system.right_to_left.get() : system.left_to_right.get();
}

FcConfig* ProcessFontConfig() {
  FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(ProcessFontMap()));
  return config ? config : FcConfigGetCurrent();  // a map that follows the current one names none
}

void FontConfigurationChanged() {
  FontSystem& system = System();
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(system.map.get()));
  pango_context_changed(system.left_to_right.get());
  pango_context_changed(system.right_to_left.get());
}

bool InitializeFonts() { return System().configured; }

void SettleFontThreads() {
  constexpr int kMaxWaitMilliseconds = 5000;
  ProcessFontConfig();  // returns once Pango's configuration thread has done its work
  const auto threads = [] {
    std::error_code error;
    auto entries = std::filesystem::directory_iterator("/proc/self/task", error);
    return error ? 1 : std::distance(entries, std::filesystem::directory_iterator());
  };
  for (int waited = 0; waited < kMaxWaitMilliseconds && threads() > 1; ++waited) g_usleep(1000);
}

namespace {

void AppendAll(FcStrList* list, std::vector<std::string>& places) {
  if (!list) return;
  while (const FcChar8* place = FcStrListNext(list)) places.emplace_back(reinterpret_cast<const char*>(place));
  FcStrListDone(list);
}

}  // namespace

std::vector<std::string> FontFilePlaces() {
  FcConfig* config = ProcessFontConfig();
  std::vector<std::string> places;
  AppendAll(FcConfigGetFontDirs(config), places);
  AppendAll(FcConfigGetConfigDirs(config), places);
  AppendAll(FcConfigGetConfigFiles(config), places);
  AppendAll(FcConfigGetCacheDirs(config), places);
  return places;
}

std::string FontConfigurationPath() {
  const std::string folder = ResourceFolder();
  return folder.empty() ? std::string() : folder + "fonts/fonts.conf";
}

}  // namespace platform
