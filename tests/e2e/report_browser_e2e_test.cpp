// The golden comparison's report opened from the disk in a real browser (the system's
// Chromium, headless): it loads without script errors, lists every failure first with its
// three pictures, and its flip control changes the picture shown.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/file_bytes.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The browser is looked for only at this path; when it is not executable, the test is skipped.
constexpr char kBrowser[] = "/usr/bin/chromium";

// Opens the report in a frame, reads what it shows, clicks the first failure's flip control
// and writes what it saw into the page, which the browser then prints.
constexpr char kHarness[] = R"HTML(<!DOCTYPE html>
<iframe id="report" src="report.html" style="width:1200px;height:2000px"></iframe>
<pre id="seen">not loaded</pre>
<script>
document.getElementById("report").addEventListener("load", () => {
  const page = document.getElementById("report").contentDocument, seen = [];
  try {
    const cases = [...page.querySelectorAll("section.case")];
    seen.push("cases " + cases.length);
    seen.push("order " + cases.map(c => c.dataset.status).join(","));
    for (const c of cases.filter(c => c.dataset.status !== "passed")) {
      const pictures = [...c.querySelectorAll(".pictures img")].map(i => i.alt + "=" + decodeURIComponent(i.getAttribute("src")));
      seen.push("failure " + c.querySelector("h2").textContent + " | " + pictures.join(" | "));
    }
    const first = cases[0], top = first.querySelector(".full img.top");
    const before = getComputedStyle(top).visibility + " " + first.querySelector(".shown").textContent;
    first.querySelector("button.flip").click();
    const after = getComputedStyle(top).visibility + " " + first.querySelector(".shown").textContent;
    seen.push("flip " + before + " -> " + after);
    seen.push("zoom " + first.querySelector(".stack").style.zoom);
    const keys = [];
    for (const key of ["n", "n", "n", "p"]) {
      page.dispatchEvent(new KeyboardEvent("keydown", { key }));
      keys.push(page.activeElement.querySelector("h2").textContent);
    }
    seen.push("keys " + keys.join(","));
    seen.push("passed folded " + cases.filter(c => c.dataset.status === "passed" && !c.querySelector("details").open).length);
    seen.push("broken pictures " + [...page.images].filter(i => i.complete && i.naturalWidth === 0).length);
    const filter = page.getElementById("outcome");
    filter.value = "passed";
    filter.dispatchEvent(new Event("change"));
    seen.push("shown after filter " + cases.filter(c => !c.hidden).length);
    seen.push("groups shown " + [...page.querySelectorAll(".group")].filter(g => !g.hidden).length + " of " + page.querySelectorAll(".group").length);
  } catch (error) {
    seen.push("harness error " + error);
  }
  document.getElementById("seen").textContent = seen.join("\n");
});
</script>
)HTML";

// A 30 × 20 window filled by one control of the given colour, so each layout's picture differs
// from the others only in that colour.
std::string Box(const char* colour) {
  return std::string("<Window size=\"30,20\"><Control bkcolor=\"") + colour + "\"/></Window>";
}

TEST(ReportInBrowser, LoadsListsFailuresFirstAndFlips) {
  if (::access(kBrowser, X_OK) != 0) GTEST_SKIP() << "no browser at " << kBrowser << " (scripts/bootstrap installs it)";
  // layouts holds the input files; work holds the goldens, the batch output, the moved copy and
  // the browser profile.
  const TempFolder layouts, work;
  layouts.Write("a.xml", Box("#FF2050C0"));
  layouts.Write("b.xml", Box("#FFC02020"));
  // The name's ampersand and angle brackets test that the report escapes names in its text and
  // encodes them in picture paths.
  layouts.Write("c & <d>.xml", Box("#FF20A040"));
  const fs::path golden = work.Path() / "golden", out = work.Path() / "out";
  // Runs batch mode over the layouts folder, writing pictures and the report to out and comparing
  // them with golden; extra switches are appended to the command.
  const auto batch = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"batch", "--out=" + out.string(), "--golden=" + golden.string(),
                                          layouts.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunLayoutRender(std::nullopt, arguments);
  };
  // The --update run records a, b and this first version of c as goldens.
  ASSERT_EQ(batch({"--update"}).exit_code, 0);
  // Recolouring c and adding e makes the second run find one failure, one new case and two passes,
  // and exit with 1.
  layouts.Write("c & <d>.xml", Box("#FF000000"));
  layouts.Write("e.xml", Box("#FFFFFFFF"));
  ASSERT_EQ(batch({}).exit_code, 1);
  // The report travels: copied elsewhere, without the goldens, it shows every picture it names.
  const fs::path moved = work.Path() / "moved";
  // The report folder is copied and the goldens are deleted, so every picture path the report
  // names must resolve inside the copied folder.
  fs::copy(out, moved, fs::copy_options::recursive);
  fs::remove_all(golden);
  std::ofstream(moved / "harness.html") << kHarness;
  const std::string page = ReadFileBytes(moved / "report.html");
  // The case data is JSON inside the element that opens with <script id="data". It starts after
  // that tag's closing '>' and ends at the next </script>.
  const size_t data_start = page.find('>', page.find("<script id=\"data\"")) + 1;
  const nlohmann::json data = nlohmann::json::parse(page.substr(data_start, page.find("</script>", data_start) - data_start));
  for (const nlohmann::json& c : data["cases"]) {
    for (const char* picture : {"expected", "actual", "diff"}) {
      // An empty path means the case has no such picture; the new case e, for example, has only an
      // actual picture.
      const std::string path = c[picture];
      if (!path.empty()) {
        EXPECT_TRUE(fs::is_regular_file(moved / path)) << c["name"] << " " << picture << ": " << path;
      }
    }
  }

  const BinaryResult browser = RunProgram(
      kBrowser, std::nullopt,
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
       "--disable-background-networking", "--disable-component-update", "--disable-sync",
       "--user-data-dir=" + (work.Path() / "profile").string(), "--allow-file-access-from-files",
       "--enable-logging=stderr", "--v=0", "--virtual-time-budget=10000", "--dump-dom",
       "file://" + (moved / "harness.html").string()});
  ASSERT_EQ(browser.exit_code, 0) << browser.errors;
  EXPECT_EQ(browser.errors.find("Uncaught"), std::string::npos) << browser.errors;
  const size_t start = browser.output.find("<pre id=\"seen\">"), end = browser.output.find("</pre>");
  ASSERT_NE(start, std::string::npos) << browser.output;
  // 15 is the length of the opening tag <pre id="seen">.
  const std::string seen = browser.output.substr(start + 15, end - start - 15);
  // The pictures the page names are there.
  for (const fs::path& picture : {moved / "c & <d>.expected.png", moved / "c & <d>.png", moved / "c & <d>.diff.png"}) {
    EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
  }
  // The dumped DOM escapes &, < and > in the pre's text, so names appear with &amp;, &lt; and
  // &gt;. The keys line shows n stepping to the next failure and wrapping from e back to c, and p
  // stepping back from c to e. Filtering for passed leaves the 2 passing cases and 2 of the 4
  // groups shown.
  EXPECT_EQ(seen,
            "cases 4\n"
            "order failed,new,passed,passed\n"
            "failure c &amp; &lt;d&gt;.png | expected picture=c &amp; &lt;d&gt;.expected.png | actual picture=c &amp; &lt;d&gt;.png | diff picture=c &amp; &lt;d&gt;.diff.png\n"
                "failure e.png | actual picture=e.png\n"
            "flip visible showing: actual -&gt; hidden showing: expected\n"
            "zoom 8\n"
            "keys c &amp; &lt;d&gt;.png,e.png,c &amp; &lt;d&gt;.png,e.png\n"
            "passed folded 2\n"
            "broken pictures 0\n"
            "shown after filter 2\n"
            "groups shown 2 of 4");
}

}  // namespace
