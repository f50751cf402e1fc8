// The preview server's HTTP API against a server the test starts on a free loopback port:
// pictures and JSON, every error status, the size limit, hostile layouts failing alone, the
// queue's bound, files confined to the skin folder, change notifications and a bounded load.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "png/base64.h"
#include "tests/support/picture.h"
#include "tests/support/png_file.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/serve_process.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0x0000FFFF;

std::string Box(const std::string& attributes) {
  return "<Window size=\"40,30\">\n  <Control " + attributes + "/>\n</Window>\n";
}

Picture PictureOf(const std::string& png) {
  const std::optional<Picture> picture = DecodePicture(Base64Encode(png));
  EXPECT_TRUE(picture) << "not a PNG";
  return picture.value_or(Picture{});
}

httplib::Result Render(httplib::Client& client, const std::string& layout, const std::string& query = "",
                       bool json = false) {
  httplib::Headers headers;
  if (json) headers.emplace("Accept", "application/json");
  return client.Post(("/render" + query).c_str(), headers, layout, "application/xml");
}

// A skin folder with a blue image inside, and beside it (outside the skin) a red image and a
// layout that paints red.
class ServeApi : public testing::Test {
 protected:
  void SetUp() override {
    const std::string red = PngFrom(4, 4, [](int, int) { return 0xFFFF0000u; });
    root_.Write("outside/red.png", red);
    root_.Write("outside/panel.xml", "<Window><Control bkcolor=\"#FFFF0000\"/></Window>");
    root_.Write("skin/images/Blue.png", PngFrom(4, 4, [](int, int) { return 0xFF0000FFu; }));
    root_.Write("skin/parts/inner.xml", "<Window><Control bkcolor=\"#FF0000FF\"/></Window>");
    fs::create_directory_symlink(root_.Path() / "outside", Skin() / "link-out");
    fs::create_symlink(root_.Path() / "outside" / "red.png", Skin() / "red-link.png");
    fs::create_symlink(Skin() / "images" / "Blue.png", Skin() / "blue-link.png");
  }

  fs::path Skin() const { return root_.Path() / "skin"; }
  std::vector<std::string> Switches(std::vector<std::string> more = {}) const {
    more.push_back("--skin_path=" + Skin().string());
    return more;
  }

  TempFolder root_;
};

TEST_F(ServeApi, RefusesToStartOnBadSwitchesAndShowsItselfInTheHelp) {
  const std::string layout = root_.Write("skin/a.xml", Box("")).string();
  for (const auto& [arguments, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--port=70000"}, "--port takes a number from 0 to 65535"},
           {{"--jobs=0"}, "--jobs takes a number from 1 to 256"},
           {{"--skin_path=" + layout}, "is not a folder"},
           {{(root_.Path() / "none.xml").string()}, "is not a file"},
           {{layout, layout}, "at most one layout file"},
           {{"--host="}, "--host needs an address"}}) {
    std::vector<std::string> all = {"serve", "--skin_path=" + Skin().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const BinaryResult refused = RunLayoutRender(std::nullopt, all);
    EXPECT_EQ(refused.exit_code, 2) << message;
    EXPECT_NE(refused.errors.find("layout-render serve: "), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find(message), std::string::npos) << refused.errors;
  }
  EXPECT_NE(RunLayoutRender(std::nullopt, {"--help"}).output.find("layout-render serve [--skin_path=FOLDER]"),
            std::string::npos);
}

TEST_F(ServeApi, RendersThePictureAndTheJsonWithTreeAndWarnings) {
  ServeProcess server(Switches());
  httplib::Client client(server.Url());
  const std::string layout = Box("bkcolor=\"#FFFF0000\" name=\"box\" textcolr=\"#FF000000\"");

  const auto png = Render(client, layout);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->status, 200);
  EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
  const Picture picture = PictureOf(png->body);
  EXPECT_EQ(picture.width, 40);
  EXPECT_EQ(picture.At(20, 15), kRed);

  const auto json = Render(client, layout, "?dpi=144&button_state=hover", true);
  ASSERT_TRUE(json);
  ASSERT_EQ(json->status, 200) << json->body;
  EXPECT_EQ(json->get_header_value("Content-Type"), "application/json");
  const auto answer = nlohmann::json::parse(json->body);
  const std::optional<Picture> scaled = DecodePicture(answer["png"].get<std::string>());
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->width, 60);  // 1.5 times at 144 DPI
  EXPECT_EQ(answer["tree"]["width"], 60);
  EXPECT_EQ(answer["tree"]["root"]["name"], "box");
  EXPECT_EQ(answer["tree"]["root"]["rect"]["right"], 60);
  ASSERT_EQ(answer["warnings"].size(), 1u) << answer["warnings"];
  EXPECT_EQ(answer["warnings"][0]["line"], 2);
  EXPECT_NE(answer["warnings"][0]["text"].get<std::string>().find("textcolr"), std::string::npos);
}

TEST_F(ServeApi, AnswersEveryErrorWithItsStatusAndMessage) {
  ServeProcess server(Switches());
  httplib::Client client(server.Url());
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    int status;
    const char* message;  // a part of the body
  };
  const std::vector<Case> cases = {
      {"POST", "/render", "<Window", 422, "UI XML Data parse error"},
      {"POST", "/render", "", 422, "UI XML data is empty!"},
      {"POST", "/render?dpi=300", Box(""), 400, "dpi"},
      {"POST", "/render?button_state=Hover", Box(""), 400, "button_state"},
      {"POST", "/render?language=../../etc/passwd", Box(""), 400, "language"},
      {"POST", "/render?skin_path=/", Box(""), 400, "unknown parameter \"skin_path\""},
      {"POST", "/render?dpi=96&dpi=120", Box(""), 400, "twice"},
      {"POST", "/render", std::string((4u << 20) + 1, ' '), 413, "4 MiB"},
      {"GET", "/render", "", 405, "Method Not Allowed"},
      {"PUT", "/render", Box(""), 405, "Method Not Allowed"},
      {"DELETE", "/", "", 405, "Method Not Allowed"},
      {"POST", "/changes", "", 405, "Method Not Allowed"},
      {"GET", "/nothing", "", 404, "Not Found"},
      {"GET", "/serve/", "", 404, "Not Found"},
      {"GET", "/page.js/", "", 404, "Not Found"},
      {"GET", "/layout", "", 404, "without a layout file"},
      {"GET", "/changes?after=x", "", 400, "after"},
  };
  for (const Case& c : cases) {
    httplib::Request request;
    request.method = c.method;
    request.path = c.path;
    request.body = c.body;
    const auto result = client.send(request);
    ASSERT_TRUE(result) << c.method << " " << c.path;
    EXPECT_EQ(result->status, c.status) << c.method << " " << c.path << ": " << result->body;
    EXPECT_NE(result->body.find(c.message), std::string::npos) << c.method << " " << c.path << ": " << result->body;
    if (c.status == 405) {
      EXPECT_FALSE(result->get_header_value("Allow").empty());
    }
  }
  // A request that names another machine is refused on loopback (a page whose name was
  // pointed here must not read the answers); this machine's names are taken.
  for (const auto& [host, status] : std::vector<std::pair<std::string, int>>{
           {"attacker.example:" + std::to_string(server.Port()), 403},
           {"localhost:" + std::to_string(server.Port()), 200},
           {"127.0.0.1", 200}}) {
    const auto result = client.Get("/", {{"Host", host}});
    ASSERT_TRUE(result) << host;
    EXPECT_EQ(result->status, status) << host;
  }
  // A body of exactly the limit is taken.
  const std::string largest = Box("bkcolor=\"#FF0000FF\"") + "<!--" + std::string((4u << 20) - Box("bkcolor=\"#FF0000FF\"").size() - 7, 'x') + "-->";
  ASSERT_EQ(largest.size(), 4u << 20);
  const auto taken = Render(client, largest);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->status, 200) << taken->body;
}

TEST_F(ServeApi, ServesOnlyThePagesOwnFiles) {
  ServeProcess server(Switches());
  httplib::Client client(server.Url());
  for (const auto& [path, type, part] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"/", "text/html", "<textarea id=\"markup\""},
           {"/page.js", "text/javascript", "function render()"},
           {"/page.css", "text/css", "#outline"}}) {
    const auto result = client.Get(path.c_str());
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with(type)) << path;
    EXPECT_NE(result->body.find(part), std::string::npos) << path;
  }
}

TEST_F(ServeApi, AHostileLayoutFailsItsOwnRequestAndTheServerGoesOn) {
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  ServeProcess server(Switches({"--timeout=2", "--jobs=2"}));
  httplib::Client client(server.Url());
  client.set_read_timeout(60);
  std::atomic<int> good = 0;
  std::thread others([&] {
    httplib::Client mine(server.Url());
    for (int i = 0; i < 5; ++i) {
      const auto result = Render(mine, Box("bkcolor=\"#FF0000FF\""));
      if (result && result->status == 200 && PictureOf(result->body).At(1, 1) == kBlue) ++good;
    }
  });
  const auto crash = Render(client, Box("") + "<!--test:crash-->");
  const auto hang = Render(client, Box("") + "<!--test:hang-->");
  const auto escape = Render(client, Box("") + "<!--test:escape-->");
  others.join();
  ASSERT_TRUE(crash);
  EXPECT_EQ(crash->status, 500);
  EXPECT_NE(crash->body.find("the render crashed (signal 6"), std::string::npos) << crash->body;
  ASSERT_TRUE(hang);
  EXPECT_EQ(hang->status, 500);
  EXPECT_NE(hang->body.find("time limit of 2 s reached"), std::string::npos) << hang->body;
  // The sandbox refuses each thing a hostile library might try.
  ASSERT_TRUE(escape);
  EXPECT_EQ(escape->status, 500);
  EXPECT_NE(escape->body.find("escape test: reading /etc/passwd: denied (Permission denied); writing outside the "
                              "outputs: denied (Permission denied); opening a network socket: denied (Operation not "
                              "permitted); running /bin/sh: denied (Operation not permitted)"),
            std::string::npos)
      << escape->body;
  EXPECT_EQ(good, 5);
  const auto after = Render(client, Box("bkcolor=\"#FFFF0000\""));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServeApi, ALayoutPastTheMemoryLimitFailsAlone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer build sets no memory limit (its shadow memory is reserved up front)";
#endif
  ServeProcess server(Switches({"--memory=64"}));
  httplib::Client client(server.Url());
  client.set_read_timeout(60);
  const auto largest = Render(client, "<Window size=\"16384,16384\"><Control bkcolor=\"#FFFF0000\"/></Window>");
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->status, 500);
  EXPECT_NE(largest->body.find("not enough memory for the picture"), std::string::npos) << largest->body;
  const auto after = Render(client, Box("bkcolor=\"#FFFF0000\""));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

TEST_F(ServeApi, RefusesRendersBeyondTheQueueWith503) {
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  ServeProcess server(Switches({"--timeout=5", "--jobs=1", "--queue=1"}));
  // Three renders that hang, sent at once: one takes the only place, one waits for it, and
  // the third finds the queue full. The two admitted end at the time limit.
  std::vector<int> statuses(3, 0);
  std::vector<std::string> retry_after(3);
  std::vector<std::thread> hanging;
  for (size_t i = 0; i < statuses.size(); ++i) {
    hanging.emplace_back([&, i] {
      httplib::Client client(server.Url());
      client.set_read_timeout(120);
      if (const auto result = Render(client, Box("") + "<!--test:hang-->")) {
        statuses[i] = result->status;
        retry_after[i] = result->get_header_value("Retry-After");
      }
    });
  }
  for (std::thread& thread : hanging) thread.join();
  std::vector<int> sorted = statuses;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, std::vector<int>({500, 500, 503}));
  for (size_t i = 0; i < statuses.size(); ++i) {
    if (statuses[i] == 503) {
      EXPECT_EQ(retry_after[i], "1");
    }
  }
  httplib::Client client(server.Url());
  const auto after = Render(client, Box(""));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->status, 200);
}

// Each layout names a file outside the skin folder in its own way; none of them may be read,
// and each is told as a warning. The files inside (through any letter case or a link that stays
// inside) are read.
TEST_F(ServeApi, ReadsOnlyFilesInsideTheSkinFolder) {
  ServeProcess server(Switches());
  httplib::Client client(server.Url());
  const std::string outside = (root_.Path() / "outside" / "red.png").string();
  struct Case {
    std::string attributes;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"bkimage=\"../outside/red.png\"", false},
      {"bkimage=\"..\\outside\\red.png\"", false},
      {"bkimage=\"images/../../outside/red.png\"", false},
      {"bkimage=\"" + outside + "\"", false},
      {"bkimage=\"link-out/red.png\"", false},
      {"bkimage=\"red-link.png\"", false},
      {"bkimage=\"file='../outside/red.png' source='0,0,4,4'\"", false},
      {"bkimage=\"IMAGES\\blue.PNG\"", true},
      {"bkimage=\"blue-link.png\"", true},
  };
  for (const Case& c : cases) {
    const auto result = Render(client, Box(c.attributes), "", true);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << c.attributes << ": " << result->body;
    const auto answer = nlohmann::json::parse(result->body);
    const std::optional<Picture> picture = DecodePicture(answer["png"].get<std::string>());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->At(20, 15), c.inside ? kBlue : 0u) << c.attributes;
    EXPECT_EQ(answer["warnings"].dump().find("lies outside the skin folder") != std::string::npos, !c.inside)
        << c.attributes << ": " << answer["warnings"];
  }
  // Child layouts are confined the same way.
  for (const auto& [file, colour] : std::vector<std::pair<std::string, uint32_t>>{
           {"../outside/panel.xml", 0u}, {"link-out\\panel.xml", 0u}, {"PARTS/Inner.xml", kBlue}}) {
    const auto result = Render(client, "<Window size=\"40,30\"><VerticalLayout><ChildLayout xmlfile=\"" + file + "\"/></VerticalLayout></Window>");
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << file;
    EXPECT_EQ(PictureOf(result->body).At(20, 15), colour) << file;
  }
}

TEST_F(ServeApi, TellsChangesOfTheSkinAndOfTheLayoutFile) {
  const fs::path layout = root_.Write("work/main.xml", Box("bkcolor=\"#FF0000FF\""));
  ServeProcess server(Switches({layout.string()}));
  httplib::Client client(server.Url());
  client.set_read_timeout(60);
  const auto text = client.Get("/layout");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 200);
  EXPECT_EQ(text->body, Box("bkcolor=\"#FF0000FF\""));

  const auto counts = [&](const std::string& after) {
    const auto result = client.Get(("/changes" + after).c_str());
    EXPECT_TRUE(result && result->status == 200);
    return result ? nlohmann::json::parse(result->body) : nlohmann::json();
  };
  const nlohmann::json start = counts("");
  // A change below the skin folder, in a sub-folder.
  root_.Write("skin/images/new.png", PngFrom(2, 2, [](int, int) { return 0xFF00FF00u; }));
  const auto after = [](const nlohmann::json& seen) {
    return "?after=" + std::to_string(seen["any"].get<uint64_t>()) + "," + std::to_string(seen["layout"].get<uint64_t>());
  };
  const nlohmann::json skin_changed = counts(after(start));
  EXPECT_GT(skin_changed["any"], start["any"]);
  EXPECT_EQ(skin_changed["layout"], start["layout"]);
  // The layout file, rewritten the way editors do: a new file renamed over it.
  root_.Write("work/main.xml.new", Box("bkcolor=\"#FFFF0000\""));
  fs::rename(root_.Path() / "work" / "main.xml.new", layout);
  nlohmann::json layout_changed = counts(after(skin_changed));
  EXPECT_GT(layout_changed["layout"], skin_changed["layout"]);
  EXPECT_EQ(client.Get("/layout")->body, Box("bkcolor=\"#FFFF0000\""));
}

// 8 clients × 200 renders, all answered with their picture, and the server's own memory stays
// flat (each render's memory lives and dies in its own process).
TEST_F(ServeApi, AnswersABoundedLoadWithFlatMemory) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer holds freed memory back to catch late uses (256 MiB, and 1 MiB more in each
  // of the server's threads); small quarantines let the server's memory show what it keeps.
  const std::string options = std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") +
                              ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
  const ScopedEnv asan("ASAN_OPTIONS", options.c_str());
#endif
  ServeProcess server(Switches({"--jobs=2", "--queue=16"}));
  constexpr int kClients = 8;
  constexpr int kRequests = 200;
  std::atomic<int> pictures = 0;
  long after_warm_up = 0;
  const auto run = [&](int requests) {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        httplib::Client client(server.Url());
        client.set_read_timeout(120);
        for (int i = 0; i < requests; ++i) {
          const uint32_t colour = (c + i) % 2 ? 0xFFFF0000u : 0xFF0000FFu;
          char attribute[64];
          std::snprintf(attribute, sizeof attribute, "bkcolor=\"#%08X\"", colour);
          const auto result = Render(client, Box(attribute));
          if (result && result->status == 200 && PictureOf(result->body).At(5, 5) == ((colour & 0xFF) ? kBlue : kRed)) {
            ++pictures;
          }
        }
      });
    }
    for (std::thread& client : clients) client.join();
  };
  run(kRequests / 4);
  after_warm_up = server.ResidentKib();
  run(kRequests * 3 / 4);
  const long at_end = server.ResidentKib();
  EXPECT_EQ(pictures, kClients * kRequests);
  ASSERT_GT(after_warm_up, 0);
  EXPECT_LT(at_end - after_warm_up, 16 * 1024) << "resident KiB after warm-up " << after_warm_up << ", at the end " << at_end;
  EXPECT_EQ(server.Stop(), 0);
}

}  // namespace
