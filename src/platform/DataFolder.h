#pragma once
// The app's private data folder. Paths given to it are names inside the folder; a name that
// tries to leave the folder is refused.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileRead.h"

namespace gf {

class DataFolder {
public:
  explicit DataFolder(std::filesystem::path root);
  // $GEMFALL_DATA, else $XDG_DATA_HOME/gemfall, else ~/.local/share/gemfall.
  static std::filesystem::path defaultRoot();

  const std::filesystem::path& root() const { return root_; }
  std::string persistentDataPath() const { return root_.string(); }
  bool exists(std::string_view name) const;
  // The whole file when it is a regular file of at most `limit` bytes, or nothing; a file
  // that is there but refused (a FIFO, a device, too large) is logged with the reason.
  std::optional<std::string> read(std::string_view name, std::size_t limit = kSmallTextLimit) const;
  // The same with the reason given back (a name outside the folder reads as missing).
  FileRead readFile(std::string_view name, std::size_t limit) const;
  // Writes to a temporary file in the same folder, flushes it to disk, then renames it over
  // the old one, so that a crash leaves either the old file or the new one. On failure `why`
  // gets the reason in a few words a player understands ("the disk is full").
  bool writeAtomically(std::string_view name, std::string_view bytes, std::string* why = nullptr) const;
  // A write's error number in those few words.
  static std::string writeFailure(int err);
  bool remove(std::string_view name) const;
  bool rename(std::string_view from, std::string_view to) const;
  std::filesystem::path pathOf(std::string_view name) const;  // empty when refused
  // Called after each change that took place (a write, a removal, a rename). Where the files
  // live in memory until they are persisted (a browser's storage), this persists them.
  void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

private:
  void changed() const {
    if (onChange_) onChange_();
  }
  std::filesystem::path root_;
  std::function<void()> onChange_;
};

}  // namespace gf
