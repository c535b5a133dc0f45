// Fuzz target for the save-file reader: any input must be refused or read without a crash,
// a leak, a hang or a large allocation, and whatever is read must survive a save and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/ProfileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto r = gf::ProfileFormat::Read(bytes);
  if (r.profile) {
    r.profile->UpdateNewLevel();
    auto again = gf::ProfileFormat::Read(gf::ProfileFormat::Write(*r.profile));
    if (!again.profile || !(*again.profile == *r.profile)) std::abort();
  }
  return 0;
}
