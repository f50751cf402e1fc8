/*
 * Returns the preview page's stylesheet as one raw string literal. It lays out a header bar over a
 * three-column grid: the editor with its line-number gutter, the preview stage, and a side panel
 * of warnings and the node tree, each scrolling on its own. Classes such as busy, error, stale,
 * jump, hot and current restyle an element only while it carries them.
 */
#include "serve/page_assets.h"

// The view points into a string literal, which lives for the whole program, so callers may keep
// it.
std::string_view PageStyle() {
  // The PAGE delimiter lets the text hold `)"` without ending the literal. The gutter and markup
  // share one 13px/18px monospace font and the same padding, so each gutter row sits level with
  // its line of text. The min-height: 0 on grid and flex children lets them shrink and scroll
  // instead of growing with their content. The stage's conic-gradient checkerboard shows through a
  // picture's transparent parts, and a picture without a src keeps a 200×120 box while hidden.
  return R"PAGE(* { box-sizing: border-box; }
html, body { height: 100%; margin: 0; }
body { display: flex; flex-direction: column; font: 13px/1.4 system-ui, sans-serif; color: #1d2430; background: #eef0f3; }
header { display: flex; align-items: center; gap: 18px; padding: 8px 14px; background: #1f2a3a; color: #f3f5f8; }
header h1 { font-size: 15px; margin: 0 10px 0 0; }
header h1 span { font-weight: normal; opacity: 0.7; }
header select, header input { font: inherit; }
#status { margin-left: auto; font-family: ui-monospace, monospace; white-space: pre; overflow: hidden; text-overflow: ellipsis; max-width: 45%; }
#status.busy { color: #ffd479; }
#status.error { color: #ff8f8f; }
main { flex: 1; display: grid; grid-template-columns: minmax(300px, 38%) 1fr 300px; min-height: 0; }
#editor { display: flex; min-height: 0; border-right: 1px solid #c9ced6; background: #fff; }
#gutter, #markup { margin: 0; padding: 8px 6px; font: 13px/18px ui-monospace, "DejaVu Sans Mono", monospace; }
#gutter { min-width: 44px; text-align: right; color: #8a93a3; background: #f5f6f8; border-right: 1px solid #e1e4e8; overflow: hidden; user-select: none; }
#gutter .current { color: #1f2a3a; background: #ffe9a8; display: inline-block; width: 100%; }
#markup { flex: 1; border: 0; outline: none; resize: none; white-space: pre; overflow: auto; tab-size: 2; }
#preview { overflow: auto; padding: 16px; min-height: 0; }
#stage { position: relative; display: inline-block; max-width: 100%; background: repeating-conic-gradient(#e4e6ea 0 25%, #fff 0 50%) 0 0 / 16px 16px; box-shadow: 0 1px 4px rgba(0,0,0,0.25); }
#stage.stale { opacity: 0.45; }  /* the last picture, of a layout that no longer renders */
#picture { display: block; max-width: 100%; height: auto; }
#picture:not([src]) { width: 200px; height: 120px; visibility: hidden; }
#outline { position: absolute; pointer-events: none; outline: 2px solid #ff3b7f; background: rgba(255, 59, 127, 0.12); }
#under-pointer { font-family: ui-monospace, monospace; color: #465062; min-height: 1.4em; }
aside { overflow: auto; padding: 0 12px 12px; border-left: 1px solid #c9ced6; background: #f8f9fb; min-height: 0; }
aside h2 { font-size: 12px; text-transform: uppercase; letter-spacing: 0.04em; color: #5a6475; margin: 14px 0 6px; }
#warnings { list-style: none; margin: 0; padding: 0; }
#warnings li { padding: 4px 6px; margin-bottom: 3px; border-left: 3px solid #e0a100; background: #fff8e6; font-family: ui-monospace, monospace; font-size: 12px; word-break: break-word; }
#warnings li.jump { cursor: pointer; }
#warnings li.jump:hover { background: #ffeab3; }
#tree ul { list-style: none; margin: 0; padding-left: 14px; }
#tree > ul { padding-left: 0; }
#tree .node { display: block; padding: 1px 4px; border-radius: 3px; cursor: default; font-family: ui-monospace, monospace; font-size: 12px; white-space: nowrap; }
#tree .node.part { color: #8a93a3; }
#tree .node.hidden-control { text-decoration: line-through; color: #a0a7b3; }
#tree .node:hover, #tree .node.hot { background: #ffd6e5; }
#tree .name { color: #2457c5; }
)PAGE";
}
