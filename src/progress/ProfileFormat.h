#pragma once
// The save file's format: a PlayerProfile as one MS-NRBF stream, laid out exactly as the .NET
// binary formatter lays out the same graph (a [Serializable] PlayerProfile holding two
// List<Level>), so that .NET tools can read what the game writes and the other way round.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "progress/PlayerProfile.h"

namespace gf {

class ProfileFormat {
public:
  // The game's code library as the stream names it; the class names are "PlayerProfile" and
  // "Level" within it.
  static constexpr std::string_view kLibrary = "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  struct ReadResult {
    std::optional<PlayerProfile> profile;  // set on success, lists exactly as stored
    std::string error;                     // on failure: why, with the byte offset if known
  };

  static std::string Write(const PlayerProfile& profile);
  // Accepts any stream that a binary formatter could have written for this graph; a null
  // list reads as an empty one. A stream that is not such a graph is an error, never a crash.
  static ReadResult Read(std::string_view bytes);
};

}  // namespace gf
