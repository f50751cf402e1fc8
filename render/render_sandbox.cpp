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

std::vector<std::string> ReadablePlaces(const RenderOptions& options) {
  std::vector<std::string> places = SkinPlaces(options);
  const std::vector<std::string> fonts = platform::FontFilePlaces();
  places.insert(places.end(), fonts.begin(), fonts.end());
  places.insert(places.end(), std::begin(kSystemPlaces), std::end(kSystemPlaces));
  if (const std::string resources = platform::ResourceFolder(); !resources.empty()) places.push_back(resources);
  places.push_back(platform::ExecutableFolder() + "language");
  return places;
}

}  // namespace

std::string EnterRenderSandbox(const RenderOptions& options, const RenderFiles& files) {
  platform::SandboxRules rules;
  if (options.confine) {
    rules.readable = ReadablePlaces(options);
    rules.readable->insert(rules.readable->end(), files.readable.begin(), files.readable.end());
  }
  rules.writable = files.writable;
  rules.make_folders = files.make_folders;
  platform::LocalHostIPv4Address();  // found through a socket, which the sandbox refuses
  const std::string error = platform::EnterSandbox(rules);
  return error.empty() ? error : "the sandbox could not be entered: " + error;
}

std::string SandboxWarning() { return platform::MissingProtections(platform::ProbeSandbox()); }
