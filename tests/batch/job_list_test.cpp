// The batch's work list: names below the output folder, the variant matrix, shards and the
// faults that refuse a batch before any render.

#include "batch/job_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/temp_folder.h"

namespace {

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
  for (const char* bad : {"0/3", "4/3", "1/0", "1", "a/b", "-1/3", "1/3/4", " 1/3", "1/", "/3", "99999999999/3"}) {
    EXPECT_FALSE(ParseShard(bad, index, count)) << bad;
  }
}

class JobListTest : public testing::Test {
 protected:
  JobListTest() {
    for (const char* name : {"b.xml", "a.xml", "forms/login.xml", "forms/readme.txt"}) folder_.Write(name, "<Window/>");
    options_.inputs = {folder_.Path().string()};
    options_.out_folder = "out";
  }

  std::vector<BatchJob> Jobs() const {
    auto built = BuildJobs(options_);
    if (const auto* error = std::get_if<std::string>(&built)) ADD_FAILURE() << *error;
    auto* jobs = std::get_if<std::vector<BatchJob>>(&built);
    return jobs ? *jobs : std::vector<BatchJob>{};
  }

  TempFolder folder_;
  BatchOptions options_;
};

TEST_F(JobListTest, EveryLayoutTimesTheVariantMatrixInAStableOrder) {
  options_.states = {"hover", "push"};
  options_.dpis = {144};
  std::vector<std::string> outputs;
  for (const BatchJob& job : Jobs()) outputs.push_back(job.output);
  EXPECT_EQ(outputs, (std::vector<std::string>{"out/a.hover.144.png", "out/a.push.144.png", "out/b.hover.144.png",
                                               "out/b.push.144.png", "out/forms/login.hover.144.png",
                                               "out/forms/login.push.144.png"}));
  const BatchJob login = Jobs()[4];
  EXPECT_EQ(login.skin_path, (folder_.Path() / "forms").string() + "/") << "the layout's own folder";
  EXPECT_EQ(login.VariantText(), "hover, 144 dpi");
  EXPECT_EQ(login.TreePath(), "out/forms/login.hover.144.tree.json");
}

TEST_F(JobListTest, ShardsAreDisjointAndCoverTheWhole) {
  options_.states = {"normal", "hover", "push", "disable", "select"};
  options_.languages = {"ja", "ko"};
  std::vector<std::string> all;
  for (const BatchJob& job : Jobs()) all.push_back(job.output);
  ASSERT_EQ(all.size(), 30u);
  std::multiset<std::string> covered;
  options_.shard_count = 4;
  for (int k = 1; k <= 4; ++k) {
    options_.shard_index = k;
    const std::vector<BatchJob> part = Jobs();
    EXPECT_GE(part.size(), 7u);
    EXPECT_LE(part.size(), 8u);
    for (const BatchJob& job : part) covered.insert(job.output);
  }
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
  twice.list_files = {lists.Write("list.txt", "x/login.xml\r\n\n  \nx/../x/login.xml\n").string()};
  twice.inputs.clear();
  EXPECT_EQ(refusal(twice), "two renders would write out/x/login.png (from x/login.xml and x/../x/login.xml)");

  BatchOptions no_list = options_;
  no_list.list_files = {(lists.Path() / "missing.txt").string()};
  EXPECT_EQ(refusal(no_list).rfind("cannot read the list file ", 0), 0u) << refusal(no_list);

  BatchOptions empty_folder = options_;
  empty_folder.inputs = {lists.Path().string() + "/nothing"};
  std::filesystem::create_directory(lists.Path() / "nothing");
  EXPECT_EQ(refusal(empty_folder), "no layout to render");
}

}  // namespace
