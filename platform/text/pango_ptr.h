/*
 * Each alias pairs std::unique_ptr with a deleter that calls the library's matching release
 * function, so a holder gives back exactly the one reference or allocation it owns when it goes
 * out of scope. unique_ptr skips the deleter for null, so an object that failed to be created
 * needs no check before destruction.
 */
#pragma once
// Owning pointers for the GObject, Pango and fontconfig objects the text code holds.
// Platform-internal: only platform/*.cpp include this.

#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace platform {

// Takes void* so that one deleter serves every GObject type used with GObjectPtr.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct PangoFontDescriptionFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionFree>;

struct PangoAttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListUnref>;

struct PangoFontMetricsUnref {
  void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};
using PangoFontMetricsPtr = std::unique_ptr<PangoFontMetrics, PangoFontMetricsUnref>;

struct FcConfigRelease {
  void operator()(FcConfig* config) const { ::FcConfigDestroy(config); }
};
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigRelease>;

struct FcFontSetRelease {
  void operator()(FcFontSet* set) const { ::FcFontSetDestroy(set); }
};
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFontSetRelease>;

}  // namespace platform
