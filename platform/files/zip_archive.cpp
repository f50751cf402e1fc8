/*
 * Reads zip entries through minizip, from a file on disk or from an in-memory copy served by I/O
 * callbacks over ZipMemoryFile. Entries are located ignoring case. Plain entries are read through
 * minizip's own decompression. Entries with the encryption flag are read raw, decrypted by
 * TraditionalDecrypter, inflated here with zlib and checked against the stored CRC. ZipArchive
 * holds the function table, the minizip handle, the memory copy that handle reads from, and the
 * password.
 */
#include "platform/files/zip_archive.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/minizip_library.h"

namespace platform {

// The in-memory file that the zip reader's I/O callbacks work on.
struct ZipMemoryFile {
  // The whole archive; the callbacks only read it.
  std::string bytes;
  // Read offset into bytes; MemSeek never moves it past bytes.size().
  uint64_t position = 0;
};

namespace {

constexpr int kCaseInsensitive = 2;

// The opaque pointer is the ZipMemoryFile, and it becomes the stream that every later callback
// receives; the name and mode are ignored.
voidpf MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* mem = static_cast<ZipMemoryFile*>(stream);
  // Example: with 100 bytes at position 90, left is 10, so a request for 16 bytes returns 10.
  const uint64_t left = mem->bytes.size() - std::min<uint64_t>(mem->position, mem->bytes.size());
  const uLong n = static_cast<uLong>(std::min<uint64_t>(size, left));
  std::memcpy(buf, mem->bytes.data() + mem->position, n);
  mem->position += n;
  return n;
}

// Every write fails, reporting zero bytes written.
uLong MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T MemTell(voidpf, voidpf stream) { return static_cast<ZipMemoryFile*>(stream)->position; }

long MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* mem = static_cast<ZipMemoryFile*>(stream);
  uint64_t base = 0;
  // Any other origin, such as ZLIB_FILEFUNC_SEEK_SET, counts from the start.
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = mem->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = mem->bytes.size();
  const uint64_t target = base + offset;
  // A seek past the end fails and leaves the position as it was; seeking exactly to the end is
  // allowed.
  if (target > mem->bytes.size()) return -1;
  mem->position = target;
  return 0;
}

int MemClose(voidpf, voidpf) { return 0; }
// Reading from memory hits no I/O error, so no error is reported.
int MemError(voidpf, voidpf) { return 0; }

// The traditional zip encryption ("ZipCrypto"), which the system's zip reader leaves out.
class TraditionalDecrypter {
 public:
  // The three keys start from fixed values and are stirred by each byte of the password.
  explicit TraditionalDecrypter(const std::string& password) {
    for (char c : password) Update(static_cast<uint8_t>(c));
  }
  // Each byte is XORed with a key-stream byte taken from keys_[2], and the recovered plain byte
  // then updates the keys. Bytes must therefore be decrypted in order, starting at the encryption
  // header.
  uint8_t Decrypt(uint8_t c) {
    const uint32_t t = (keys_[2] | 2) & 0xFFFF;
    const auto plain = static_cast<uint8_t>(c ^ ((t * (t ^ 1)) >> 8));
    Update(plain);
    return plain;
  }

 private:
  static uint32_t Crc(uint32_t crc, uint8_t b) {
    // One step of zlib's table-driven CRC-32 update.
    return static_cast<uint32_t>(get_crc_table()[(crc ^ b) & 0xFF]) ^ (crc >> 8);
  }
  void Update(uint8_t c) {
    keys_[0] = Crc(keys_[0], c);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = Crc(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
  }
  uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// Encrypted entry data begins with this many header bytes, and the last of them is the password
// check.
constexpr size_t kEncryptionHeaderSize = 12;
constexpr uint16_t kFlagEncrypted = 1;
constexpr uint16_t kFlagDataDescriptor = 8;

// Inflates raw deflate data into exactly out.size() bytes.
bool Inflate(const std::string& compressed, std::string& out) {
  z_stream stream{};
  // Negative window bits select raw deflate, with no zlib header or trailer.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // Success needs the output filled exactly; Z_OK or Z_BUF_ERROR with a full buffer still count.
  const bool complete = (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR) &&
                        stream.avail_out == 0;
  inflateEnd(&stream);
  return complete;
}

}  // namespace

ZipArchive::ZipArchive(const MinizipFunctions& unzip, void* handle, std::unique_ptr<ZipMemoryFile> memory,
                       std::string password)
    : unzip_(unzip), handle_(handle), memory_(std::move(memory)), password_(std::move(password)) {}

// The destructor body runs before the members are destroyed, so the memory_ buffer that handle_
// may read from outlives the close.
ZipArchive::~ZipArchive() { unzip_.close(static_cast<unzFile>(handle_)); }

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(UiStringView path, const std::string& password) {
  const MinizipFunctions* unzip = MinizipLibrary().Get();
  if (!unzip) return nullptr;
  const auto native = ResolvePath(path);
  if (!native) return nullptr;
  // Opened and checked here, so that a FIFO is refused instead of blocking the zip reader; the
  // reader then opens that very file through its descriptor, not the name again.
  FileReadStatus status;
  // The descriptor is needed only until minizip has opened its own through /proc/self/fd, so it is
  // closed right after.
  const int fd = OpenRegularFile(*native, status);
  if (fd < 0) return nullptr;
  // For descriptor 7 the name is "/proc/self/fd/7", which opens the same file that the descriptor
  // refers to.
  unzFile handle = unzip->open(("/proc/self/fd/" + std::to_string(fd)).c_str());
  ::close(fd);
  if (!handle) return nullptr;
  // The constructor is private, so make_unique cannot be used here.
  return std::unique_ptr<ZipArchive>(new ZipArchive(*unzip, handle, nullptr, password));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenMemory(std::string_view bytes, const std::string& password) {
  const MinizipFunctions* unzip = MinizipLibrary().Get();
  if (!unzip) return nullptr;
  auto memory = std::make_unique<ZipMemoryFile>();
  // The bytes are copied, so the caller's buffer need not outlive the archive.
  memory->bytes.assign(bytes);
  zlib_filefunc64_def functions{};
  functions.zopen64_file = MemOpen;
  functions.zread_file = MemRead;
  functions.zwrite_file = MemWrite;
  functions.ztell64_file = MemTell;
  functions.zseek64_file = MemSeek;
  functions.zclose_file = MemClose;
  functions.zerror_file = MemError;
  functions.opaque = memory.get();
  // The name only reaches MemOpen, which ignores it.
  unzFile handle = unzip->open_with_functions("membuffer", &functions);
  if (!handle) return nullptr;
  return std::unique_ptr<ZipArchive>(new ZipArchive(*unzip, handle, std::move(memory), password));
}

ZipArchive::EntryStatus ZipArchive::ReadEntry(const std::string& utf8_name, size_t max_size,
                                              std::string& bytes) {
  bytes.clear();
  auto* zip = static_cast<unzFile>(handle_);
  // Locating moves minizip's current-entry cursor, and every call below acts on that entry.
  if (unzip_.locate_file(zip, utf8_name.c_str(), kCaseInsensitive) != UNZ_OK) return EntryStatus::kNotFound;
  unz_file_info64 info{};
  if (unzip_.current_file_info(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return EntryStatus::kUnzipFailed;
  }
  // An empty entry is reported before the size limit is checked, even when max_size is 0.
  if (info.uncompressed_size == 0) return EntryStatus::kEmpty;
  // The declared size is checked before anything is allocated, so an entry that is too large costs
  // nothing to refuse.
  if (info.uncompressed_size > max_size) return EntryStatus::kTooLarge;
  if (info.flag & kFlagEncrypted) {
    return ReadEncryptedEntry(info.flag, info.crc, info.dosDate, info.compression_method,
                              static_cast<size_t>(info.uncompressed_size), max_size, bytes);
  }
  if (unzip_.open_current_file(zip) != UNZ_OK) return EntryStatus::kUnzipFailed;
  bytes.resize(static_cast<size_t>(info.uncompressed_size));
  size_t done = 0;
  while (done < bytes.size()) {
    // Each read is capped at the space left; a short or failed read ends the loop and is caught by
    // the size check below.
    const int n = unzip_.read_current_file(zip, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  unzip_.close_current_file(zip);
  // A partly read entry is never returned; bytes is cleared.
  if (done != bytes.size()) {
    bytes.clear();
    return EntryStatus::kUnzipFailed;
  }
  return EntryStatus::kOk;
}

// The entry's raw bytes are decrypted here and inflated with zlib; a wrong password shows
// in the header's check byte or in the data's checksum.
ZipArchive::EntryStatus ZipArchive::ReadEncryptedEntry(uint16_t flag, uint32_t crc, uint32_t dos_date,
                                                       int method, size_t size, size_t max_size,
                                                       std::string& bytes) {
  auto* zip = static_cast<unzFile>(handle_);
  // Only stored (method 0) and deflated entries are handled, and with no password nothing is
  // decrypted.
  if (password_.empty() || (method != 0 && method != Z_DEFLATED)) return EntryStatus::kUnzipFailed;
  int raw_method = 0, level = 0;
  // The last argument asks for raw mode, so the bytes come back still encrypted and compressed.
  if (unzip_.open_current_file_raw(zip, &raw_method, &level, 1) != UNZ_OK) return EntryStatus::kUnzipFailed;
  // Deflate never grows data by more than a small fraction; anything larger is corrupt.
  const size_t max_raw = max_size + max_size / 64 + 1024 + kEncryptionHeaderSize;
  std::string raw;
  char chunk[16384];
  int n;
  // Reading stops once raw has grown past the limit, so at most one chunk more than max_raw is
  // ever held.
  while ((n = unzip_.read_current_file(zip, chunk, sizeof chunk)) > 0 && raw.size() <= max_raw) {
    raw.append(chunk, static_cast<size_t>(n));
  }
  unzip_.close_current_file(zip);
  // n < 0 is a read error, and a body shorter than the header cannot hold the check byte.
  if (n < 0 || raw.size() > max_raw || raw.size() < kEncryptionHeaderSize) return EntryStatus::kUnzipFailed;

  TraditionalDecrypter decrypter(password_);
  // The header is decrypted along with the data, because the key stream runs through it.
  for (char& c : raw) c = static_cast<char>(decrypter.Decrypt(static_cast<uint8_t>(c)));
  const auto check = static_cast<uint8_t>(raw[kEncryptionHeaderSize - 1]);
  // The data-descriptor flag chooses the check byte: bits 8 to 15 of dos_date with the flag, the
  // top byte of the CRC without it.
  const uint8_t expected = (flag & kFlagDataDescriptor) ? static_cast<uint8_t>(dos_date >> 8)
                                                        : static_cast<uint8_t>(crc >> 24);
  if (check != expected) return EntryStatus::kUnzipFailed;
  raw.erase(0, kEncryptionHeaderSize);

  bytes.resize(size);
  // Stored data is copied when at least size bytes remain, and any bytes past size are ignored;
  // deflated data must inflate to exactly size.
  const bool ok = method == 0 ? raw.size() >= size && (raw.copy(bytes.data(), size), true)
                              : Inflate(raw, bytes);
  // A wrong password can pass the single check byte by chance, so the CRC of the result is the
  // final test.
  const uLong actual_crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  if (!ok || actual_crc != crc) {
    bytes.clear();
    return EntryStatus::kUnzipFailed;
  }
  return EntryStatus::kOk;
}

}  // namespace platform
