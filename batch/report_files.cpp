/*
 * Builds the batch's two reports from jobs and results paired by index: an HTML page for people
 * and a JUnit XML file for CI systems. ReportHtml turns each case into a JSON record and splices
 * the list into a fixed page. The page's script groups cases by layout and orders them worst
 * outcome first, filters by outcome and name, and offers a full-size flip and slider view of
 * pictures that did not pass. JunitXml writes one testcase per job with failure, error or skipped
 * elements, attachments and a command that reproduces the render. Status gives the outcome word
 * both reports use.
 */
#include "batch/report_files.h"

#include <filesystem>
#include <nlohmann/json.hpp>


namespace fs = std::filesystem;

namespace {

// The page's look and behaviour; the pictures' list is put where DATA stands.
constexpr char kPage[] = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>layout-render: golden comparison</title>
<style>
body { font: 14px/1.4 sans-serif; margin: 0; background: #f4f5f7; color: #1d2330; }
header { background: #1d2330; color: #fff; padding: 12px 20px; position: sticky; top: 0; z-index: 2; }
header h1 { font-size: 18px; margin: 0 0 6px; }
.counts span { margin-right: 16px; }
.filters { margin-top: 8px; }
.filters select, .filters input { font: inherit; margin-right: 12px; }
main { padding: 12px 20px; }
.case { background: #fff; border-left: 6px solid #8a94a6; margin: 0 0 14px; padding: 10px 14px; }
.case.failed, .case.error { border-color: #d02b2b; }
.case.new { border-color: #d8a300; }
.interrupted-note { background: #d02b2b; padding: 2px 8px; margin-bottom: 6px; display: inline-block; }
.case.passed { border-color: #2f9e44; }
.case:focus { outline: 3px solid #3b6fd8; }
.case h2 { font-size: 15px; margin: 0; word-break: break-all; }
.variant, .reason { color: #4c5566; margin: 2px 0; }
.pictures { display: flex; gap: 10px; margin-top: 8px; }
.pictures figure { margin: 0; flex: 1; min-width: 0; }
.pictures img { max-width: 100%; border: 1px solid #ccd; background: repeating-conic-gradient(#eee 0 25%, #fff 0 50%) 0 0 / 16px 16px; }
figcaption { font-size: 12px; color: #4c5566; }
.warnings summary { cursor: pointer; color: #8a5a00; }
.warnings pre { white-space: pre-wrap; font-size: 12px; margin: 4px 0; }
.full { margin-top: 8px; }
.full .stack { position: relative; width: fit-content; margin-top: 6px; }
.full .stack img { display: block; }
.full .stack img.top { position: absolute; left: 0; top: 0; }
.full .view { overflow: auto; max-width: 100%; max-height: 420px; }
.full .stack.zoomed img { image-rendering: pixelated; }
button { font: inherit; }
.group h3 { font-size: 13px; color: #4c5566; margin: 16px 0 6px; word-break: break-all; }
#obsolete { padding: 0 20px 20px; }
#obsolete h2 { font-size: 15px; }
</style>
</head>
<body>
<header>
<h1>Golden comparison</h1>
<div class="counts" id="counts"></div>
<div class="filters">
<label>Outcome <select id="outcome"><option value="">all</option><option>failed</option><option>new</option><option>passed</option><option>error</option><option>interrupted</option></select></label>
<label>Name <input id="name" type="search" placeholder="part of the name"></label>
</div>
</header>
<main id="cases"></main>
<aside id="obsolete" hidden><h2>Goldens no layout makes any more</h2><ul></ul></aside>
<script id="data" type="application/json">DATA</script>
<script>
"use strict";
const data = JSON.parse(document.getElementById("data").textContent), cases = data.cases;
const order = { error: 0, failed: 1, new: 2, passed: 3, interrupted: 4 };
// Grouped by layout, the layouts with the worst outcome first; in a layout, failures first.
const worst = {};
for (const c of cases) worst[c.layout] = Math.min(worst[c.layout] ?? 9, order[c.status]);
const compare = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
cases.sort((a, b) => worst[a.layout] - worst[b.layout] || compare(a.layout, b.layout) || order[a.status] - order[b.status] ||
                     compare(a.name, b.name));

function url(path) { return path.split("/").map(encodeURIComponent).join("/"); }
function element(tag, props, children) {
  const node = document.createElement(tag);
  Object.assign(node, props || {});
  for (const child of children || []) node.append(child);
  return node;
}
function picture(caption, path) {
  const figure = element("figure", {}, [element("figcaption", { textContent: caption })]);
  if (path) figure.prepend(element("img", { src: url(path), alt: caption + " picture", loading: "lazy" }));
  else figure.append(element("div", { className: "reason", textContent: "none" }));
  return figure;
}
// Expected and actual at full size, one over the other: the flip shows one at a time, the
// slider uncovers the actual one from the left.
function fullSize(c) {
  const bottom = element("img", { src: url(c.expected), alt: "expected at full size", className: "bottom" });
  const top = element("img", { src: url(c.actual), alt: "actual at full size", className: "top" });
  const shown = element("span", { className: "shown", textContent: "showing: actual" });
  const slider = element("input", { type: "range", min: 0, max: 100, value: 100, className: "slider" });
  const flip = element("button", { type: "button", className: "flip", textContent: "Flip expected / actual" });
  slider.addEventListener("input", () => {
    top.style.clipPath = "inset(0 " + (100 - slider.value) + "% 0 0)";
    shown.textContent = "showing: actual left of " + slider.value + "%, expected right";
  });
  flip.addEventListener("click", () => {
    const actual = top.style.visibility === "hidden";
    top.style.visibility = actual ? "visible" : "hidden";
    top.style.clipPath = "";
    slider.value = 100;
    shown.textContent = actual ? "showing: actual" : "showing: expected";
  });
  const stack = element("div", { className: "stack" }, [bottom, top]);
  const view = element("div", { className: "view" }, [stack]);
  // Opened zoomed on the box around the pixels that differ, whole pixels kept sharp.
  if (c.changed) {
    const [left, top_, right, bottom_] = c.changed;
    const zoom = Math.max(1, Math.min(8, Math.floor(Math.min(600 / (right - left), 360 / (bottom_ - top_)))));
    stack.style.zoom = zoom;
    stack.classList.add("zoomed");
    bottom.addEventListener("load", () => {
      view.scrollLeft = Math.max(0, left * zoom - 20);
      view.scrollTop = Math.max(0, top_ * zoom - 20);
    });
  }
  return element("div", { className: "full" }, [flip, " ", slider, " ", shown, view]);
}
function card(c) {
  const node = element("section", { className: "case " + c.status }, [
    element("h2", { textContent: c.name }),
    element("div", { className: "variant", textContent: c.status + " · state " + c.state + " · " + c.dpi + " dpi · language " + (c.language || "none") + " · " + c.layout }),
  ]);
  if (c.reason) node.append(element("div", { className: "reason", textContent: c.reason }));
  if (c.warnings) {
    node.append(element("details", { className: "warnings" }, [
      element("summary", { textContent: c.warnings + (c.warnings === 1 ? " warning" : " warnings") }),
      element("pre", { textContent: c.warnings_text }),
    ]));
  }
  const pictures = element("div", { className: "pictures" }, [picture("expected", c.expected), picture("actual", c.actual), picture("diff", c.diff)]);
  // A passed case is folded: the page is read for what changed.
  node.append(c.status === "passed" ? element("details", {}, [element("summary", { textContent: "picture" }), pictures]) : pictures);
  if (c.status !== "passed" && c.expected && c.actual) node.append(fullSize(c));
  node.tabIndex = -1;
  node.dataset.status = c.status;
  node.dataset.name = c.name.toLowerCase();
  return node;
}
const list = document.getElementById("cases");
const groups = new Map();
for (const c of cases) {
  if (!groups.has(c.layout)) {
    groups.set(c.layout, element("div", { className: "group" }, [element("h3", { textContent: c.layout })]));
    list.append(groups.get(c.layout));
  }
  groups.get(c.layout).append(card(c));
}
const cards = () => [...list.querySelectorAll("section.case")];
const counts = {};
for (const c of cases) counts[c.status] = (counts[c.status] || 0) + 1;
if (counts.interrupted) {
  document.getElementById("counts").before(element("div", { className: "interrupted-note", textContent: "Interrupted: " + counts.interrupted + " pictures not done" }));
}
document.getElementById("counts").append(...["passed", "failed", "new", "error", "interrupted"].map(s => element("span", { className: "count-" + s, textContent: s + ": " + (counts[s] || 0) })));
function filter() {
  const outcome = document.getElementById("outcome").value, name = document.getElementById("name").value.toLowerCase();
  for (const node of cards()) node.hidden = (outcome && node.dataset.status !== outcome) || !node.dataset.name.includes(name);
  for (const group of groups.values()) group.hidden = [...group.querySelectorAll("section.case")].every(node => node.hidden);
}
if (data.obsolete.length) {
  const aside = document.getElementById("obsolete");
  aside.hidden = false;
  aside.querySelector("ul").append(...data.obsolete.map(path => element("li", { textContent: path })));
}
// n / p (or j / k) go to the next / previous case shown that did not pass.
let current = -1;
document.addEventListener("keydown", event => {
  const step = { n: 1, j: 1, p: -1, k: -1 }[event.key];
  if (!step || event.ctrlKey || event.metaKey || event.altKey || (event.target instanceof Element && event.target.matches("input, select, textarea"))) return;
  const failures = cards().filter(node => !node.hidden && node.dataset.status !== "passed");
  if (!failures.length) return;
  current = (Math.max(current, step > 0 ? -1 : 0) + step + failures.length) % failures.length;
  failures[current].scrollIntoView({ block: "start" });
  failures[current].focus();
});
document.getElementById("outcome").addEventListener("change", filter);
document.getElementById("name").addEventListener("input", filter);
</script>
</body>
</html>
)HTML";

// The checks run in order. Interrupted comes first, then a picture not rendered is an error, and a
// comparison verdict of failed or new is reported as it stands. Only otherwise does Passed()
// choose between passed and failed.
std::string Status(const JobResult& result) {
  if (result.interrupted) return "interrupted";
  if (!result.report.rendered) return "error";
  if (result.report.comparison == "failed" || result.report.comparison == "new") return result.report.comparison;
  return result.Passed() ? "passed" : "failed";
}

// A path below the output folder as the page links it; a golden elsewhere is reached from it.
std::string FromOutput(const std::string& path, const BatchOptions& options) {
  // The error_code overloads keep a failing path lookup from throwing.
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  // Example: with output folder /o, /o/golden/a.png becomes "golden/a.png" and /g/a.png becomes
  // "../g/a.png". The relative path is empty when none can be formed, such as across roots, and
  // then the absolute path is used. generic_string gives forward slashes, which the page's url()
  // splits on.
  const fs::path relative = absolute.lexically_relative(fs::absolute(options.out_folder, error));
  return (relative.empty() ? absolute : relative).generic_string();
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // Bytes from 0x80 up pass unchanged, so UTF-8 text survives. Other control characters become
      // spaces.
      default:
        // Control characters other than tab and line ends are not allowed in XML 1.0.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? ' ' : c;
    }
  }
  return out;
}

// Each shard's suite is told apart when CI systems gather them.
std::string SuiteName(const BatchOptions& options) {
  const std::string name = "layout-render batch";
  // A batch that is not sharded keeps the plain name.
  if (options.shard_count == 1) return name;
  return name + " (shard " + std::to_string(options.shard_index) + " of " + std::to_string(options.shard_count) + ")";
}

std::string ShellQuoted(const std::string& word) {
  // A word made only of these characters is left bare. An empty word is quoted as '' so that it
  // stays an argument.
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./=:,+-") ==
                           std::string::npos) {
    return word;
  }
  std::string quoted = "'";
  // Each single quote becomes '\'': close the quote, add an escaped quote, reopen. Example: it's
  // becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The single render that makes the same picture.
std::string ReproduceCommand(const BatchJob& job, const BatchOptions& options) {
  // Example result: layout-render --skin_path=skins/a --dpi=120 --warnings --output=out/a.png <
  // layouts/a.xml.
  std::string command = "layout-render --skin_path=" + ShellQuoted(job.skin_path);
  if (job.state) command += " --button_state=" + *job.state;
  if (job.dpi) command += " --dpi=" + std::to_string(*job.dpi);
  if (job.language) command += " --language=" + *job.language;
  // The whole "--skin_zip=..." is quoted as one word, so spaces in the path keep it a single
  // argument.
  if (!options.skin_zip.empty()) command += " " + ShellQuoted("--skin_zip=" + options.skin_zip);
  if (options.confine) command += " --confine";
  // The layout is given on standard input; --warnings makes the single render print the same
  // warnings.
  return command + " --warnings " + ShellQuoted("--output=" + job.output) + " < " + ShellQuoted(job.layout);
}

std::string CaseOutcome(const JobResult& result, const std::string& status) {
  const std::string message = " message=\"" + XmlEscaped(result.report.reason) + "\"";
  // An interrupted case becomes skipped. A passed case has no body, so its testcase closes itself.
  if (status == "interrupted") return "      <skipped" + message + "/>\n";
  if (status == "passed") return {};
  // Unrendered cases are JUnit errors. failed and new are failures, with the status word kept in
  // type.
  const std::string tag = status == "error" ? "error" : "failure";
  return "      <" + tag + " type=\"" + status + "\"" + message + ">" + XmlEscaped(status + ": " + result.report.reason) +
         "</" + tag + ">\n";
}

// What CI systems show beside a case: its pictures as attachments ("[[ATTACHMENT|path]]",
// which Jenkins and GitLab read), the command that renders it alone, and its warnings.
std::string SystemOut(const BatchJob& job, const JobResult& result, const BatchOptions& options) {
  std::string text;
  // Attachments and the reproduce line are added only for cases that ran and did not pass.
  // Warnings text is added for every case.
  if (!result.Passed() && !result.interrupted) {
    if (result.report.rendered) text += "[[ATTACHMENT|" + job.output + "]]\n";
    // Expected and diff pictures exist only when a diff was written.
    if (result.report.diff_written) text += "[[ATTACHMENT|" + job.ExpectedPath() + "]]\n[[ATTACHMENT|" + job.DiffPath() + "]]\n";
    text += "reproduce: " + ReproduceCommand(job, options) + "\n";
  }
  text += result.report.warnings_text;
  // Nothing to show means no system-out element at all.
  return text.empty() ? std::string() : "      <system-out>" + XmlEscaped(text) + "</system-out>\n";
}

}  // namespace

std::string ReportHtml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                       const BatchOptions& options, const std::vector<std::string>& obsolete_goldens) {
  nlohmann::json list = nlohmann::json::array();
  // Extra entries in the longer list are ignored.
  for (size_t i = 0; i < jobs.size() && i < results.size(); ++i) {
    const BatchJob& job = jobs[i];
    // The actual picture is linked by job.relative. Expected and diff go through FromOutput and
    // are sent only when a diff was written. changed is sent only when right exceeds left, else
    // null, and the page then opens the full view unzoomed. A missing state shows as "normal" and
    // a missing dpi as 96.
    const JobResult& result = results[i];
    // Only pictures inside the output folder, so that the folder can be moved or kept as a CI
    // artifact whole: a passed case shows its actual picture alone.
    list.push_back({{"name", job.relative},
                    {"layout", job.layout},
                    {"state", job.state.value_or("normal")},
                    {"dpi", job.dpi.value_or(96)},
                    {"language", job.language.value_or("")},
                    {"status", Status(result)},
                    {"reason", result.report.reason},
                    {"expected", result.report.diff_written ? FromOutput(job.ExpectedPath(), options) : ""},
                    {"actual", result.report.rendered ? job.relative : ""},
                    {"diff", result.report.diff_written ? FromOutput(job.DiffPath(), options) : ""},
                    {"changed", result.report.changed[2] > result.report.changed[0] ? nlohmann::json(result.report.changed)
                                                                                     : nlohmann::json()},
                    {"warnings", result.report.warnings},
                    {"warnings_text", result.report.warnings_text}});
  }
  // Inside a script element, "<" must not start a tag, whatever a name holds.
  const nlohmann::json report = {{"cases", std::move(list)}, {"obsolete", obsolete_goldens}};
  std::string data;
  // Compact output with non-ASCII characters kept. Invalid UTF-8 is replaced with U+FFFD rather
  // than throwing.
  for (const char c : report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
    data += c == '<' ? "\\u003c" : std::string(1, c);
  }
  // The page zooms the full view on the changed box. Example: [100, 50, 130, 60] gives min(600 /
  // 30, 360 / 10) = 20, clamped to 8, and scrolls to 780, 380. Keys n and j step to the next shown
  // case that did not pass, p and k to the previous one, wrapping around.
  std::string page = kPage;
  // The first "DATA" in the page is the placeholder inside the data script; later uppercase text,
  // including any in the inserted data, is untouched.
  page.replace(page.find("DATA"), 4, data);
  return page;
}

std::string JunitXml(const std::vector<BatchJob>& jobs, const std::vector<JobResult>& results,
                     const BatchOptions& options) {
  std::string cases;
  size_t failures = 0, errors = 0, skipped = 0;
  double seconds = 0;
  for (size_t i = 0; i < jobs.size() && i < results.size(); ++i) {
    const JobResult& result = results[i];
    // Case times are summed in seconds for the suite's time attribute.
    seconds += result.ms / 1000;
    // Unlike Status, Passed() is asked first, so a case the HTML page shows as failed or new can
    // count as passed here.
    const std::string status = result.Passed() ? "passed" : Status(result);  // an approved picture passes
    // A picture without a golden counts as a failure, so CI stops until it is approved.
    failures += status == "failed" || status == "new";
    errors += status == "error";
    skipped += status == "interrupted";
    const std::string body = CaseOutcome(result, status) + SystemOut(jobs[i], result, options);
    // The layout becomes the class and the picture's relative path the name. An empty body gives a
    // self-closing element.
    cases += "    <testcase classname=\"" + XmlEscaped(jobs[i].layout) + "\" name=\"" + XmlEscaped(jobs[i].relative) +
             "\" time=\"" + std::to_string(result.ms / 1000) + "\"" + (body.empty() ? "/>\n" : ">\n" + body + "    </testcase>\n");
  }
  // tests is the number of jobs; the other counts come from the loop.
  const std::string counts = "tests=\"" + std::to_string(jobs.size()) + "\" failures=\"" + std::to_string(failures) +
                             "\" errors=\"" + std::to_string(errors) + "\" skipped=\"" + std::to_string(skipped) +
                             "\" time=\"" + std::to_string(seconds) + "\"";
  const std::string name = XmlEscaped(SuiteName(options));
  // The outer testsuites and the single testsuite carry the same name and counts.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + name + "\" " + counts +
         ">\n  <testsuite name=\"" + name + "\" " + counts + ">\n" + cases + "  </testsuite>\n</testsuites>\n";
}
