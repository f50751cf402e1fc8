// Paths from layouts that do not exist as written are found ignoring case, name by name:
// ASCII names, names whose folded form differs in length or script, and nested folders; and
// the folder listings a warm parent keeps for those lookups.

#include "platform/files/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include <fstream>

#include "platform/files/folder_listing.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ResolvePath, FindsEntriesIgnoringCase) {
  const TempFolder folder;
  const std::string root = folder.Path().string() + "/";
  std::filesystem::create_directory(folder.Path() / "Sub");
  for (const char* name : {"Image.PNG", "\xC3\x9Cn\xC3\xAF" "code.txt", "kelvin.xml", "Sub/Deep.Xml"}) {
    std::ofstream(folder.Path() / name) << "x";
  }
  struct Case {
    const char* asked;
    const char* found;  // nullptr: none
  };
  const Case cases[] = {
      {"image.png", "Image.PNG"},
      {"IMAGE.png", "Image.PNG"},
      {"imag.png", nullptr},
      {"image.pngx", nullptr},
      {"\xC3\xBCN\xC3\x8F" "CODE.TXT", "\xC3\x9Cn\xC3\xAF" "code.txt"},  // ü N Ï: non-ASCII folded both sides
      {"\xE2\x84\xAA" "elvin.XML", "kelvin.xml"},                        // the Kelvin sign folds to an ASCII k
      {"sub\\DEEP.xml", "Sub/Deep.Xml"},
      {"sub/missing.xml", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const std::optional<std::string> path = platform::ResolvePath(platform::Utf8ToUi(root + c.asked));
    if (c.found) {
      ASSERT_TRUE(path);
      EXPECT_EQ(*path, root + c.found);
    } else {
      EXPECT_FALSE(path);
    }
  }
}

}  // namespace

namespace {

void SetModifiedSecondsAgo(const std::filesystem::path& folder, int seconds) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

// A kept listing answers lookups while the folder is as it was listed; a folder that changed
// since, or too recently to be listed safely, is read again.
TEST(FolderListing, AnswersOnlyWhileTheFolderIsUnchanged) {
  const TempFolder folder;
  const std::string path = folder.Path().string();
  folder.Write("Alpha.txt", "a");
  platform::RememberFolderListing(path);
  EXPECT_FALSE(platform::FindInFolderListing(path, "alpha.txt")) << "changed just now: not listed";

  SetModifiedSecondsAgo(folder.Path(), 10);
  platform::RememberFolderListing(path + "/");
  const auto alpha = platform::FindInFolderListing(path, "alpha.txt");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(*alpha, std::optional<std::string>("Alpha.txt"));
  const auto beta = platform::FindInFolderListing(path, "beta.txt");
  ASSERT_TRUE(beta) << "known to be absent";
  EXPECT_FALSE(*beta);

  folder.Write("Beta.TXT", "b");
  EXPECT_FALSE(platform::FindInFolderListing(path, "beta.txt")) << "the folder changed since its listing";
  EXPECT_EQ(platform::ResolvePath(platform::Utf8ToUi(path + "/beta.txt")), path + "/Beta.TXT");
}

}  // namespace
