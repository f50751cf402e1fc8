// The batch's work list: names below the output folder, the variant matrix, shards and the
// faults that refuse a batch before any render.

#include "batch/job_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/temp_folder.h"

namespace {

// The name is the path below found_in with a .xml extension removed in any letter case. '.' and
// '..' are resolved. A path that climbs out of its folder, or is absolute, keeps only its file
// name, and other extensions stay.
TEST(LayoutName, KeepsPathsBelowTheirFolderAndNothingThatClimbsOut) {
  const struct {
    const char* path;
    const char* found_in;
    const char* name;
  } cases[] = {
      {"skins/forms/login.xml", "skins", "forms/login"},
      {"skins/forms/login.XML", "skins/", "forms/login"},
      {"forms/login.xml", "", "forms/login"},
      {"./forms/../login.xml", "", "login"},
      {"../elsewhere/login.xml", "", "login"},
      {"/abs/forms/login.xml", "", "login"},
      {"notes.txt", "", "notes.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutName(c.path, c.found_in), c.name) << c.path;
}

TEST(ParseShard, TakesOnlyKOfNWithKFromOneToN) {
  int index = 0, count = 0;
  EXPECT_TRUE(ParseShard("2/5", index, count));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(count, 5);
  // Each of these is refused: index 0 or above the count, a zero count, a missing part, letters, a
  // sign, a leading space, a third part, or a number too large to read.
  for (const char* bad : {"0/3", "4/3", "1/0", "1", "a/b", "-1/3", "1/3/4", " 1/3", "1/", "/3", "99999999999/3"}) {
    EXPECT_FALSE(ParseShard(bad, index, count)) << bad;
  }
}

class JobListTest : public testing::Test {
 protected:
  JobListTest() {
    // Three .xml layouts and one .txt file are written; only the .xml files become jobs, as the
    // expected outputs show.
    for (const char* name : {"b.xml", "a.xml", "forms/login.xml", "forms/readme.txt"}) folder_.Write(name, "<Window/>");
    options_.inputs = {folder_.Path().string()};
    options_.out_folder = "out";
  }

  std::vector<BatchJob> Jobs() const {
    auto built = BuildJobs(options_);
    // A refusal is reported as a test failure, and the caller gets an empty job list.
    if (const auto* error = std::get_if<std::string>(&built)) ADD_FAILURE() << *error;
    auto* list = std::get_if<JobList>(&built);
    return list ? list->jobs : std::vector<BatchJob>{};
  }

  TempFolder folder_;
  BatchOptions options_;
};

TEST_F(JobListTest, EveryLayoutTimesTheVariantMatrixInAStableOrder) {
  options_.states = {"hover", "push"};
  options_.dpis = {144};
  std::vector<std::string> outputs;
  // Jobs are ordered by layout name and then by state in the order given, and each output is
  // out/<name>.<state>.<dpi>.png.
  for (const BatchJob& job : Jobs()) outputs.push_back(job.output);
  EXPECT_EQ(outputs, (std::vector<std::string>{"out/a.hover.144.png", "out/a.push.144.png", "out/b.hover.144.png",
                                               "out/b.push.144.png", "out/forms/login.hover.144.png",
                                               "out/forms/login.push.144.png"}));
  const BatchJob login = Jobs()[4];
  // With no skin_path option set, a scanned layout's skin is its own folder with a trailing '/'.
  EXPECT_EQ(login.skin_path, (folder_.Path() / "forms").string() + "/") << "the layout's own folder";
  EXPECT_EQ(login.VariantText(), "hover, 144 dpi");
  EXPECT_EQ(login.TreePath(), "out/forms/login.hover.144.tree.json");
}

TEST_F(JobListTest, AListFileLineMayNameTheLayoutsOwnSkin) {
  const TempFolder lists;
  options_.inputs.clear();
  options_.skin_path = "shared/";
  // A list line is a layout path, optionally followed by a tab and a skin folder. CRLF endings are
  // accepted, and a line without a skin takes the options' skin_path.
  options_.list_files = {lists.Write("list.txt", "forms/login.xml\tskins/login\r\nabout.xml\n").string()};
  std::vector<std::pair<std::string, std::string>> skins;
  for (const BatchJob& job : Jobs()) skins.emplace_back(job.name, job.skin_path);
  // The jobs come out sorted by name, not in the order of the list.
  EXPECT_EQ(skins, (std::vector<std::pair<std::string, std::string>>{{"about", "shared/"}, {"forms/login", "skins/login"}}));
}

TEST_F(JobListTest, ShardsAreDisjointAndCoverTheWhole) {
  options_.states = {"normal", "hover", "push", "disable", "select"};
  options_.languages = {"ja", "ko"};
  std::vector<std::string> all;
  for (const BatchJob& job : Jobs()) all.push_back(job.output);
  // 5 states × 2 languages × 3 layouts gives 30 jobs.
  ASSERT_EQ(all.size(), 30u);
  std::multiset<std::string> covered;
  options_.shard_count = 4;
  for (int k = 1; k <= 4; ++k) {
    options_.shard_index = k;
    const std::vector<BatchJob> part = Jobs();
    // Splitting 30 jobs four ways gives shards of 7 or 8.
    EXPECT_GE(part.size(), 7u);
    EXPECT_LE(part.size(), 8u);
    for (const BatchJob& job : part) covered.insert(job.output);
  }
  // The multiset counts a job once for each shard that holds it, so equality shows that every job
  // is in exactly one shard.
  EXPECT_EQ(covered, std::multiset<std::string>(all.begin(), all.end()));
}

TEST_F(JobListTest, RefusesBeforeAnyRender) {
  const TempFolder lists;
  const auto refusal = [](const BatchOptions& options) {
    auto built = BuildJobs(options);
    const auto* error = std::get_if<std::string>(&built);
    return error ? *error : std::string();
  };
  BatchOptions twice = options_;
  // Blank and whitespace-only lines are skipped. The two remaining spellings resolve to the same
  // name, and so to the same output.
  twice.list_files = {lists.Write("list.txt", "x/login.xml\r\n\n  \nx/../x/login.xml\n").string()};
  twice.inputs.clear();
  EXPECT_EQ(refusal(twice), "two renders would write out/x/login.png (from x/login.xml and x/../x/login.xml)");

  BatchOptions no_list = options_;
  no_list.list_files = {(lists.Path() / "missing.txt").string()};
  // Only the start of the message is compared.
  EXPECT_EQ(refusal(no_list).rfind("cannot read the list file ", 0), 0u) << refusal(no_list);

  BatchOptions empty_folder = options_;
  empty_folder.inputs = {lists.Path().string() + "/nothing"};
  std::filesystem::create_directory(lists.Path() / "nothing");
  // A folder that exists but holds no layout refuses the whole batch.
  EXPECT_EQ(refusal(empty_folder), "no layout to render");

  // A layout whose picture is another's side file: a.diff.png is a.xml's diff picture.
  BatchOptions side_file = options_;
  // Written into the fixture folder, so every later scan of it also sees this layout.
  folder_.Write("a.diff.xml", "<Window/>");
  side_file.golden_folder = (lists.Path() / "golden").string();
  EXPECT_EQ(refusal(side_file).rfind("two renders would write out/a.diff.png (from ", 0), 0u) << refusal(side_file);
  side_file.golden_folder.reset();
  EXPECT_EQ(refusal(side_file), "") << "without goldens there is no diff picture to clash with";
}

// The golden folder written over by the pictures compared with it, whatever the spelling.
TEST_F(JobListTest, RefusesAnOutputFolderThatIsOrHoldsTheGoldens) {
  const TempFolder work;
  std::filesystem::create_directories(work.Path() / "g" / "sub");
  // The symlink gives g a second spelling that only resolving links can match.
  std::filesystem::create_directory_symlink(work.Path() / "g", work.Path() / "link");
  const std::string g = (work.Path() / "g").string();
  // These cases are refused: the same folder under any spelling (a trailing '.', 'sub/..', the
  // link), an output below the goldens, and goldens below the output, even when reached through
  // the link and a folder not yet made. gx only shares a prefix with g and is accepted.
  const struct {
    std::string out, golden;
    bool refused;
  } cases[] = {
      {g, g, true},
      {g + "/.", g, true},
      {g + "/sub/..", g + "/", true},
      {(work.Path() / "link").string(), g, true},
      {g + "/sub", g, true},
      {g, (work.Path() / "link" / "sub" / "new").string(), true},
      {(work.Path() / "gx").string(), g, false},
      {(work.Path() / "out").string(), g, false},
  };
  for (const auto& c : cases) {
    BatchOptions options = options_;
    options.out_folder = c.out;
    options.golden_folder = c.golden;
    auto built = BuildJobs(options);
    const auto* error = std::get_if<std::string>(&built);
    // Only the prefix of the refusal is compared.
    EXPECT_EQ(error && error->starts_with("--out and --golden must be separate folders"), c.refused)
        << c.out << " " << c.golden << ": " << (error ? *error : "accepted");
  }
}

// A folder scan takes windows only: not the batch's own folders, another tool's XML, or a
// part that a window of the scan pulls in.
TEST_F(JobListTest, AFolderScanTakesWindowsOnly) {
  // Neither a Contain root nor broken XML is skipped: both are listed as jobs below.
  folder_.Write("contained.xml", "<Contain><Label/></Contain>");
  folder_.Write("font.xml", "<Font name=\"x\"/>");
  folder_.Write("broken.xml", "<Window><A></B></Window>");
  // The ChildLayout path uses a backslash and other letter case, yet it still marks
  // parts/details.xml as a pulled-in part. The Include's source names no file of the scan.
  folder_.Write("forms/login.xml", "<Window><ChildLayout xmlfile=\"Parts\\Details.xml\"/><Include source=\"&lt;Window/&gt;\"/></Window>");
  folder_.Write("parts/details.xml", "<Window><Label/></Window>");
  folder_.Write("out/junit.xml", "<testsuites/>");
  folder_.Write("out/old.xml", "<Window/>");
  folder_.Write("golden/g.xml", "<Window/>");
  options_.out_folder = (folder_.Path() / "out").string();
  // The trailing '/.' checks that the golden folder is recognised whatever its spelling.
  options_.golden_folder = (folder_.Path() / "golden/.").string();
  options_.skin_path = folder_.Path().string();
  auto built = BuildJobs(options_);
  ASSERT_TRUE(std::holds_alternative<JobList>(built)) << std::get<std::string>(built);
  const JobList& list = std::get<JobList>(built);
  std::vector<std::string> names;
  for (const BatchJob& job : list.jobs) names.push_back(job.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "broken", "contained", "forms/login"}));
  std::vector<std::string> skipped = list.skipped;
  // Each skipped line starts with the scanned folder and a separator. Both are cut off, so the
  // check does not depend on the temporary path.
  for (std::string& line : skipped) line = line.substr(folder_.Path().string().size() + 1);
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(skipped, (std::vector<std::string>{"font.xml: its root element is Font, not Window",
                                               "golden: the batch's output or golden folder",
                                               "out: the batch's output or golden folder",
                                               "parts/details.xml: a part that another layout pulls in"}));

  // Named directly, a file is rendered as asked.
  options_.inputs = {(folder_.Path() / "font.xml").string()};
  auto direct = BuildJobs(options_);
  ASSERT_TRUE(std::holds_alternative<JobList>(direct));
  // One job: the scan's root-element filter does not apply, and with no variants set, one layout
  // gives one output.
  EXPECT_EQ(std::get<JobList>(direct).jobs.size(), 1u);
}

}  // namespace
