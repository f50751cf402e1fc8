// A library opened at its first use gives its whole table of entry points or none at all, and
// the test seam points it at another file.

#include "platform/files/lazy_library.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <thread>
#include <vector>

namespace {

constexpr char kAbsentFile[] = "liblayout-render-test-absent.so.0";

struct ZlibFunctions {
  decltype(&crc32) crc;
  decltype(&adler32) adler;
};

bool ResolveZlib(const platform::LibraryExports& exports, ZlibFunctions& f) {
  return exports.Find("crc32", f.crc) && exports.Find("adler32", f.adler);
}

// The same table with one name that no library exports.
bool ResolveWithAbsentEntry(const platform::LibraryExports& exports, ZlibFunctions& f) {
  return exports.Find("crc32", f.crc) && exports.Find("layout_render_absent_entry_point", f.adler);
}

int opens = 0;
void CountOpen() { ++opens; }

uLong CrcOf(decltype(&crc32) crc) {
  constexpr char kText[] = "layout";
  return crc(0, reinterpret_cast<const Bytef*>(kText), sizeof kText - 1);
}

TEST(LazyLibrary, OpensOnceAtFirstUseFromAnyThread) {
  opens = 0;
  platform::LazyLibrary<ZlibFunctions> library("libz.so.1", ResolveZlib, CountOpen);
  EXPECT_EQ(opens, 0) << "nothing is opened before the first use";
  std::array<const ZlibFunctions*, 4> seen{};
  std::vector<std::thread> threads;
  for (auto& table : seen) threads.emplace_back([&library, &table] { table = library.Get(); });
  for (auto& thread : threads) thread.join();
  ASSERT_NE(seen[0], nullptr);
  for (const ZlibFunctions* table : seen) EXPECT_EQ(table, seen[0]);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(CrcOf(seen[0]->crc), CrcOf(crc32)) << "the entry point is zlib's own crc32";
}

TEST(LazyLibrary, MissingFileOrEntryPointGivesNoneAndIsNotTriedAgain) {
  opens = 0;
  platform::LazyLibrary<ZlibFunctions> absent_file(kAbsentFile, ResolveZlib, CountOpen);
  EXPECT_EQ(absent_file.Get(), nullptr);
  EXPECT_EQ(absent_file.Get(), nullptr);
  EXPECT_EQ(opens, 1);
  platform::LazyLibrary<ZlibFunctions> absent_entry("libz.so.1", ResolveWithAbsentEntry);
  EXPECT_EQ(absent_entry.Get(), nullptr);
}

TEST(LazyLibrary, TestSeamOpensAnotherFileThenTheLibrarysOwnAgain) {
  platform::LazyLibrary<ZlibFunctions> library(kAbsentFile, ResolveZlib);
  EXPECT_EQ(library.Get(), nullptr);
  library.SetFileForTesting("libz.so.1");
  const ZlibFunctions* zlib = library.Get();
  ASSERT_NE(zlib, nullptr);
  library.SetFileForTesting("");
  EXPECT_EQ(library.Get(), nullptr);
  // A table handed out earlier stays readable: holders keep it.
  EXPECT_EQ(CrcOf(zlib->crc), CrcOf(crc32));
}

}  // namespace
