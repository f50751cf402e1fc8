/*
 * Starts Chromium as a child process whose descriptors 3 and 4 are pipe ends, then exchanges
 * NUL-terminated JSON with it. Call numbers each command, sends it, and reads messages until the
 * answer with that number arrives, keeping id-less messages as events for Events. OpenPage,
 * Evaluate, WaitUntil and Screenshot are built on Call, and errors become non-fatal test failures
 * plus a null or empty result.
 */
#include "tests/support/devtools_pipe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/picture.h"

namespace {

// One answer of a busy browser on a busy machine; a browser that takes longer is broken.
constexpr int kAnswerMilliseconds = 60'000;

// When fd already is target, dup2 would leave it unchanged. Otherwise dup2 gives target a
// descriptor without close-on-exec, so 3 and 4 survive execv while the pipe ends opened with
// O_CLOEXEC do not.
void MoveTo(int fd, int target) {
  if (fd != target) ::dup2(fd, target);
}

}  // namespace

DevToolsBrowser::DevToolsBrowser(const std::filesystem::path& profile) {
  int to[2], from[2];
  if (::pipe2(to, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes for the browser";
    return;
  }
  std::filesystem::create_directories(profile);
  const std::string log = (profile / "browser.log").string();
  std::vector<std::string> arguments = {kProgram, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
                                        "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                                        "--disable-background-networking", "--disable-component-update",
                                        "--disable-sync", "--mute-audio", "--hide-scrollbars",
                                        "--user-data-dir=" + profile.string(), "about:blank"};
  std::vector<char*> argv;
  // argv points into the strings of arguments, so arguments must outlive the execv call.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    // Above 4 first, so that placing one on 3 or 4 cannot overwrite the other.
    const int in = ::fcntl(to[0], F_DUPFD, 10), out = ::fcntl(from[1], F_DUPFD, 10);
    MoveTo(in, 3);
    MoveTo(out, 4);
    // Standard output and error go to browser.log; if it cannot be opened, they stay inherited
    // from the test.
    const int errors = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors >= 0) {
      ::dup2(errors, STDERR_FILENO);
      ::dup2(errors, STDOUT_FILENO);
    }
    ::execv(kProgram, argv.data());
    ::_exit(127);
  }
  ::close(to[0]);
  ::close(from[1]);
  to_browser_ = to[1];
  from_browser_ = from[0];
  if (pid_ < 0) ADD_FAILURE() << "the browser could not be started";
}

DevToolsBrowser::~DevToolsBrowser() {
  if (pid_ <= 0) return;
  Send({{"id", next_id_++}, {"method", "Browser.close"}});
  ::close(to_browser_);
  ::close(from_browser_);
  int status = 0;
  // The loop checks up to 100 times, 100 ms apart, giving about 10 seconds for Browser.close to
  // end the process before SIGKILL; the last waitpid reaps it.
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    ::usleep(100'000);
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
}

bool DevToolsBrowser::Send(const nlohmann::json& message) {
  const std::string bytes = message.dump() + '\0';
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop resumes at done until all bytes are
  // written.
  while (done < bytes.size()) {
    const ssize_t n = ::write(to_browser_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

nlohmann::json DevToolsBrowser::Receive() {
  for (;;) {
    // pending_ may hold several messages or part of one; each call takes the first complete
    // message and keeps the rest.
    const size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      // Parsing without exceptions turns malformed JSON into a discarded value, which Call treats
      // like no answer.
      nlohmann::json message = nlohmann::json::parse(pending_.substr(0, end), nullptr, false);
      pending_.erase(0, end + 1);
      return message;
    }
    pollfd ready{from_browser_, POLLIN, 0};
    if (::poll(&ready, 1, kAnswerMilliseconds) <= 0) return nullptr;
    char block[65536];
    const ssize_t n = ::read(from_browser_, block, sizeof block);
    if (n <= 0) return nullptr;
    pending_.append(block, static_cast<size_t>(n));
  }
}

nlohmann::json DevToolsBrowser::Call(const std::string& method, const nlohmann::json& params,
                                     const std::string& session) {
  const int id = next_id_++;
  nlohmann::json message = {{"id", id}, {"method", method}, {"params", params}};
  if (!session.empty()) message["sessionId"] = session;
  if (!Send(message)) {
    ADD_FAILURE() << "the browser does not take " << method;
    return nullptr;
  }
  for (;;) {
    nlohmann::json answer = Receive();
    if (answer.is_null() || answer.is_discarded()) {
      ADD_FAILURE() << "no answer from the browser to " << method;
      return nullptr;
    }
    // Messages without an id are events, kept in arrival order.
    if (!answer.contains("id")) {
      events_.push_back(std::move(answer));
      continue;
    }
    // Answers carrying other ids are dropped.
    if (answer["id"] != id) continue;
    if (answer.contains("error")) {
      ADD_FAILURE() << method << ": " << answer["error"].dump();
      return nullptr;
    }
    return answer["result"];
  }
}

std::string DevToolsBrowser::OpenPage(int width, int height) {
  const nlohmann::json target = Call("Target.createTarget", {{"url", "about:blank"}});
  if (target.is_null()) return {};
  // With flatten, commands for the page travel on this same pipe, addressed by sessionId.
  const nlohmann::json attached = Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}});
  if (attached.is_null()) return {};
  const std::string session = attached["sessionId"];
  Call("Runtime.enable", nlohmann::json::object(), session);
  Call("Page.enable", nlohmann::json::object(), session);
  Call("Emulation.setDeviceMetricsOverride",
       {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}}, session);
  return session;
}

nlohmann::json DevToolsBrowser::Evaluate(const std::string& session, const std::string& expression) {
  const nlohmann::json result = Call(
      "Runtime.evaluate", {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}}, session);
  if (result.is_null()) return nullptr;
  if (result.contains("exceptionDetails")) {
    ADD_FAILURE() << expression << ": " << result["exceptionDetails"].dump();
    return nullptr;
  }
  return result["result"].value("value", nlohmann::json());
}

bool DevToolsBrowser::WaitUntil(const std::string& session, const std::string& expression, int tries) {
  for (int i = 0; i < tries; ++i) {
    // Only the JSON boolean true counts, so a truthy 1 does not. The default 300 tries wait at
    // least 30 seconds.
    if (Evaluate(session, expression) == true) return true;
    ::usleep(100'000);
  }
  return false;
}

std::vector<nlohmann::json> DevToolsBrowser::Events(const std::string& method) const {
  std::vector<nlohmann::json> found;
  // Only events read while some Call waited are here, so events that came after the last Call are
  // missing.
  for (const nlohmann::json& event : events_) {
    if (event.value("method", "") == method) found.push_back(event);
  }
  return found;
}

std::string DevToolsBrowser::Screenshot(const std::string& session) {
  const nlohmann::json shot = Call("Page.captureScreenshot", {{"format", "png"}}, session);
  if (shot.is_null()) return {};
  return Base64Decode(shot["data"].get<std::string>()).value_or("");
}
