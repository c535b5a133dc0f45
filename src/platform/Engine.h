#pragma once
// The engine the game's scripts run in: the loaded scene and its objects, the frame loop,
// scene loading, and the services (clock and routines, tweens, pool, input, camera, random,
// settings, data folder, audio, adverts, addresses) and the game's context (what the rules
// reach by name: see GameContext.h). Each engine is one game; several may live in one thread
// and be stepped in turn.
//
// Components reach their engine through their object (Component::engine()). Code that has no
// object at hand (a routine's creation, the rules' static accessors such as
// LevelManager::Instance()) uses Engine::current(): the engine that is stepping, else the one
// made last on this thread. Whoever calls into a game from outside its frame loop while other
// engines exist (a test playing two games in turn) opens an Engine::Scope for it.
//
// Frame order: pointer notices (as they arrive) -> clock advance -> start() of new components
// -> update() -> due routines -> tweens -> end-of-frame destruction -> a requested scene load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Camera.h"
#include "platform/GameContext.h"
#include "platform/Input.h"
#include "platform/Pool.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Trace.h"
#include "platform/Tween.h"

namespace gf {

class DataFolder;
class Engine;

// Builds a scene's objects under engine.root(). Components added while a builder runs wake
// after the whole scene exists, then every active one starts (scene start).
using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* tryCurrent();
  static bool alive(const Engine* e);  // an engine of this thread not destroyed yet

  // Makes an engine the current one for a block, and its scheduler the one new routines join;
  // the one before comes back at the end of the block. Scopes nest.
  class Scope {
  public:
    explicit Scope(Engine& e);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Engine* engine_;
    Scheduler::Scope scheduler_;
  };

  Scheduler scheduler;
  Tweens tweens;
  Pool pool;
  Input input;
  Camera camera;
  Random random;  // the scene's random source, reseeded at every scene load
  GameContext context;
  Trace trace;  // where this game's play events go (nowhere until a sink is set)

  // Services. Until set, silent ones are used; the engine does not own what it is given.
  AudioService& audio() { return *audio_; }
  AdService& ads() { return *ads_; }
  UrlOpener& urls() { return *urls_; }
  Prefs& prefs() { return *prefs_; }
  DataFolder* data() const { return data_; }
  void setAudio(AudioService* s) { audio_ = s ? s : &silentAudio_; }
  void setAds(AdService* s) { ads_ = s ? s : &noAds_; }
  void setUrls(UrlOpener* s) { urls_ = s ? s : &noUrls_; }
  void setPrefs(Prefs* p) { prefs_ = p ? p : &memoryPrefs_; }
  void setData(DataFolder* d) { data_ = d; }

  // Scene objects.
  SceneObject& root() { return *root_; }
  SceneObject& create(std::string name);  // a new top-level object of the scene
  SceneObject* find(std::string_view name) const;  // first in the loaded scene, depth first
  SceneObject* object(ObjectId id) const;  // alive, or null
  bool building() const { return building_; }

  // Scenes, registered in build order: their index is their number.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  int sceneCount() const { return int(scenes_.size()); }
  std::string sceneName(int index) const;
  // Asks for a load; it happens at the end of the current frame. Unknown scenes are logged.
  void loadScene(std::string_view name);
  void loadScene(int index);
  void loadSceneNow(std::string_view name);  // immediate: for the app's first scene and tests
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  bool loadPending() const { return pendingScene_ >= 0; }
  std::uint64_t baseSeed = 1;  // scene k's random source derives from it

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The frame loop.
  void frame(double dt);
  // Simulator step: jumps the clock to the next due routine (at most `maxFrame` ahead when
  // per-frame work waits). Returns the seconds advanced; infinity means nothing is due.
  double step(double maxFrame = 1.0 / 60, double limit = 3600);
  // Something will change on screen without input (tweens, per-frame routines).
  bool animating() const;

  // Pointer, in screen pixels; delivered to the topmost hit area at once. Topmost is what is
  // drawn on top: nearest z, then the higher sortOrder of the object's Sprite (or Label),
  // then the later object in the tree.
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen) { input.pointerMoved(screen); }
  void pointerUp(Vec2 screen);
  SceneObject* hitTest(Vec2 screen) const;
  // The object the held pointer was pressed on (null when none or released).
  SceneObject* pressedObject() const { return object(pressed_); }
  // The object the held pointer was pressed on gets its release but no click for this press
  // (a scroll view does this once a press turns into a drag).
  void cancelClick();
  void cancelPress() { cancelClick(); }  // the earlier name of cancelClick

  // Used by SceneObject.
  ObjectId registerObject(SceneObject* o);
  void unregisterObject(ObjectId id);
  void requestDestroy(SceneObject* o);

private:
  void startPending();
  void destroyPending();
  template <class F>
  static void forEachActiveWith(int SceneObject::*count, SceneObject& o, F&& f);
  std::vector<Component*> startScratch_;
  std::vector<ObjectId> updateList_;
  std::uint64_t updateListGeneration_ = 0;
  bool updateListValid_ = false;
  void performLoad(int index);

  std::unique_ptr<SceneObject> root_;
  std::unordered_map<ObjectId, SceneObject*> objects_;
  ObjectId nextObject_ = 1;
  std::vector<ObjectId> toDestroy_;
  struct SceneEntry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<SceneEntry> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  std::uint64_t loads_ = 0;
  bool building_ = false;
  bool quitRequested_ = false;
  ObjectId pressed_ = 0;
  bool clickCancelled_ = false;

  SilentAudio silentAudio_;
  NoAds noAds_;
  NoUrlOpener noUrls_;
  Prefs memoryPrefs_;
  AudioService* audio_ = &silentAudio_;
  AdService* ads_ = &noAds_;
  UrlOpener* urls_ = &noUrls_;
  Prefs* prefs_ = &memoryPrefs_;
  DataFolder* data_ = nullptr;
};

}  // namespace gf
