#pragma once
// Zeroed memory for large pixel buffers. A block of a megabyte or more is mapped on its own in
// 2 MiB pages where the kernel offers them: in some virtual machines the first write to each
// fresh 4 KiB page traps at a cost of about 10 microseconds, which for a 1200 x 800 picture
// came to a third of the whole render.

#include <cstddef>
#include <cstdint>

namespace platform {

class ZeroedBlock {
 public:
  // Throws std::bad_alloc when the memory cannot be had. A size of 0 still yields a block.
  explicit ZeroedBlock(size_t bytes);
  ~ZeroedBlock();
  ZeroedBlock(ZeroedBlock&& other) noexcept;
  ZeroedBlock& operator=(ZeroedBlock&& other) noexcept;
  ZeroedBlock(const ZeroedBlock&) = delete;
  ZeroedBlock& operator=(const ZeroedBlock&) = delete;

  uint8_t* Data() { return data_; }
  const uint8_t* Data() const { return data_; }

 private:
  void Release();
  uint8_t* data_ = nullptr;
  size_t mapped_bytes_ = 0;  // 0 when the block came from the allocator
};

}  // namespace platform
