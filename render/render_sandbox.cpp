#include "render/render_sandbox.h"

#include "platform/files/file_system.h"
#include "platform/files/host_address.h"
#include "platform/files/resource_folder.h"
#include "platform/system/sandbox.h"
#include "platform/text/font_setup.h"

namespace {

// What the libraries of a render may open after start-up (modules, locale and time zone data,
// the host table a date or address control shows) and the devices they read.
constexpr const char* kSystemPlaces[] = {
    "/usr/lib", "/usr/lib64", "/lib", "/lib64", "/usr/local/lib", "/etc/ld.so.cache", "/usr/share/mime",
    "/usr/share/zoneinfo", "/etc/localtime", "/etc/hosts", "/dev/null", "/dev/urandom", "/proc/self",
};

// The skin folder, or the zip the skin is read from, as the render will find them.
std::vector<std::string> SkinPlaces(const RenderOptions& options) {
  const UiString folder = options.skin_path.empty() ? UiString(u".") : options.skin_path;
  std::vector<std::string> places;
  if (auto found = platform::ResolvePath(folder)) places.push_back(*found);
  if (!options.skin_zip.empty()) {
    const UiString zip = options.skin_zip.starts_with(u'/') ? options.skin_zip : folder + u"/" + options.skin_zip;
    if (auto found = platform::ResolvePath(zip)) places.push_back(*found);
  }
  return places;
}

// The fonts' and the system's places do not change while the process runs: found once.
const std::vector<std::string>& FixedPlaces() {
  static const std::vector<std::string> places = [] {
    std::vector<std::string> found = platform::FontFilePlaces();
    found.insert(found.end(), std::begin(kSystemPlaces), std::end(kSystemPlaces));
    if (const std::string resources = platform::ResourceFolder(); !resources.empty()) found.push_back(resources);
    found.push_back(platform::ExecutableFolder() + "language");
    return found;
  }();
  return places;
}

}  // namespace

platform::PreparedSandbox PrepareRenderSandbox(const RenderOptions& options, const RenderFiles& files) {
  platform::SandboxRules rules;
  if (options.confine) {
    rules.readable = SkinPlaces(options);
    for (const auto* places : {&FixedPlaces(), &files.readable}) {
      rules.readable->insert(rules.readable->end(), places->begin(), places->end());
    }
  }
  rules.writable = files.writable;
  rules.make_folders = files.make_folders;
  platform::LocalHostIPv4Address();  // found through a socket, which the sandbox refuses
  return platform::PreparedSandbox(rules);
}

std::string EnterRenderSandbox(const platform::PreparedSandbox& sandbox) {
  const std::string error = sandbox.Enter();
  return error.empty() ? error : "the sandbox could not be entered: " + error;
}

std::string SandboxWarning() { return platform::MissingProtections(platform::ProbeSandbox()); }
