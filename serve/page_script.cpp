/*
 * Supplies the preview page's script as a static string, served at /page.js. The script makes
 * three kinds of request. GET /layout gives the starting markup; when it fails and the editor is
 * empty, the built-in starter layout is used. POST /render sends the markup, with the state, dpi
 * and language as query parameters and the page id in X-Page-Id. GET /changes is asked again and
 * again with after=any,layout from the previous answer, and stops for good on a 404. A render's
 * JSON answer carries png in base64, tree, warnings and unshown_warnings.
 */
#include "serve/page_assets.h"

// At most one render request is in flight. An edit, or a changed select, during that request sets
// pending, and one more render starts as soon as the answer is back, before its picture is
// decoded. For example, typing three keys during a slow render sends a single further render, with
// the text as it is then. A 409 answer is neither shown nor reported. Other failures appear in the
// status and add the stale class to the stage. data-renders rises after every render, even a
// failed one.
std::string_view PageScript() {
  return R"PAGE("use strict";
// The preview page: the markup is rendered by the server as it is typed, with its warnings and
// control tree beside the picture. The latest text wins: at most one render is on its way and
// at most one more waits for it, holding whatever was typed meanwhile; so a fast render shows
// as soon as it is back, and a slow one never queues stale work behind it.

const $ = (id) => document.getElementById(id);
const markup = $("markup"), gutter = $("gutter"), picture = $("picture"), outline = $("outline");
const status = $("status"), underPointer = $("under-pointer");
// Names this page to the server, so that a render it sends replaces one it sent before.
const PAGE_ID = window.crypto && crypto.randomUUID ? crypto.randomUUID() : String(Math.random()).slice(2);
const STARTER = `<?xml version="1.0" encoding="utf-8"?>
<Window size="360,200">
  <VerticalLayout bkcolor="#FFF4F6FA" inset="16,16,16,16" childpadding="10">
    <Label name="title" text="Hello" height="30" font="0"/>
    <Button name="ok" text="OK" width="100" height="32" bkcolor="#FF2D6CDF" textcolor="#FFFFFFFF"/>
  </VerticalLayout>
</Window>
`;

let tree = null;
let inFlight = false;  // a render is on its way
let pending = false;   // something changed since it was sent: one more render when it is back
let renders = 0;
let shownLines = 0;

function setStatus(text, kind) {
  status.textContent = text;
  status.className = kind || "";
}

function updateGutter() {
  const lines = markup.value.split("\n").length;
  if (lines === shownLines) return;
  shownLines = lines;
  const numbers = [];
  for (let i = 1; i <= lines; ++i) numbers.push(i);
  gutter.textContent = numbers.join("\n") + "\n";
  gutter.scrollTop = markup.scrollTop;
}

function markGutterLine(line) {
  updateGutter();
  const numbers = markup.value.split("\n").map((_, i) => String(i + 1));
  gutter.textContent = "";
  numbers.forEach((number, i) => {
    if (i + 1 === line) {
      const mark = document.createElement("span");
      mark.className = "current";
      mark.textContent = number;
      gutter.append(mark, "\n");
    } else {
      gutter.append(number + "\n");
    }
  });
  gutter.scrollTop = markup.scrollTop;
}

function query() {
  const parameters = new URLSearchParams();
  if ($("state").value) parameters.set("button_state", $("state").value);
  if ($("dpi").value !== "96") parameters.set("dpi", $("dpi").value);
  const language = $("language").value.trim();
  if (language) parameters.set("language", language);
  return parameters.toString();
}

function finished() {
  renders += 1;
  document.body.dataset.renders = String(renders);
}

// Renders now, or as soon as the render on its way is back.
function requestRender() {
  if (inFlight) {
    pending = true;
    return;
  }
  render();
}

async function render() {
  inFlight = true;
  pending = false;
  setStatus("rendering\u2026", "busy");
  let answer = null;
  try {
    const response = await fetch("/render?" + query(), {
      method: "POST",
      body: markup.value,
      headers: { "Accept": "application/json", "Content-Type": "application/xml", "X-Page-Id": PAGE_ID },
    });
    if (response.ok) {
      answer = await response.json();
    } else if (response.status !== 409) {  // 409: a newer render of this page took its place
      setStatus(response.status + ": " + (await response.text()).trim(), "error");
      $("stage").classList.add("stale");
    }
  } catch (error) {
    setStatus(String(error), "error");
  }
  inFlight = false;
  // The next render starts before this one's picture is decoded.
  if (pending) render();
  if (answer) {
    await show(answer);
    if (!inFlight) setStatus(tree ? tree.width + " \u00d7 " + tree.height : "", "");
  }
  finished();
}

async function show(answer) {
  $("stage").classList.remove("stale");
  picture.src = "data:image/png;base64," + answer.png;
  try {
    await picture.decode();
  } catch (error) {
    // A picture that does not decode leaves the previous one's place; the status tells.
  }
  tree = answer.tree;
  hideOutline();
  showWarnings(answer.warnings, answer.unshown_warnings);
  showTree();
}

// Warnings: an entry that names a line of the layout selects that line in the editor.
function showWarnings(warnings, unshown) {
  const list = $("warnings");
  list.textContent = "";
  for (const warning of warnings) {
    const item = document.createElement("li");
    item.textContent = warning.text;
    if (warning.line) {
      item.className = "jump";
      item.dataset.line = warning.line;
      item.title = "Go to line " + warning.line;
      item.addEventListener("click", () => jumpToLine(warning.line));
    }
    list.append(item);
  }
  if (unshown) {
    const item = document.createElement("li");
    item.textContent = unshown + " more warnings not shown";
    list.append(item);
  }
  $("warning-count").textContent = warnings.length ? "(" + (warnings.length + unshown) + ")" : "";
}

function jumpToLine(line) {
  const lines = markup.value.split("\n");
  const index = Math.min(line, lines.length) - 1;
  let start = 0;
  for (let i = 0; i < index; ++i) start += lines[i].length + 1;
  markup.focus();
  markup.setSelectionRange(start, start + lines[index].length);
  const lineHeight = parseFloat(getComputedStyle(markup).lineHeight) || 18;
  markup.scrollTop = Math.max(0, (index - 3) * lineHeight);
  markGutterLine(index + 1);
}

// The control tree: hovering an entry outlines its rectangle on the picture.
function label(node) {
  return node.name ? node.class + " \u201c" + node.name + "\u201d" : node.class;
}

function showTree() {
  const holder = $("tree");
  holder.textContent = "";
  if (!tree || !tree.root) return;
  const list = document.createElement("ul");
  list.append(treeItem(tree.root));
  holder.append(list);
}

function treeItem(node) {
  const item = document.createElement("li");
  const entry = document.createElement("span");
  entry.className = "node" + (node.part ? " part" : "") + (node.visible ? "" : " hidden-control");
  const name = document.createElement("span");
  name.className = "name";
  name.textContent = node.name ? " " + node.name : "";
  entry.append(node.class, name);
  if (node.text) entry.append(" \u201c" + node.text.slice(0, 40) + "\u201d");
  entry.title = `${node.rect.left},${node.rect.top} \u2013 ${node.rect.right},${node.rect.bottom}`;
  entry.addEventListener("mouseenter", () => showOutline(node));
  entry.addEventListener("mouseleave", hideOutline);
  node.entry = entry;
  item.append(entry);
  if (node.children.length) {
    const children = document.createElement("ul");
    for (const child of node.children) children.append(treeItem(child));
    item.append(children);
  }
  return item;
}

function scale() {
  return picture.naturalWidth ? picture.clientWidth / picture.naturalWidth : 1;
}

function showOutline(node) {
  const s = scale(), r = node.rect;
  outline.style.left = r.left * s + "px";
  outline.style.top = r.top * s + "px";
  outline.style.width = Math.max(0, r.right - r.left) * s + "px";
  outline.style.height = Math.max(0, r.bottom - r.top) * s + "px";
  outline.hidden = false;
  outline.dataset.control = label(node);
  document.querySelectorAll("#tree .hot").forEach((e) => e.classList.remove("hot"));
  if (node.entry) node.entry.classList.add("hot");
}

function hideOutline() {
  outline.hidden = true;
  document.querySelectorAll("#tree .hot").forEach((e) => e.classList.remove("hot"));
}

// The control painted on top at a point: the last visible child (children paint in order)
// whose rectangle holds it, within its parent's.
function controlAt(node, x, y) {
  const r = node.rect;
  if (!node.visible || x < r.left || x >= r.right || y < r.top || y >= r.bottom) return null;
  for (let i = node.children.length - 1; i >= 0; --i) {
    const hit = controlAt(node.children[i], x, y);
    if (hit) return hit;
  }
  return node;
}

picture.addEventListener("mousemove", (event) => {
  if (!tree || !tree.root) return;
  const box = picture.getBoundingClientRect(), s = scale();
  const hit = controlAt(tree.root, (event.clientX - box.left) / s, (event.clientY - box.top) / s);
  underPointer.textContent = hit ? label(hit) : "\u00a0";
  if (hit) showOutline(hit);
});
picture.addEventListener("mouseleave", () => {
  underPointer.textContent = "\u00a0";
  hideOutline();
});

markup.addEventListener("input", () => {
  updateGutter();
  requestRender();
});
markup.addEventListener("scroll", () => {
  gutter.scrollTop = markup.scrollTop;
});
for (const id of ["state", "dpi", "language"]) $(id).addEventListener("change", requestRender);

// The layout file the server was started with, or a starter layout.
async function loadLayout() {
  const response = await fetch("/layout");
  if (response.ok) {
    markup.value = await response.text();
  } else if (!markup.value) {
    markup.value = STARTER;
  }
  updateGutter();
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Redraws when a file of the skin changes on disk, and reloads the layout file when it does.
async function followChanges() {
  let seen = null;
  for (;;) {
    try {
      const response = await fetch(seen ? `/changes?after=${seen.any},${seen.layout}` : "/changes");
      if (response.status === 404) return;
      if (!response.ok) throw new Error("HTTP " + response.status);
      const now = await response.json();
      if (seen && now.layout !== seen.layout) await loadLayout();
      if (seen && now.any !== seen.any) requestRender();
      seen = now;
    } catch (error) {
      await sleep(2000);
    }
  }
}

(async () => {
  await loadLayout();
  requestRender();
  followChanges();
})();
)PAGE";
}
