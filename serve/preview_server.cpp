#include "serve/preview_server.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/files/file_system.h"
#include "serve/bounded_http_server.h"
#include "serve/file_watch.h"
#include "serve/page_assets.h"
#include "serve/page_renders.h"
#include "serve/render_gate.h"
#include "serve/render_query.h"
#include "serve/render_zygote.h"

namespace {

// A layout larger than a skin's layout file may be is refused before it is read.
constexpr size_t kMaxBodyBytes = 4u << 20;
// A waiting page asks again after this; short enough that a stopping server is not held long.
constexpr int kChangeWaitSeconds = 20;
// The header a page names itself with, so that its newer render cancels its older one.
constexpr const char* kPageIdHeader = "X-Page-Id";

enum class Method { kGet, kPost, kPut, kPatch, kDelete, kOptions };

struct Route {
  const char* pattern;
  Method method;
};

// Every path the server knows, with the one method it answers; any other method gets 405.
constexpr std::array<Route, 7> kRoutes = {{
    {"/", Method::kGet},
    {"/health", Method::kGet},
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

// Every answer is sent as it is: the library would otherwise compress text and JSON for any
// client that offers to take it, at its slowest level, which costs far more time than a
// preview's few kilobytes save (a picture's base64 hardly shrinks).
void Send(httplib::Response& response, int status, std::string body, const std::string& type) {
  response.status = status;
  if (body.empty()) return response.set_content(body, type);
  auto shared = std::make_shared<const std::string>(std::move(body));
  response.set_content_provider(shared->size(), type, [shared](size_t offset, size_t length, httplib::DataSink& sink) {
    return offset <= shared->size() && sink.write(shared->data() + offset, std::min(length, shared->size() - offset));
  });
}

void Plain(httplib::Response& response, int status, const std::string& text) {
  Send(response, status, text + "\n", "text/plain; charset=utf-8");
}

// The reason phrase of the statuses this server gives without a body of its own.
std::string StatusText(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large: a layout may have at most 4 MiB";
    case 414: return "URI Too Long";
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

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Headers that a request may carry once only: two of them leave open which one counts, and
// proxies in between may pick the other (request smuggling).
std::string AmbiguousHeader(const httplib::Request& request) {
  if (request.get_header_value_count("Host") > 1) return "the Host header is given more than once";
  const size_t lengths = request.get_header_value_count("Content-Length");
  for (size_t i = 1; i < lengths; ++i) {
    if (request.get_header_value("Content-Length", i) != request.get_header_value("Content-Length")) {
      return "the Content-Length headers disagree";
    }
  }
  return {};
}

// A browser names the page that sends a request in Origin; a page of another site may send
// a POST (it cannot read the answer) and so make this machine render (cross-site request
// forgery). Only this server's own page may; a program that names no origin may too.
bool FromOwnOrigin(const httplib::Request& request) {
  if (request.method == "GET" || request.method == "HEAD" || !request.has_header("Origin")) return true;
  return Lower(request.get_header_value("Origin")) == "http://" + Lower(request.get_header_value("Host"));
}

// A layout is text: sent as plain text or XML (or with no type, as programs do).
bool IsLayoutType(const std::string& content_type) {
  std::string type = Lower(content_type.substr(0, content_type.find(';')));
  type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
  return type.empty() || type == "text/plain" || type == "application/xml" || type == "text/xml";
}

// The one parameter of each name the route takes, or why the query is refused.
std::string OnlyParameters(const QueryParameters& parameters, std::initializer_list<const char*> names) {
  for (const auto& [name, value] : parameters) {
    if (std::none_of(names.begin(), names.end(), [&](const char* known) { return name == known; })) {
      return "unknown parameter \"" + name + "\"";
    }
    if (parameters.count(name) > 1) return "the parameter \"" + name + "\" is given twice";
  }
  return {};
}

}  // namespace

struct PreviewServer::Impl {
  Impl(const ServeOptions& options, RenderZygote& zygote, FileWatch* watch)
      : options(options),
        zygote(zygote),
        watch(watch),
        gate(static_cast<size_t>(options.jobs), static_cast<size_t>(options.queue)) {}

  void Routes();
  void RenderRoute(const httplib::Request& request, const httplib::ContentReader& read, httplib::Response& response);
  void HealthRoute(httplib::Response& response) const;
  void LayoutRoute(httplib::Response& response) const;
  void ChangesRoute(const httplib::Request& request, httplib::Response& response) const;

  const ServeOptions& options;
  RenderZygote& zygote;
  FileWatch* watch;
  RenderGate gate;
  PageRenders pages;
  BoundedHttpServer server;
  int port = -1;
};

void PreviewServer::Impl::Routes() {
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "no-store"}});
  server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (const std::string ambiguous = AmbiguousHeader(request); !ambiguous.empty()) {
      Plain(response, 400, ambiguous);
    } else if (IsLoopback(options.host) && !NamesThisMachine(request.get_header_value("Host"), options.host, port)) {
      Plain(response, 403, "this server answers requests for 127.0.0.1 or localhost only");
    } else if (!FromOwnOrigin(request)) {
      Plain(response, 403, "a page of another origin may not send requests to this server");
    } else {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.has_header("Content-Type")) Plain(response, response.status, StatusText(response.status));
    // A refused request's body may be left unread: nothing after it on the connection is a request.
    response.set_header("Connection", "close");
  });
  for (const auto* asset_path : {"/", R"(/page\.js)", R"(/page\.css)"}) {
    server.Get(asset_path, [](const httplib::Request& request, httplib::Response& response) {
      const PageAsset* asset = FindPageAsset(request.path);
      if (!asset) return Plain(response, 404, StatusText(404));
      Send(response, 200, std::string(asset->body), std::string(asset->content_type));
    });
  }
  server.Get("/health", [this](const httplib::Request&, httplib::Response& response) { HealthRoute(response); });
  server.Get("/layout", [this](const httplib::Request&, httplib::Response& response) { LayoutRoute(response); });
  server.Get("/changes", [this](const httplib::Request& request, httplib::Response& response) {
    ChangesRoute(request, response);
  });
  // Read through a content reader: a body sent as a form is then not taken for parameters.
  server.Post("/render", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& read) { RenderRoute(request, read, response); });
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

void PreviewServer::Impl::RenderRoute(const httplib::Request& request, const httplib::ContentReader& read,
                                      httplib::Response& response) {
  if (!IsLayoutType(request.get_header_value("Content-Type"))) {
    return Plain(response, 415, "a layout is sent as text/plain or application/xml, not " +
                                    request.get_header_value("Content-Type"));
  }
  const std::string page = request.get_header_value(kPageIdHeader);
  if (request.has_header(kPageIdHeader) && !IsPageId(page)) {
    return Plain(response, 400, std::string(kPageIdHeader) + " takes 1 to 64 letters, digits, '_' and '-'");
  }
  auto query = ParseQuery(request.target);
  if (const auto* refusal = std::get_if<std::string>(&query)) return Plain(response, 400, *refusal);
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
  auto ask = AskFromQuery(std::get<QueryParameters>(query), std::move(body));
  if (const auto* refusal = std::get_if<std::string>(&ask)) return Plain(response, 400, *refusal);
  // Taken before waiting for a place, so that a newer render from the page drops this one
  // from the queue too.
  const std::unique_ptr<PageRenders::Turn> turn = pages.Begin(page);
  const RenderGate::Place place = gate.Enter();
  if (!place) {
    response.set_header("Retry-After", "1");
    return Plain(response, 503, "too many renders waiting; try again");
  }
  // Nobody waits any more when the client hangs up or the page sent a newer render.
  const std::array<pollfd, 2> cancel = {{{BoundedHttpServer::ClientSocket(), POLLRDHUP, 0},
                                         {turn->CancelFd(), POLLIN, 0}}};
  const bool as_json = request.get_header_value("Accept").find("application/json") != std::string::npos;
  const HttpAnswer answer = AnswerFor(zygote.Render(std::get<RenderAsk>(ask), cancel), as_json);
  Send(response, answer.status, answer.body, answer.content_type);
}

void PreviewServer::Impl::HealthRoute(httplib::Response& response) const {
  const bool alive = zygote.Alive();
  Send(response, alive ? 200 : 503, alive ? R"({"renders":"ok"})" : R"({"renders":"unavailable"})",
       "application/json");
}

void PreviewServer::Impl::LayoutRoute(httplib::Response& response) const {
  if (!options.layout_file) return Plain(response, 404, "the server was started without a layout file");
  std::string bytes;
  const auto status = platform::ReadWholeFile(platform::Utf8ToUi(*options.layout_file), kMaxBodyBytes, bytes);
  if (status != platform::FileReadStatus::kOk && status != platform::FileReadStatus::kEmpty) {
    return Plain(response, 404, "the layout file cannot be read");
  }
  Send(response, 200, std::move(bytes), "application/xml; charset=utf-8");
}

void PreviewServer::Impl::ChangesRoute(const httplib::Request& request, httplib::Response& response) const {
  auto query = ParseQuery(request.target);
  if (const auto* refusal = std::get_if<std::string>(&query)) return Plain(response, 400, *refusal);
  const auto& parameters = std::get<QueryParameters>(query);
  if (const std::string refusal = OnlyParameters(parameters, {"after"}); !refusal.empty()) {
    return Plain(response, 400, refusal);
  }
  WatchCounts seen;
  const auto after = parameters.find("after");
  const std::string counts = after == parameters.end() ? "" : after->second;
  const size_t comma = counts.find(',');
  if (after != parameters.end() && (comma == std::string::npos || !ReadCount(counts.substr(0, comma), seen.any) ||
                                    !ReadCount(counts.substr(comma + 1), seen.layout))) {
    return Plain(response, 400, "after takes two counts: ANY,LAYOUT");
  }
  if (!watch) return Plain(response, 404, "changes on disk are not watched (inotify is not available)");
  // Without "after" the counts are told at once, for a page that has just loaded.
  const WatchCounts now = after == parameters.end() ? watch->Counts() : watch->WaitForChange(seen, kChangeWaitSeconds);
  Send(response, 200, "{\"any\":" + std::to_string(now.any) + ",\"layout\":" + std::to_string(now.layout) + "}",
       "application/json");
}

PreviewServer::PreviewServer(const ServeOptions& options, RenderZygote& zygote, FileWatch* watch)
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
  if (impl.port >= 0) impl.server.WidenBacklog();
  return impl.port;
}

bool PreviewServer::Serve() { return impl_->server.listen_after_bind(); }

void PreviewServer::Stop() {
  // A page waiting for changes would hold its thread, and so the stop, until its wait ends.
  if (impl_->watch) impl_->watch->ReleaseWaiters();
  impl_->server.StopAll();
}
