// Zeroed pixel blocks and the render's heap, which are put on 2 MiB pages where the kernel
// offers them. What the kernel then does is its own choice; what is checked is that the
// memory is right and that the advice reached the kernel (the "hg" flag of the mapping).

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/system/process_heap.h"
#include "platform/system/zeroed_block.h"

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

bool AllZero(const uint8_t* data, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    if (data[i] != 0) return false;
  }
  return true;
}

// The kernel's flags for the mapping that holds `address`, from /proc/self/smaps ("" if none).
std::string MappingFlags(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto where = reinterpret_cast<uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t low = 0, high = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> low >> dash >> high && dash == '-') {
      inside = low <= where && where < high;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

// Kernels without transparent large pages, or with them switched off, may drop the advice.
bool LargePagesOffered() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string value;
  return std::getline(setting, value) && value.find("[never]") == std::string::npos;
}

bool AdvisedForLargePages(const void* address) { return MappingFlags(address).find(" hg") != std::string::npos; }

TEST(ZeroedBlock, EverySizeComesZeroedAndWritable) {
  for (const size_t bytes : {size_t{0}, size_t{1}, size_t{4095}, size_t{1} << 20, size_t{1200} * 800 * 4}) {
    SCOPED_TRACE(bytes);
    platform::ZeroedBlock block(bytes);
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_TRUE(AllZero(block.Data(), bytes));
    if (bytes > 0) block.Data()[bytes - 1] = 0xAB;
  }
}

TEST(ZeroedBlock, LargeBlocksAreWholeLargePagesAdvised) {
  platform::ZeroedBlock block(size_t{1200} * 800 * 4);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.Data()) % kLargePage, 0u);
  if (!LargePagesOffered()) GTEST_SKIP() << "this kernel offers no large pages";
  EXPECT_TRUE(AdvisedForLargePages(block.Data()));
  platform::ZeroedBlock small(4096);
  EXPECT_FALSE(AdvisedForLargePages(small.Data()));
}

TEST(ZeroedBlock, MovesHandOverTheMemory) {
  platform::ZeroedBlock first(size_t{3} << 20);
  first.Data()[0] = 7;
  uint8_t* const memory = first.Data();
  platform::ZeroedBlock second(std::move(first));
  EXPECT_EQ(first.Data(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is what is checked
  EXPECT_EQ(second.Data(), memory);
  platform::ZeroedBlock third(16);
  third = std::move(second);
  EXPECT_EQ(third.Data(), memory);
  EXPECT_EQ(third.Data()[0], 7);
}

TEST(Bitmap, CopiesOfLargeBitmapsHoldTheirOwnPixels) {
  platform::Bitmap bitmap(1200, 800);
  bitmap.Pixels()[4] = 0x11;
  platform::Bitmap copy(bitmap);
  copy.Pixels()[4] = 0x22;
  EXPECT_EQ(bitmap.Pixels()[4], 0x11);
  EXPECT_EQ(copy.Pixels()[4], 0x22);
  EXPECT_EQ(copy.PixelAt(1199, 799), 0u);
}

// In a child process, as the render does first thing: afterwards the allocator still works
// for every size, and what it hands out from the heap lies in the advised range. Not run in
// the address-sanitizer build, whose allocator keeps a heap of its own.
[[maybe_unused]] int HeapChild() {
  platform::PlaceHeapInLargePages();
  void* blocks[64];
  for (int i = 0; i < 64; ++i) {
    const size_t bytes = size_t{1} << (6 + i % 16);  // 64 B to 2 MiB
    blocks[i] = std::malloc(bytes);
    if (!blocks[i]) return 1;
    std::memset(blocks[i], i, bytes);
  }
  for (int i = 0; i < 64; ++i) {
    if (static_cast<const uint8_t*>(blocks[i])[0] != i) return 2;
  }
  void* later = std::malloc(200 << 10);  // from the heap's top, which now lies in the advised range
  const bool advised = !LargePagesOffered() || AdvisedForLargePages(later);
  for (void* block : blocks) std::free(block);
  std::free(later);
  return advised ? 0 : 3;
}

TEST(ProcessHeap, AllocatorKeepsWorkingAndTheHeapIsAdvised) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator does not use the heap";
#else
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(HeapChild());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
