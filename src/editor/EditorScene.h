#pragma once
// The level editor as a scene of the game: "Editor" draws the level being edited with the
// game's own pictures, its palette, settings, the loader's verdict and the rating; "Editor
// play" plays the editor's level in the real level scene, and the back key returns to the
// editor. The model lives in the session, outside the scenes, so that nothing is lost between
// them. docs/editor.md is the designers' guide.
#include <memory>
#include <optional>
#include <string>

#include "editor/EditorModel.h"
#include "editor/Rating.h"
#include "progress/PlayerProfile.h"

namespace gf {
class DataFolder;
class Engine;
}  // namespace gf

namespace gf::editor {

inline constexpr const char* kEditorScene = "Editor";
inline constexpr const char* kEditorPlayScene = "Editor play";

enum class SettingsTab { Goals, Collect, Limits, Kinds, Board };

struct EditorSession {
  std::optional<EditorModel> model;
  Rater rater;
  RatingOptions ratingOptions;
  bool rate = true;  // rate on every change (off in tests that need no threads)
  Tool tool{Tool::Kind::Panel, "LockedPanel", 1, 0};
  SettingsTab tab = SettingsTab::Goals;
  double wantedWinRate = 0.5;
  std::string status;  // the last save, play or fit, in a few words
  std::string backScene = "MainMenu";  // where the editor's back key goes
  // While a level from the editor plays: the level, and what playing must not touch.
  std::shared_ptr<const LevelData> playing;
  PlayerProfile keptProfile;
  DataFolder* keptData = nullptr;

  // The scene setup the level file names (its level section, else its place).
  LevelSceneSetup sceneSetup() const;
};

// Opens `path` for editing in a new session (a new level when the file does not exist);
// none, with the reason, when it cannot be read.
std::shared_ptr<EditorSession> openSession(const std::string& path, std::string* error);

// Registers "Editor" and "Editor play" for the session.
void registerEditorScenes(Engine& engine, std::shared_ptr<EditorSession> session);
void buildEditorScene(Engine& engine, EditorSession& session);

// A survivor object that opens the editor from the main menu with the debug key (F1 or `).
void addEditorKey(Engine& engine);

}  // namespace gf::editor
