/*
 * Builds the --help and --version texts as whole strings. Callers write them out themselves, as
 * HandledHelp does with one fwrite on standard output.
 */
#include "app/usage.h"

// The raw literal keeps the text exactly as laid out, with its indentation, quotes and line ends,
// and needs no escapes. It begins straight after R"(, so the first character is the U of Usage. It
// ends with a line end just before )". The text never holds )" itself, so the default delimiter is
// enough.
std::string UsageText() {
  // Defaults and exit statuses here are written out by hand and must follow the code. For example,
  // the batch's status 2 is kSubCommandRefused, and the --timeout of 60 and --threshold of 0.1 are
  // the starting values in BatchOptions. Descriptions start at a fixed column; a switch name too
  // long to leave room gets its description on the next line, at that same column.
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
  --skin_zip_password_file=FILE
                        the password of an encrypted skin zip, read from FILE (one line);
                        or set LAYOUT_RENDER_SKIN_ZIP_PASSWORD in the environment
  --skin_zip_password=PASSWORD
                        the same on the command line, where every user of the machine can
                        read it in the process list
  --dpi=DPI             monitor DPI to render at, 96 (the default) to 192
  --confine             read images, fonts, language files and included layouts only
                        from inside the skin folder (resolved beneath it by the kernel)
  --sandbox             render in a sandbox: no network, no programs run, files written
                        only beside --output and --tree, and with --confine none read
                        outside the skin, the fonts and the libraries (batch and serve
                        always render so)
  --output=FILE         write the PNG itself to FILE instead of base64 on standard output
  --tree=FILE           write the laid-out control tree to FILE as JSON
  --warnings            tell on standard error, one line each, what the render skipped or
                        could not honour: FILE:LINE:COL: warning: MESSAGE [CODE], with "-"
                        for standard input, in the order of the source
  --help                print this text and exit
  --version             print the version and exit

Many pictures at once:
  layout-render batch --out=DIR [SWITCH]... PATH...
  PATH is a layout file or a folder (every window below it, the --out and --golden folders
  and parts other layouts pull in left out); --list=FILE names one layout per line, with
  a tab and its own skin folder after it if need be. Switches start with - or -- only, so
  that /a/b is a path. --button_state, --dpi and --language take comma lists: one picture
  per combination, named after the layout's relative path and the variant
  (DIR/forms/login.hover.144.png), with DIR/summary.json listing every render.
  --skin_path=FOLDER    skin folder of every layout (default: each layout's own folder)
  --tree, --warnings    write each picture's tree (.tree.json) and warnings (.warnings.txt)
                        beside it
  --max-warnings=N      fail a picture whose render gave more than N warnings
  --jobs=N              renders at once (default: the number of cores)
  --timeout=SECONDS     time limit of one render (default 60)
  --memory=MIB          memory limit of one render (default 4096; 0: none)
  --shard=K/N           render only the K-th of N disjoint parts of the work
  --golden=DIR          compare each picture with the one of the same name below DIR (a
                        folder apart from --out); a failure gets NAME.diff.png and
                        NAME.expected.png beside the picture, and the --out folder gets
                        report.html and junit.xml listing every picture
  --update[=MODE]       write pictures into the golden folder: changed (the default: those
                        that failed or were new), missing (new ones only) or all
  --prune               remove goldens no layout makes any more (a run over whole folders)
  --threshold=T         colour distance a pixel may move, 0 to 1 (default 0.1)
  --include-aa          count pixels on anti-aliased edges as differing too
  --max-diff-pixels=N, --max-diff-ratio=R
                        differing pixels a picture may have (default none)
  Exit status: 0 every picture was made (and passed), 1 some failed or were new (one line
  each on standard error, then "N passed, M failed, K new"),
  2 the batch was refused before any render (bad switch, input or output folder),
  130 / 143 it was stopped by SIGINT / SIGTERM (what was done is written, marked).

Checking layouts without pictures:
  layout-render check [SWITCH]... PATH...
  Builds, lays out and paints each layout (every variant asked for with --button_state,
  --dpi and --language, as batch takes them) and reports its warnings; no picture is
  written. --skin_path, --skin_zip and --confine as for batch.
  --format=FORMAT       text (FILE:LINE:COL: warning: MESSAGE [CODE] lines, the default),
                        json, or sarif (SARIF 2.1.0, for code-scanning views)
  --ignore=CODE,...     leave these warning codes out
  --max-warnings=N      pass with up to N warnings
  Exit status: 0 nothing found (or no more than N), 1 warnings found, 2 the check was
  refused (bad switch, unknown code, no layout).

Live preview in a browser:
  layout-render serve [--skin_path=FOLDER] [SWITCH]... [LAYOUT]
  Serves a page (http://127.0.0.1:8080/ by default) with an editor for the markup, the
  picture redrawn as it is typed, its warnings and control tree; LAYOUT is a file to start
  from, reloaded when it changes on disk, as is the picture when the skin folder changes.
  POST /render takes a layout and answers the PNG (or JSON, with Accept: application/json).
  Every file a render reads stays inside FOLDER (default: the working folder).
  --host=ADDRESS        the address to listen on (default 127.0.0.1: this machine only;
                        anyone who can reach another address can render)
  --port=PORT           the port (default 8080; 0: any free one, told on standard output)
  --jobs=N              renders at once (default: the number of cores)
  --queue=N             renders waiting for a place; beyond them 503 (default 16)
  --timeout=SECONDS     time limit of one render (default 20)
  --memory=MIB          memory limit of one render (default 4096; 0: none)
  Any other switch refuses to start (exit status 2). GET /health tells whether renders
  work; a render process that dies is started again, and after 6 deaths within a minute
  the server stops with exit status 1, for its supervisor to restart it.

Exit status:
  0  the picture was written
  1  no standard input, empty input, or a document that does not parse (a one-line
     message on standard output); nothing could be rendered; or an output or tree file
     could not be written (a message on standard error)

Limits on documents, images and pictures are listed in docs/limits.md
(share/doc/layout-render/docs/limits.md where installed).
)";
}

// LAYOUT_RENDER_VERSION must expand to a string literal, because adjacent literals are joined into
// one at compile time. The result is "layout-render ", then the version, then a line end.
std::string VersionText() { return "layout-render " LAYOUT_RENDER_VERSION "\n"; }
