// The warm batch process forks a child per render: the warm-up must leave no thread behind,
// or a child waits for a thread that only the parent had (Pango's configuration thread did).

#include "render/warm_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace {

TEST(WarmUpRenderer, LeavesOnlyTheCallersThread) {
  WarmUpRenderer();
  const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                     std::filesystem::directory_iterator());
  EXPECT_EQ(threads, 1);
}

}  // namespace
