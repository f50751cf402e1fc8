#include "serve/preview_server.h"

#include <httplib.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/files/file_system.h"
#include "serve/file_watch.h"
#include "serve/page_assets.h"
#include "serve/render_gate.h"
#include "serve/render_query.h"
#include "serve/render_zygote.h"

namespace {

// A layout larger than a skin's layout file may be is refused before it is read.
constexpr size_t kMaxBodyBytes = 4u << 20;
// A waiting page asks again after this; short enough that a stopping server is not held long.
constexpr int kChangeWaitSeconds = 20;
// Threads for the page's own requests and its waits for changes, beside the renders'.
constexpr int kSpareThreads = 8;

enum class Method { kGet, kPost, kPut, kPatch, kDelete, kOptions };

struct Route {
  const char* pattern;
  Method method;
};

// Every path the server knows, with the one method it answers; any other method gets 405.
constexpr std::array<Route, 6> kRoutes = {{
    {"/", Method::kGet},
    {R"(/page\.js)", Method::kGet},
    {R"(/page\.css)", Method::kGet},
    {"/layout", Method::kGet},
    {"/changes", Method::kGet},
    {"/render", Method::kPost},
}};

void Register(httplib::Server& server, Method method, const char* pattern, httplib::Server::Handler handler) {
  switch (method) {
    case Method::kGet: server.Get(pattern, std::move(handler)); break;
    case Method::kPost: server.Post(pattern, std::move(handler)); break;
    case Method::kPut: server.Put(pattern, std::move(handler)); break;
    case Method::kPatch: server.Patch(pattern, std::move(handler)); break;
    case Method::kDelete: server.Delete(pattern, std::move(handler)); break;
    case Method::kOptions: server.Options(pattern, std::move(handler)); break;
  }
}

const char* MethodName(Method method) {
  constexpr std::array<const char*, 6> names = {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
  return names[static_cast<size_t>(method)];
}

void Plain(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// The reason phrase of the statuses this server gives without a body of its own.
std::string StatusText(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large: a layout may have at most 4 MiB";
    default: return "HTTP status " + std::to_string(status);
  }
}

bool IsLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.starts_with("127."); }

// On a loopback address, only requests that name this machine: a web page whose own name was
// made to point here (DNS rebinding) would otherwise read the answers as its own.
bool NamesThisMachine(const std::string& host_header, const std::string& host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  for (const std::string& name : {std::string("127.0.0.1"), std::string("localhost"), std::string("[::1]"), host}) {
    if (host_header == name || host_header == name + suffix) return true;
  }
  return false;
}

bool ReadCount(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(text);
  return true;
}

}  // namespace

struct PreviewServer::Impl {
  Impl(const ServeOptions& options, const RenderZygote& zygote, FileWatch* watch)
      : options(options),
        zygote(zygote),
        watch(watch),
        gate(static_cast<size_t>(options.jobs), static_cast<size_t>(options.queue)) {}

  void Routes();
  void RenderRoute(const httplib::Request& request, std::string body, httplib::Response& response);
  void LayoutRoute(httplib::Response& response) const;
  void ChangesRoute(const httplib::Request& request, httplib::Response& response) const;

  const ServeOptions& options;
  const RenderZygote& zygote;
  FileWatch* watch;
  RenderGate gate;
  httplib::Server server;
  int port = -1;
};

void PreviewServer::Impl::Routes() {
  const size_t threads = static_cast<size_t>(options.jobs + options.queue + kSpareThreads);
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (!IsLoopback(options.host) || NamesThisMachine(request.get_header_value("Host"), options.host, port)) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    Plain(response, 403, "this server answers requests for 127.0.0.1 or localhost only");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) Plain(response, response.status, StatusText(response.status));
  });
  for (const auto* asset_path : {"/", R"(/page\.js)", R"(/page\.css)"}) {
    server.Get(asset_path, [](const httplib::Request& request, httplib::Response& response) {
      const PageAsset* asset = FindPageAsset(request.path);
      if (!asset) return Plain(response, 404, StatusText(404));
      response.set_content(std::string(asset->body), std::string(asset->content_type).c_str());
    });
  }
  server.Get("/layout", [this](const httplib::Request&, httplib::Response& response) { LayoutRoute(response); });
  server.Get("/changes", [this](const httplib::Request& request, httplib::Response& response) {
    ChangesRoute(request, response);
  });
  // Read through a content reader: a body sent as a form is then not taken for parameters.
  server.Post("/render", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& read) {
    std::string body;
    bool too_large = false;
    const bool whole = read([&](const char* data, size_t length) {
      too_large = too_large || body.size() + length > kMaxBodyBytes;
      if (!too_large) body.append(data, length);
      return !too_large;
    });
    // The library refuses a declared length past the limit before reading; a chunked body is
    // cut here.
    if (too_large || (!whole && std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) > kMaxBodyBytes)) {
      return Plain(response, 413, StatusText(413));
    }
    if (!whole) return Plain(response, 400, "the layout did not arrive whole");
    RenderRoute(request, std::move(body), response);
  });
  for (const Route& route : kRoutes) {
    for (const Method method : {Method::kGet, Method::kPost, Method::kPut, Method::kPatch, Method::kDelete, Method::kOptions}) {
      if (method == route.method) continue;
      const char* allowed = MethodName(route.method);
      Register(server, method, route.pattern, [allowed](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", allowed);
        Plain(response, 405, "Method Not Allowed");
      });
    }
  }
}

void PreviewServer::Impl::RenderRoute(const httplib::Request& request, std::string body, httplib::Response& response) {
  std::multimap<std::string, std::string> query(request.params.begin(), request.params.end());
  auto ask = AskFromQuery(query, std::move(body));
  if (const auto* refusal = std::get_if<std::string>(&ask)) return Plain(response, 400, *refusal);
  const RenderGate::Place place = gate.Enter();
  if (!place) {
    response.set_header("Retry-After", "1");
    return Plain(response, 503, "too many renders waiting; try again");
  }
  const bool as_json = request.get_header_value("Accept").find("application/json") != std::string::npos;
  const HttpAnswer answer = AnswerFor(zygote.Render(std::get<RenderAsk>(ask)), as_json);
  response.status = answer.status;
  response.set_content(answer.body, answer.content_type.c_str());
}

void PreviewServer::Impl::LayoutRoute(httplib::Response& response) const {
  if (!options.layout_file) return Plain(response, 404, "the server was started without a layout file");
  std::string bytes;
  const auto status = platform::ReadWholeFile(platform::Utf8ToUi(*options.layout_file), kMaxBodyBytes, bytes);
  if (status != platform::FileReadStatus::kOk && status != platform::FileReadStatus::kEmpty) {
    return Plain(response, 404, "the layout file cannot be read");
  }
  response.set_content(bytes, "application/xml; charset=utf-8");
}

void PreviewServer::Impl::ChangesRoute(const httplib::Request& request, httplib::Response& response) const {
  WatchCounts seen;
  const std::string after = request.get_param_value("after");
  const size_t comma = after.find(',');
  if (!after.empty() && (comma == std::string::npos || !ReadCount(after.substr(0, comma), seen.any) ||
                         !ReadCount(after.substr(comma + 1), seen.layout))) {
    return Plain(response, 400, "after takes two counts: ANY,LAYOUT");
  }
  if (!watch) return Plain(response, 404, "changes on disk are not watched (inotify is not available)");
  // Without "after" the counts are told at once, for a page that has just loaded.
  const WatchCounts now = after.empty() ? watch->Counts() : watch->WaitForChange(seen, kChangeWaitSeconds);
  response.set_content("{\"any\":" + std::to_string(now.any) + ",\"layout\":" + std::to_string(now.layout) + "}",
                       "application/json");
}

PreviewServer::PreviewServer(const ServeOptions& options, const RenderZygote& zygote, FileWatch* watch)
    : impl_(std::make_unique<Impl>(options, zygote, watch)) {
  impl_->Routes();
}

PreviewServer::~PreviewServer() = default;

int PreviewServer::Bind() {
  Impl& impl = *impl_;
  if (impl.options.port == 0) {
    impl.port = impl.server.bind_to_any_port(impl.options.host);
  } else if (impl.server.bind_to_port(impl.options.host, impl.options.port)) {
    impl.port = impl.options.port;
  }
  return impl.port;
}

bool PreviewServer::Serve() { return impl_->server.listen_after_bind(); }

void PreviewServer::Stop() {
  // A page waiting for changes would hold its thread, and so the stop, until its wait ends.
  if (impl_->watch) impl_->watch->ReleaseWaiters();
  impl_->server.stop();
}
