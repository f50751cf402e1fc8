#include "platform/system/zeroed_block.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kMappedFrom = size_t{1} << 20;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// A mapping of whole 2 MiB pages on a 2 MiB boundary: a partial page at either end would be
// backed by small pages. The excess of the over-sized first mapping is unmapped again.
uint8_t* MapLargePages(size_t bytes) {
  const size_t span = bytes + kLargePage;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = RoundUp(start, kLargePage);
  if (aligned > start) munmap(raw, aligned - start);
  const size_t tail = start + span - (aligned + bytes);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  auto* block = reinterpret_cast<uint8_t*>(aligned);
  madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without it the block is still zeroed memory
  return block;
}

}  // namespace

ZeroedBlock::ZeroedBlock(size_t bytes) {
  if (bytes >= kMappedFrom && bytes <= SIZE_MAX - 2 * kLargePage) {
    mapped_bytes_ = RoundUp(bytes, kLargePage);
    data_ = MapLargePages(mapped_bytes_);
    return;
  }
  data_ = static_cast<uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1));
  if (!data_) throw std::bad_alloc();
}

ZeroedBlock::~ZeroedBlock() { Release(); }

ZeroedBlock::ZeroedBlock(ZeroedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), mapped_bytes_(std::exchange(other.mapped_bytes_, 0)) {}

ZeroedBlock& ZeroedBlock::operator=(ZeroedBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    mapped_bytes_ = std::exchange(other.mapped_bytes_, 0);
  }
  return *this;
}

void ZeroedBlock::Release() {
  if (!data_) return;
  if (mapped_bytes_ > 0) {
    munmap(data_, mapped_bytes_);
  } else {
    std::free(data_);
  }
  data_ = nullptr;
}

}  // namespace platform
