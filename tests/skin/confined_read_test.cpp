// A confined skin reads only files inside its folder, however a name tries to leave it.

#include <fcntl.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/files/confined_folder.h"
#include "platform/system/ui_string.h"
#include "platform/system/warning_sink.h"
#include "skin/skin_location.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class ConfinedRead : public testing::Test {
 protected:
  void SetUp() override {
    root_.Write("outside/secret.xml", "secret");
    root_.Write("skin/Parts/inner.xml", "inner");
    fs::create_directory_symlink(root_.Path() / "outside", root_.Path() / "skin" / "out");
    fs::create_symlink(root_.Path() / "outside" / "secret.xml", root_.Path() / "skin" / "secret-link.xml");
    fs::create_symlink(root_.Path() / "skin" / "Parts" / "inner.xml", root_.Path() / "skin" / "inner-link.xml");
    SkinLocation::Instance().SetFolder(platform::Utf8ToUi((root_.Path() / "skin").string()));
  }
  void TearDown() override { SkinLocation::Instance().Reset(); }

  SkinReadStatus Read(const std::string& name, std::string& bytes) {
    return SkinLocation::Instance().Read(platform::Utf8ToUi(name), 1024, bytes);
  }

  TempFolder root_;
};

// Each confined case runs twice: resolved by the kernel (openat2), and component by component
// as where the kernel has no openat2.
class ConfinedReadBy : public ConfinedRead, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ConfinedRead::SetUp();
    platform::ConfinedFolder::UseOpenat2ForTesting(GetParam());
    SkinLocation::Instance().SetConfined(true);
  }
  void TearDown() override {
    platform::ConfinedFolder::UseOpenat2ForTesting(true);
    ConfinedRead::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Resolution, ConfinedReadBy, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Openat2" : "ByComponent"; });

// The warnings of one read.
std::vector<std::string> WarningsOf(const std::function<void()>& read) {
  platform::WarningSink::Reset();
  platform::WarningSink::SwitchOn();
  read();
  std::vector<std::string> lines = platform::WarningSink::Lines();
  platform::WarningSink::Reset();
  return lines;
}

TEST_P(ConfinedReadBy, TakesOnlyWhatResolvesInsideTheFolder) {
  const std::string absolute_secret = (root_.Path() / "outside" / "secret.xml").string();
  const std::vector<std::string> outside = {"../outside/secret.xml", "..\\outside\\secret.xml",
                                            "Parts/../../outside/secret.xml", "out/secret.xml",
                                            "OUT\\Secret.XML", "secret-link.xml",
                                            "../skin/../outside/secret.xml", "../../" + absolute_secret,
                                            absolute_secret,
                                            // Climbing out is refused even where the name comes back in.
                                            "../skin/Parts/inner.xml"};
  for (const std::string& name : outside) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kOpenFailed) << name;
    EXPECT_EQ(bytes, "") << name;
  }
  fs::create_symlink("../Parts/inner.xml", root_.Path() / "skin" / "Parts" / "Back");
  fs::create_directory_symlink("Parts", root_.Path() / "skin" / "parts-link");
  for (const char* name : {"Parts/inner.xml", "parts\\INNER.xml", "inner-link.xml", "Parts/../Parts/inner.xml",
                           "PARTS/back", "Parts-Link/Inner.xml"}) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kOk) << name;
    EXPECT_EQ(bytes, "inner") << name;
  }
}

TEST_F(ConfinedRead, TellsARefusedFileAsAWarning) {
  platform::WarningSink::Reset();
  platform::WarningSink::SwitchOn();
  SkinLocation::Instance().SetConfined(true);
  std::string bytes;
  Read("../outside/secret.xml", bytes);
  const std::vector<std::string> lines = platform::WarningSink::Lines();
  platform::WarningSink::Reset();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "file \"../outside/secret.xml\" lies outside the skin folder; not read");
}

// Whether something exists where an escaping name leads must not show: the same warning and
// status either way, and nothing outside listed (a case-changed name outside stays outside).
TEST_P(ConfinedReadBy, AnEscapingNameTellsNothingOfWhatIsOutside) {
  fs::create_symlink(root_.Path() / "outside" / "missing.xml", root_.Path() / "skin" / "dangling-link.xml");
  fs::create_symlink("../../outside", root_.Path() / "skin" / "Parts" / "up");
  for (const auto& [there, absent] : std::vector<std::pair<std::string, std::string>>{
           {"out/secret.xml", "out/missing.xml"},
           {"secret-link.xml", "dangling-link.xml"},
           {"Parts/up/secret.xml", "Parts/up/missing.xml"},
           {"OUT/SECRET.XML", "out/nothing/deeper.xml"}}) {
    for (const std::string& name : {there, absent}) {
      std::string bytes;
      SkinReadStatus status{};
      const auto lines = WarningsOf([&] { status = Read(name, bytes); });
      EXPECT_EQ(status, SkinReadStatus::kOpenFailed) << name;
      EXPECT_EQ(lines, std::vector<std::string>{"file \"" + name + "\" lies outside the skin folder; not read"}) << name;
    }
  }
}

// A folder and a link to a folder outside swap places over and over while the skin is read: a
// check of the path followed by a read by name would read outside now and then.
TEST_P(ConfinedReadBy, AFolderSwappedForALinkNeverLeadsOutside) {
  root_.Write("outside/x.xml", "secret");
  root_.Write("skin/d/x.xml", "inside");
  const fs::path skin = root_.Path() / "skin";
  fs::create_directory_symlink(root_.Path() / "outside", skin / "e");
  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) ::renameat2(AT_FDCWD, (skin / "d").c_str(), AT_FDCWD, (skin / "e").c_str(), RENAME_EXCHANGE);
  });
  int inside = 0;
  int outside = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string bytes;
    platform::WarningSink::Quiet quiet;
    Read("d/x.xml", bytes);
    inside += bytes == "inside";
    outside += bytes == "secret";
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 0);  // the race was run, not lost to a swap that never let a read through
}

// A FIFO would block an open for ever, a device or socket is no file to read: each is refused
// at once with a warning, whether reads are confined or not.
TEST_P(ConfinedReadBy, OnlyRegularFilesAreRead) {
  const fs::path skin = root_.Path() / "skin";
  ASSERT_EQ(::mkfifo((skin / "pipe.png").c_str(), 0600), 0);
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (skin / "socket.png").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("/dev/zero", skin / "zero.png");
  for (const bool confined : {true, false}) {
    SkinLocation::Instance().SetConfined(confined);
    for (const std::string name : {"pipe.png", "Socket.png"}) {
      std::string bytes;
      SkinReadStatus status{};
      const auto lines = WarningsOf([&] { status = Read(name, bytes); });
      EXPECT_EQ(status, SkinReadStatus::kNotAFile) << name << (confined ? " confined" : "");
      EXPECT_EQ(lines, std::vector<std::string>{"file \"" + name + "\" is not a file (a FIFO, device or socket); not read"})
          << name;
    }
  }
  // A device is outside a confined skin; unconfined, the link reaches it and it is refused.
  std::string bytes;
  EXPECT_EQ(Read("zero.png", bytes), SkinReadStatus::kNotAFile);
  ::close(listening);
}

TEST_F(ConfinedRead, UnconfinedReadsFollowTheNameAsBefore) {
  std::string bytes;
  EXPECT_EQ(Read("../outside/secret.xml", bytes), SkinReadStatus::kOk);
  EXPECT_EQ(bytes, "secret");
}

TEST_F(ConfinedRead, ZipEntriesThatClimbOutAreNotTaken) {
  WriteZip(root_.Path() / "skin" / "skin.zip",
           {{"../escape.xml", "escaped"}, {"parts/inner.xml", "zipped"}, {"/abs.xml", "absolute"}});
  SkinLocation::Instance().SetZip(u"skin.zip", true, u"");
  SkinLocation::Instance().SetConfined(true);
  for (const char* name : {"../escape.xml", "..\\escape.xml", "/abs.xml"}) {
    std::string bytes;
    EXPECT_EQ(Read(name, bytes), SkinReadStatus::kZipEntryNotFound) << name;
  }
  std::string bytes;
  EXPECT_EQ(Read("Parts\\Inner.xml", bytes), SkinReadStatus::kOk);
  EXPECT_EQ(bytes, "zipped");
}

}  // namespace
