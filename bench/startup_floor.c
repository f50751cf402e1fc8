/* The start-up floor for bench/compare: a program that links cairo, Pango and fontconfig, as
 * the renderer does, and exits at once. The calls below never run; they only make the
 * libraries needed, so that the dynamic loader maps and relocates them as it does for us. */
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

int main(int argc, char** argv) {
  (void)argv;
  if (argc > 1000) {
    cairo_surface_destroy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    g_object_unref(pango_cairo_font_map_new());
    FcFini();
  }
  return 0;
}
