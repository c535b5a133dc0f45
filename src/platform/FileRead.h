#pragma once
// Bounded reading of outside files: level files, the simulator's input, the data folder's
// small text files, the profile. Only regular files are read (a link is followed to what it
// names), never more than a limit that fits what the file holds, and nothing blocks: a FIFO, a
// device, a socket or a folder is refused at once, as is a file above the limit, each with a
// short reason for a one-line message.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace gf {

// Limits of what the game reads. Each is far above what a real file of its kind holds.
inline constexpr std::size_t kLevelFileLimit = std::size_t(4) << 20;  // a level: a few KiB
inline constexpr std::size_t kInputFileLimit = std::size_t(1) << 20;  // timed drags: 20 bytes each
inline constexpr std::size_t kSmallTextLimit = std::size_t(16) << 10;  // links.txt, settings.txt

struct FileRead {
  std::optional<std::string> bytes;  // the whole file, when it could be read
  bool missing = false;              // there is no such file
  std::string error;                 // why not, e.g. "is a folder, not a file"; empty when read
  bool ok() const { return bytes.has_value(); }
};

// Reads the whole of the regular file `path`, refusing it when it holds more than `limit` bytes.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit);

// "4 MiB", "16 KiB", "300 bytes": a limit for messages.
std::string byteSizeText(std::size_t bytes);

}  // namespace gf
