// The preview page in a real browser (the system's Chromium, headless, driven through the
// DevTools protocol) against a server the test starts: it loads without script errors, typing
// a change redraws the picture (keystroke to picture timed and told), hovering a tree entry
// outlines its control, hovering the picture names the control under the pointer, a warning
// entry selects its line, and a change of the layout file on disk reloads and redraws. With LAYOUT_RENDER_SCREENSHOTS naming a
// folder, the page is photographed there in each state.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/devtools_pipe.h"
#include "tests/support/serve_process.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Layout(const std::string& page_colour) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Window size=\"300,200\">\n"
         "  <VerticalLayout name=\"page\" bkcolor=\"" + page_colour + "\">\n"
         "    <Button name=\"ok\" text=\"OK\" height=\"40\" bkcolor=\"#FF20A040\"/>\n"
         "    <Label name=\"note\" text=\"Hello\" height=\"30\" textcolr=\"#FF000000\"/>\n"
         "  </VerticalLayout>\n"
         "</Window>\n";
}

// The picture's pixel at (x, y) as "r,g,b,a".
std::string PixelAt(int x, int y) {
  return "(() => { const img = document.getElementById('picture'); const c = document.createElement('canvas');"
         " c.width = img.naturalWidth; c.height = img.naturalHeight; const g = c.getContext('2d');"
         " g.drawImage(img, 0, 0); return Array.from(g.getImageData(" + std::to_string(x) + ", " + std::to_string(y) +
         ", 1, 1).data).join(','); })()";
}

// The centre of the first element the selector finds whose text holds part, in page pixels.
std::string CentreOf(const std::string& selector, const std::string& part) {
  return "(() => { const e = [...document.querySelectorAll('" + selector + "')].find(e => e.textContent.includes('" +
         part + "')); if (!e) return null; e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
         " return [r.left + r.width / 2, r.top + r.height / 2]; })()";
}

class PreviewPage : public testing::Test {
 protected:
  void Photograph(const std::string& name) {
    const std::string png = browser_->Screenshot(session_);
    EXPECT_FALSE(png.empty()) << name;
    const char* folder = std::getenv("LAYOUT_RENDER_SCREENSHOTS");
    if (!folder || png.empty()) return;
    fs::create_directories(folder);
    std::ofstream(fs::path(folder) / (name + ".png"), std::ios::binary) << png;
  }

  void MoveMouse(const nlohmann::json& point) {
    ASSERT_TRUE(point.is_array()) << point;
    browser_->Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", point[0]}, {"y", point[1]}}, session_);
  }

  void Click(const nlohmann::json& point) {
    ASSERT_TRUE(point.is_array()) << point;
    for (const char* type : {"mousePressed", "mouseReleased"}) {
      browser_->Call("Input.dispatchMouseEvent",
                     {{"type", type}, {"x", point[0]}, {"y", point[1]}, {"button", "left"}, {"clickCount", 1}}, session_);
    }
  }

  bool WaitUntil(const std::string& expression) { return browser_->WaitUntil(session_, expression); }
  nlohmann::json Evaluate(const std::string& expression) { return browser_->Evaluate(session_, expression); }

  TempFolder work_;
  std::unique_ptr<DevToolsBrowser> browser_;
  std::string session_;
};

TEST_F(PreviewPage, RedrawsAsTypedOutlinesControlsAndJumpsToWarnings) {
  if (::access(DevToolsBrowser::kProgram, X_OK) != 0) {
    GTEST_SKIP() << "no browser at " << DevToolsBrowser::kProgram << " (scripts/bootstrap installs it)";
  }
  const fs::path layout = work_.Write("skin/main.xml", Layout("#FF2050C0"));
  ServeProcess server({"--skin_path=" + (work_.Path() / "skin").string(), layout.string()});
  browser_ = std::make_unique<DevToolsBrowser>(work_.Path() / "profile");
  session_ = browser_->OpenPage(1400, 800);
  ASSERT_FALSE(session_.empty());
  browser_->Call("Page.navigate", {{"url", server.Url() + "/"}}, session_);

  // Loaded: the layout file in the editor, its picture, its tree and its warning.
  ASSERT_TRUE(WaitUntil("document.readyState === 'complete' && document.body.dataset.renders >= 1")) << Evaluate("document.body.innerText");
  EXPECT_EQ(Evaluate("document.getElementById('markup').value"), Layout("#FF2050C0"));
  // Seven lines and the empty one after the last line end.
  EXPECT_EQ(Evaluate("document.getElementById('gutter').textContent.trim().split('\\n').length"), 8);
  EXPECT_EQ(Evaluate("[document.getElementById('picture').naturalWidth, document.getElementById('picture').naturalHeight]"),
            nlohmann::json({300, 200}));
  EXPECT_EQ(Evaluate(PixelAt(150, 150)), "32,80,192,255");
  EXPECT_EQ(Evaluate("document.querySelectorAll('#tree .node').length"), 3);
  Photograph("1-loaded");

  // Typing: the page colour replaced in the editor as a person types it.
  Evaluate("(() => { const m = document.getElementById('markup'); const at = m.value.indexOf('#FF2050C0');"
           " m.focus(); m.setSelectionRange(at, at + 9); })()");
  // Keystroke to picture, timed in the page: from the editor's input event to the new
  // picture's load. Only told (the benchmark's table holds the figures), not asserted.
  Evaluate("(() => { const m = document.getElementById('markup'), p = document.getElementById('picture');"
           " m.addEventListener('input', () => { window.typedAt = performance.now(); }, {once: true});"
           " p.addEventListener('load', () => { window.keyToPicture = performance.now() - window.typedAt; }, {once: true});"
           " })()");
  browser_->Call("Input.insertText", {{"text", "#FFC02020"}}, session_);
  EXPECT_TRUE(WaitUntil(PixelAt(150, 150) + " === '192,32,32,255'")) << Evaluate(PixelAt(150, 150));
  const nlohmann::json key_to_picture = Evaluate("window.keyToPicture");
  ASSERT_TRUE(key_to_picture.is_number()) << key_to_picture;
  RecordProperty("keystroke_to_picture_ms", std::to_string(key_to_picture.get<double>()));
  std::printf("keystroke to picture: %.1f ms\n", key_to_picture.get<double>());
  Photograph("2-typed");

  // Hovering the button's tree entry outlines its rectangle (0,0 – 300,40) on the picture.
  MoveMouse(Evaluate(CentreOf("#tree .node", " ok")));
  EXPECT_TRUE(WaitUntil("!document.getElementById('outline').hidden"));
  EXPECT_EQ(Evaluate("(() => { const o = document.getElementById('outline').getBoundingClientRect();"
                     " const p = document.getElementById('picture').getBoundingClientRect();"
                     " return [o.left - p.left, o.top - p.top, o.width, o.height].map(Math.round); })()"),
            nlohmann::json({0, 0, 300, 40}));
  Photograph("3-tree-hover");

  // Hovering the picture names the control under the pointer (the label, 40 to 70 down).
  MoveMouse(Evaluate("(() => { const p = document.getElementById('picture').getBoundingClientRect();"
                     " return [p.left + 150, p.top + 55]; })()"));
  EXPECT_TRUE(WaitUntil("document.getElementById('under-pointer').textContent.includes('LabelUI \\u201cnote\\u201d')"))
      << Evaluate("document.getElementById('under-pointer').textContent");
  Photograph("4-picture-hover");

  // The warning about line 5 selects line 5 in the editor.
  Click(Evaluate(CentreOf("#warnings li.jump", "textcolr")));
  EXPECT_TRUE(WaitUntil("document.activeElement === document.getElementById('markup')"));
  EXPECT_EQ(Evaluate("(() => { const m = document.getElementById('markup');"
                     " return m.value.slice(m.selectionStart, m.selectionEnd); })()"),
            "    <Label name=\"note\" text=\"Hello\" height=\"30\" textcolr=\"#FF000000\"/>");
  EXPECT_EQ(Evaluate("document.querySelector('#gutter .current').textContent"), "5");
  Photograph("5-warning-jump");

  // The layout file changed on disk: the editor reloads it and the picture follows.
  work_.Write("skin/main.xml.new", Layout("#FF20A040"));
  fs::rename(work_.Path() / "skin" / "main.xml.new", layout);
  EXPECT_TRUE(WaitUntil(PixelAt(150, 150) + " === '32,160,64,255'")) << Evaluate(PixelAt(150, 150));
  EXPECT_EQ(Evaluate("document.getElementById('markup').value"), Layout("#FF20A040"));

  // A layout that does not parse keeps the last picture and tells why.
  Evaluate("(() => { const m = document.getElementById('markup'); m.focus(); m.setSelectionRange(0, m.value.length); })()");
  browser_->Call("Input.insertText", {{"text", "<Window"}}, session_);
  EXPECT_TRUE(WaitUntil("document.getElementById('status').textContent.includes('422: UI XML Data parse error')"))
      << Evaluate("document.getElementById('status').textContent");
  Photograph("6-parse-error");

  EXPECT_TRUE(browser_->Events("Runtime.exceptionThrown").empty()) << browser_->Events("Runtime.exceptionThrown")[0];
  for (const nlohmann::json& message : browser_->Events("Runtime.consoleAPICalled")) {
    EXPECT_NE(message["params"]["type"], "error") << message;
  }
}

}  // namespace
