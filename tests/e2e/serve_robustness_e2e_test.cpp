// The preview server against clients that misbehave, on a free loopback port: ambiguous or
// hostile requests refused, answers never compressed, slow clients and floods of headers that
// do not lock others out, renders nobody waits for stopped at once, and a render process that
// dies started again.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/support/raw_http.h"
#include "tests/support/run_binary.h"
#include "tests/support/scoped_env.h"
#include "tests/support/serve_process.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A 40 by 30 window holding one red control; it is the body of most renders below, and its length
// fills each Content-Length header.
const std::string kLayout = "<Window size=\"40,30\"><Control bkcolor=\"#FFFF0000\"/></Window>";
// The same layout with a test:hang comment after it; with LAYOUT_RENDER_TEST_FAULTS set, the tests
// use it as a render whose process stays running until something stops it.
const std::string kHanging = kLayout + "<!--test:hang-->";

// The processes whose parent is pid.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  // Children are found by reading every /proc/<pid>/stat, so each call reads one file per process
  // on the machine.
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only names made of digits under /proc are processes; entries such as self or sys are
    // skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process that ended after the listing leaves the file unreadable; the line stays empty and
    // is skipped at the ')' check.
    std::getline(stat, line);
    // "PID (NAME) STATE PPID ...": the name may hold spaces, so read after its last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    // Both fields must parse, and a zombie is left out, so a child that died but is not yet reaped
    // already counts as gone.
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == pid && state != 'Z') {
      // The name is all digits here, so stoi cannot fail on it.
      children.push_back(std::stoi(name));
    }
  }
  return children;
}

// The render processes of a server: server → zygote → supervisor → render.
std::vector<pid_t> RenderProcesses(pid_t server) {
  std::vector<pid_t> renders;
  // A missing level gives an empty list; with several zygotes or supervisors, the renders of all
  // of them are gathered.
  for (pid_t zygote : ChildrenOf(server)) {
    for (pid_t supervisor : ChildrenOf(zygote)) {
      for (pid_t render : ChildrenOf(supervisor)) renders.push_back(render);
    }
  }
  return renders;
}

bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  // After the last ')' come a space and the state letter, so close + 2 is the state; an unreadable
  // stat and a zombie both count as not running.
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Polls until check holds or the time is up; whether it held.
template <typename Check>
bool Within(milliseconds time, Check check) {
  const auto deadline = Clock::now() + time;
  // The check runs before the first sleep, so a condition that already holds returns at once;
  // otherwise it is retried every 20 ms until the deadline, then false.
  while (!check()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return true;
}

class ServeRobustness : public testing::Test {
 protected:
  // The temp root is the skin folder; it stays empty unless a test writes to it.
  std::string Skin() { return "--skin_path=" + (root_.Path()).string(); }

  // A whole request as a client writes it, closing the connection after the answer.
  static std::string Request(const std::string& line, const std::vector<std::string>& headers,
                             const std::string& body = "") {
    std::string text = line + "\r\n";
    for (const std::string& header : headers) text += header + "\r\n";
    // Connection: close comes last, then the blank line and the body, so the server ends the
    // exchange; the given headers are written as they stand, duplicates included, which the
    // refusal cases rely on.
    return text + "Connection: close\r\n\r\n" + body;
  }

  static std::string Exchange(int port, const std::string& request) {
    RawConnection connection(port);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void; a
    // failed open is recorded and the exchange still goes on.
    EXPECT_TRUE(connection.Open());
    connection.Send(request);
    return connection.ReadUntilClosed(milliseconds(30'000));
  }

  TempFolder root_;
};

TEST_F(ServeRobustness, RefusesUnknownSwitchesNamingThem) {
  // The port is out of range too, so that no server could start and hold the test: the
  // unknown switch is what must be named.
  for (const std::string switch_given : {"--bogus=1", "--dpi=144", "--button_state=hover", "--language=ja", "--confine"}) {
    const BinaryResult refused = RunLayoutRender(std::nullopt, {"serve", Skin(), "--port=70000", switch_given});
    // Exit code 2 marks a refused command line.
    EXPECT_EQ(refused.exit_code, 2) << switch_given;
    // The name is the switch up to '='; --confine has none, so find gives npos and substr keeps
    // the whole switch.
    const std::string name = switch_given.substr(0, switch_given.find('='));
    EXPECT_NE(refused.errors.find("layout-render serve: unknown switch " + name), std::string::npos) << refused.errors;
  }
}

TEST_F(ServeRobustness, RefusesAmbiguousQueriesHeadersForeignOriginsAndOtherBodies) {
  ServeProcess server({Skin()});
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port());
  const std::string length = "Content-Length: " + std::to_string(kLayout.size());
  const std::string xml = "Content-Type: application/xml";
  struct Case {
    std::string line;
    std::vector<std::string> headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"POST /render HTTP/1.1", {host, length, xml}, 200},
      {"POST /render?dpi=%3120 HTTP/1.1", {host, length, xml}, 200},  // 120, escaped
      {"POST /render?dpi=100&dpi=100 HTTP/1.1", {host, length, xml}, 400},
      {"POST /render?dpi=96=192 HTTP/1.1", {host, length, xml}, 400},
      {"POST /render?dpi=100;dpi=120 HTTP/1.1", {host, length, xml}, 400},
      {"POST /render?dpi=%3 HTTP/1.1", {host, length, xml}, 400},
      {"POST /render?=96 HTTP/1.1", {host, length, xml}, 400},
      {"POST /render?dpi HTTP/1.1", {host, length, xml}, 400},
      {"GET /changes?after=0,0&after=0,0 HTTP/1.1", {host}, 400},
      {"POST /render HTTP/1.1", {host, host, length, xml}, 400},
      {"POST /render HTTP/1.1", {host, length, "Content-Length: 5", xml}, 400},
      {"POST /render HTTP/1.1", {host, length, length, xml}, 200},
      {"POST /render HTTP/1.1", {host, length, "Content-Type: text/plain;charset=utf-8"}, 200},
      {"POST /render HTTP/1.1", {host, length}, 200},
      {"POST /render HTTP/1.1", {host, length, "Content-Type: multipart/form-data; boundary=x"}, 415},
      {"POST /render HTTP/1.1", {host, length, "Content-Type: application/x-www-form-urlencoded"}, 415},
      {"POST /render HTTP/1.1", {host, length, xml, "Origin: http://attacker.example"}, 403},
      {"POST /render HTTP/1.1", {host, length, xml, "Origin: null"}, 403},
      {"POST /render HTTP/1.1", {host, length, xml, "Origin: http://localhost:" + std::to_string(server.Port())}, 403},
      {"POST /render HTTP/1.1", {host, length, xml, "Origin: http://127.0.0.1:" + std::to_string(server.Port())}, 200},
      {"GET / HTTP/1.1", {host, "Origin: http://attacker.example"}, 200},  // reading the page is no harm
      {"POST /render HTTP/1.1", {host, length, xml, "X-Page-Id: not an id"}, 400},
  };
  for (const Case& c : cases) {
    std::string headers;
    // Joined only for the failure message.
    for (const std::string& header : c.headers) headers += header + " | ";
    // Only POST lines carry kLayout, the body every Content-Length in the cases measures, so the
    // extra Content-Length of 5 disagrees with it.
    const std::string body = c.line.starts_with("POST") ? kLayout : "";
    const std::string answer = Exchange(server.Port(), Request(c.line, c.headers, body));
    EXPECT_EQ(StatusOf(answer), c.status) << c.line << " with " << headers << "\n" << HeadOf(answer);
  }
}

TEST_F(ServeRobustness, NeverCompressesAnswers) {
  ServeProcess server({Skin()});
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port());
  // Every common coding is offered; the answer must use none of them.
  const std::string offer = "Accept-Encoding: br, gzip, deflate";
  const std::string render = "POST /render HTTP/1.1";
  const std::string length = "Content-Length: " + std::to_string(kLayout.size());
  for (const auto& [line, headers] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {render, {host, offer, length, "Accept: application/json"}},
           {render, {host, offer, length}},
           {"POST /render?dpi=1 HTTP/1.1", {host, offer, length}},
           {"GET / HTTP/1.1", {host, offer}},
           {"GET /page.js HTTP/1.1", {host, offer}}}) {
    const std::string answer = Exchange(server.Port(), Request(line, headers, line.starts_with("POST") ? kLayout : ""));
    // Stops the test when no status comes back, since an empty answer would pass the
    // Content-Encoding check without proving anything.
    ASSERT_NE(StatusOf(answer), 0) << line;
    EXPECT_EQ(HeadOf(answer).find("Content-Encoding"), std::string::npos) << line << "\n" << HeadOf(answer);
  }
}

// 200 clients trickle their headers a byte a second: the page and a render are still
// answered within a second, and the trickling ones are closed once their headers are late.
TEST_F(ServeRobustness, AnswersOthersWhileSlowClientsHoldConnections) {
  ServeProcess server({Skin()});
  constexpr int kSlowClients = 200;
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlowClients; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(slow.back()->Open());
    // The request line and Host are sent, but never the blank line that ends the headers.
    slow.back()->Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  // Read at the top of each second, so clearing it stops the trickle within a second.
  std::atomic<bool> trickling = true;
  std::thread trickle([&] {
    // At most 15 s: past the server's 10 s deadline for a request's headers.
    for (int second = 0; second < 15 && trickling; ++second) {
      // A byte each second keeps each connection from going quiet, so any close seen below must
      // come from the deadline on the whole headers.
      for (auto& connection : slow) connection->Send("X");
      std::this_thread::sleep_for(milliseconds(1000));
    }
  });
  httplib::Client client(server.Url());
  // Five seconds, so a server blocked by the slow clients fails the round instead of holding the
  // test.
  client.set_read_timeout(5);
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    const auto page = client.Get("/");
    const auto render = client.Post("/render", kLayout, "application/xml");
    const auto took = Clock::now() - start;
    ASSERT_TRUE(page && render);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(render->status, 200);
    // Each of three rounds, half a second apart, must answer both a page and a render within a
    // second.
    EXPECT_LT(took, milliseconds(1000)) << "round " << round;
    std::this_thread::sleep_for(milliseconds(500));
  }
  // Every trickling client is cut off at the headers' deadline (10 s after it connected).
  const auto deadline = Clock::now() + milliseconds(13'000);
  int closed = 0;
  for (auto& connection : slow) {
    // Time used waiting on earlier connections comes out of the next one's wait, so all 200 share
    // one 13 s window that ends well past their 10 s deadlines; clamped at zero once it has
    // passed.
    const auto left = std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
    closed += connection->ClosedByServer(left) ? 1 : 0;
  }
  trickling = false;
  trickle.join();
  // Every one of the 200 must have been closed by the server.
  EXPECT_EQ(closed, kSlowClients);
}

TEST_F(ServeRobustness, RefusesAMillionHeadersWithoutGrowing) {
  ServeProcess server({Skin()});
  httplib::Client client(server.Url());
  // One page first, so the memory a first answer takes falls before the measure.
  ASSERT_TRUE(client.Get("/"));
  const long before = server.ResidentKib();
  RawConnection connection(server.Port());
  ASSERT_TRUE(connection.Open());
  std::string block;
  // A block of 1000 headers; up to 1000 blocks makes the million.
  for (int i = 0; i < 1000; ++i) block += "X-Filler-" + std::to_string(i) + ": some value\r\n";
  // A failed send counts as the server refusing before taking all headers.
  bool refused_early = !connection.Send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  for (int sent = 0; sent < 1000 && !refused_early; ++sent) {
    // Sending stops at the first answer or the first failed write.
    refused_early = connection.Answered() || !connection.Send(block);
  }
  const std::string answer = connection.ReadUntilClosed(milliseconds(10'000));
  EXPECT_TRUE(refused_early) << "a million headers were all taken";
  // 431 is Request Header Fields Too Large.
  EXPECT_EQ(StatusOf(answer), 431) << HeadOf(answer);
  const long after = server.ResidentKib();
  // Resident size may grow by less than 4 MiB (4 × 1024 KiB).
  EXPECT_LT(after - before, 4 * 1024) << "resident KiB before " << before << ", after " << after;
  // The server must still answer a page after the refusal.
  const auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
}

// A render superseded by a newer one from the same page, and one whose client left: each
// render's process is gone within a second.
TEST_F(ServeRobustness, StopsRendersNobodyWaitsFor) {
  // Set before the ServeProcess line, since the server must see it when it starts.
  const ScopedEnv faults("LAYOUT_RENDER_TEST_FAULTS", "1");
  // A timeout of 60 lasts past every wait in this test, so only superseding or a client leaving
  // ends the hanging renders; --jobs=2 lets a second render run beside one that hangs.
  ServeProcess server({Skin(), "--timeout=60", "--jobs=2"});
  const auto one_render_running = [&] { return RenderProcesses(server.Pid()).size() == 1; };

  int superseded_status = 0;
  // On a thread, because this post blocks until the server answers it as superseded.
  std::thread older([&] {
    httplib::Client client(server.Url());
    client.set_read_timeout(90);
    if (const auto result = client.Post("/render", httplib::Headers{{"X-Page-Id", "page-1"}}, kHanging, "application/xml")) {
      superseded_status = result->status;
    }
  });
  ASSERT_TRUE(Within(milliseconds(30'000), one_render_running));
  // The one render process is the older request's hanging render.
  const pid_t hanging = RenderProcesses(server.Pid()).front();
  httplib::Client client(server.Url());
  client.set_read_timeout(30);
  // Same page id, page-1, as the older request, so this render supersedes it.
  const auto newer = client.Post("/render", httplib::Headers{{"X-Page-Id", "page-1"}}, kLayout, "application/xml");
  // Counted from the newer answer, the older render's process must be gone within a second.
  EXPECT_TRUE(Within(milliseconds(1000), [&] { return !Running(hanging); }));
  older.join();
  ASSERT_TRUE(newer);
  EXPECT_EQ(newer->status, 200);
  // 409 is what the superseded request gets.
  EXPECT_EQ(superseded_status, 409);

  // Another page's render is no newer render of this one: both run.
  RawConnection leaving(server.Port());
  // A raw connection lets the test leave without reading an answer; page-2 here and page-3 below
  // differ, so neither render supersedes the other.
  ASSERT_TRUE(leaving.Send(Request("POST /render HTTP/1.1", {"Host: 127.0.0.1", "X-Page-Id: page-2",
                                                             "Content-Length: " + std::to_string(kHanging.size())},
                                   kHanging)));
  ASSERT_TRUE(Within(milliseconds(30'000), one_render_running));
  const pid_t abandoned = RenderProcesses(server.Pid()).front();
  const auto other = client.Post("/render", httplib::Headers{{"X-Page-Id", "page-3"}}, kLayout, "application/xml");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 200);
  // Still running after page-3's render came back.
  EXPECT_TRUE(Running(abandoned));
  // Closing is the only change, so the stop below comes from the client leaving.
  leaving.Close();
  EXPECT_TRUE(Within(milliseconds(1000), [&] { return !Running(abandoned); }));
}

TEST_F(ServeRobustness, StartsADeadRenderProcessAgainAndStopsWhenItKeepsDying) {
  ServeProcess server({Skin()});
  httplib::Client client(server.Url());
  client.set_read_timeout(60);
  const auto render_status = [&] {
    const auto result = client.Post("/render", kLayout, "application/xml");
    return result ? result->status : 0;
  };
  const auto health_status = [&] {
    const auto result = client.Get("/health");
    return result ? result->status : 0;
  };
  ASSERT_EQ(render_status(), 200);
  EXPECT_EQ(health_status(), 200);
  // at(0) throws if the server has no child at this point.
  pid_t zygote = ChildrenOf(server.Pid()).at(0);
  ::kill(zygote, SIGKILL);
  // A render after the kill must still succeed, with a new zygote.
  EXPECT_EQ(render_status(), 200);
  EXPECT_EQ(health_status(), 200);
  EXPECT_FALSE(Running(zygote));  // reaped, no zombie left
  const std::vector<pid_t> now = ChildrenOf(server.Pid());
  // Exactly one child remains, and it has a new pid.
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], zygote);

  // Five deaths within the minute are the most taken; the sixth stops the server.
  for (int death = 2; death <= 6; ++death) {
    // Health answering 200 again means a new zygote exists to kill; with the first kill above,
    // deaths 2 to 6 make six in all.
    ASSERT_TRUE(Within(milliseconds(30'000), [&] { return health_status() == 200; })) << "death " << death;
    zygote = ChildrenOf(server.Pid()).at(0);
    ::kill(zygote, SIGKILL);
    ASSERT_TRUE(Within(milliseconds(30'000), [&] { return !Running(zygote); })) << "death " << death;
  }
  // The sixth death ends the server process itself.
  ASSERT_TRUE(Within(milliseconds(30'000), [&] { return !Running(server.Pid()); }));
  const int status = server.Stop();
  // It must exit normally with status 1, not die by a signal.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

}  // namespace
