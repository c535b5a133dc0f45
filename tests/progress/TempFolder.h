/*
 * Gives a test its own empty directory, wraps it in a DataFolder and deletes it with everything
 * inside when the object goes.
 */
#pragma once
// A fresh data folder under the system's temporary directory, removed afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFolder.h"

namespace gf::test {

class TempFolder {
public:
  TempFolder() : path_(make()), folder_(path_) {}
  ~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const DataFolder& folder() const { return folder_; }
  const std::filesystem::path& path() const { return path_; }
  // Names of the files in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

private:
  static std::filesystem::path make() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gemfall-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the directory.
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }
  // Must stay declared before folder_, which is built from it.
  std::filesystem::path path_;
  DataFolder folder_;
};

}  // namespace gf::test
