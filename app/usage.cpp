#include "app/usage.h"

std::string UsageText() {
  return R"(Usage: layout-render [SWITCH]... < layout.xml

Reads one layout document (UTF-8) on standard input, lays it out, paints it and writes the
picture as a base64-encoded PNG, without a line end, on standard output.

Switches are written --name=value, -name=value or /name=value; names ignore case, a later
switch replaces an earlier one, and "--" ends the switches.
  --button_state=STATE  force normal, hover, push, disable or select (exact case) on every
                        button, option and check box below the root
  --language=CODE       language file, fonts and text direction (zh_cn, ja, arabic, ...)
  --skin_path=FOLDER    folder of images, fonts, language files and included layouts
  --skin_zip=FILE       read all of those from this zip archive instead (in FOLDER unless
                        FILE is absolute)
  --skin_zip_password=PASSWORD
                        the password of an encrypted skin zip
  --dpi=DPI             monitor DPI to render at, 96 (the default) to 192
  --output=FILE         write the PNG itself to FILE instead of base64 on standard output
  --tree=FILE           write the laid-out control tree to FILE as JSON
  --warnings            tell on standard error, one line each, what the render skipped or
                        could not honour
  --help                print this text and exit
  --version             print the version and exit

Exit status:
  0  the picture was written
  1  no standard input, empty input, or a document that does not parse (a one-line
     message on standard output); nothing could be rendered; or an output or tree file
     could not be written (a message on standard error)

Limits on documents, images and pictures are listed under "Limits" in the README
(share/doc/layout-render/README.md where installed).
)";
}

std::string VersionText() { return "layout-render " LAYOUT_RENDER_VERSION "\n"; }
