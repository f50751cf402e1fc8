/*
 * Supplies the preview page's HTML as a static string. The script looks up its element ids
 * (markup, gutter, picture, outline, status, tree, warnings, and the state, dpi and language
 * selects), so renaming one breaks that script.
 */
#include "serve/page_assets.h"

std::string_view PageHtml() {
  // The DPI choices end at ZuWindowBase::kMaxDpi. The language field's pattern allows only
  // letters, digits, '_' and '-'. data-renders starts at 0, and the script raises it after each
  // finished render.
  return R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>layout-render live preview</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="/page.css">
</head>
<body data-renders="0">
<header>
  <h1>layout-render <span>live preview</span></h1>
  <label>State
    <select id="state">
      <option value="">normal</option>
      <option>hover</option>
      <option>push</option>
      <option>disable</option>
      <option>select</option>
    </select>
  </label>
  <label>DPI
    <select id="dpi">
      <option>96</option>
      <option>120</option>
      <option>144</option>
      <option>168</option>
      <option>192</option>
    </select>
  </label>
  <label>Language
    <input id="language" list="languages" size="8" placeholder="layout's own" pattern="[A-Za-z0-9_\-]*">
    <datalist id="languages">
      <option value="en"><option value="zh_cn"><option value="ja"><option value="ko"><option value="th"><option value="arabic">
    </datalist>
  </label>
  <span id="status" role="status"></span>
</header>
<main>
  <section id="editor" aria-label="Layout markup">
    <pre id="gutter" aria-hidden="true"></pre>
    <textarea id="markup" spellcheck="false" wrap="off" autocomplete="off" aria-label="Layout markup"></textarea>
  </section>
  <section id="preview" aria-label="Picture">
    <div id="stage">
      <img id="picture" alt="The rendered layout">
      <div id="outline" hidden></div>
    </div>
    <p id="under-pointer">&nbsp;</p>
  </section>
  <aside>
    <h2>Warnings <span id="warning-count"></span></h2>
    <ol id="warnings"></ol>
    <h2>Controls</h2>
    <div id="tree"></div>
  </aside>
</main>
<script src="/page.js"></script>
</body>
</html>
)PAGE";
}
