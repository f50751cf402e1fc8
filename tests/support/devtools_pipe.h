#pragma once
// A headless Chromium driven through the DevTools protocol over a pipe (--remote-debugging-pipe:
// JSON messages ended by a NUL byte, commands on its descriptor 3, answers and events on 4).

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class DevToolsBrowser {
 public:
  static constexpr char kProgram[] = "/usr/bin/chromium";

  // Starts the browser with its profile (and its standard error, browser.log) in profile.
  explicit DevToolsBrowser(const std::filesystem::path& profile);
  ~DevToolsBrowser();
  DevToolsBrowser(const DevToolsBrowser&) = delete;
  DevToolsBrowser& operator=(const DevToolsBrowser&) = delete;

  // A new page of width × height CSS pixels; its session, to send page commands to.
  std::string OpenPage(int width, int height);

  // Sends a command and gives its result; a protocol error or no answer within the wait
  // fails the calling test and gives null.
  nlohmann::json Call(const std::string& method, const nlohmann::json& params = nlohmann::json::object(),
                      const std::string& session = "");
  // The value of a script expression in the page (a promise is awaited).
  nlohmann::json Evaluate(const std::string& session, const std::string& expression);
  // Evaluates expression every 100 ms until it is true, at most tries times.
  bool WaitUntil(const std::string& session, const std::string& expression, int tries = 300);

  // Events of one method received so far, in order.
  std::vector<nlohmann::json> Events(const std::string& method) const;

  // The page as a PNG.
  std::string Screenshot(const std::string& session);

 private:
  bool Send(const nlohmann::json& message);
  // The next message, or null when none came in time.
  nlohmann::json Receive();

  pid_t pid_ = -1;
  int to_browser_ = -1;
  int from_browser_ = -1;
  int next_id_ = 1;
  std::string pending_;
  std::vector<nlohmann::json> events_;
};
