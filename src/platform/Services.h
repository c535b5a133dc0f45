#pragma once
// Services the front end provides, each with a silent implementation for tests and the
// simulator.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// One-shot clips over a music track. Clip names are the game's own (e.g. "MATCHFX").
class AudioService {
public:
  virtual ~AudioService() = default;
  // A scene that plays effects says so while it stands: a service may make them for it and
  // let them go when no scene needs them.
  virtual void needEffects(bool /*needed*/) {}
  virtual void playOneShot(std::string_view clip, float volume = 1) = 0;
  virtual void playMusic(std::string_view clip) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual bool musicPlaying() const = 0;
};

// Plays nothing; remembers what it was asked, for tests.
class SilentAudio : public AudioService {
public:
  void playOneShot(std::string_view clip, float) override { played.emplace_back(clip); }
  void playMusic(std::string_view clip) override { music = clip; playing = true; }
  void pauseMusic() override { playing = false; }
  void resumeMusic() override { playing = !music.empty(); }
  bool musicPlaying() const override { return playing; }
  std::vector<std::string> played;
  std::string music;
  bool playing = false;
};

enum class AdResult { Finished, Skipped, Failed };

// A full-screen advert service.
class AdService {
public:
  virtual ~AdService() = default;
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual std::string content(std::string_view placement) const = 0;  // what the placement shows
  virtual void show(std::string_view placement, std::function<void(AdResult)> done) = 0;
};

// Never has an advert ready.
class NoAds : public AdService {
public:
  void initialize(std::string_view, bool) override {}
  bool isReady(std::string_view) const override { return false; }
  std::string content(std::string_view) const override { return {}; }
  void show(std::string_view, std::function<void(AdResult)> done) override {
    if (done) done(AdResult::Failed);
  }
};

// Opens an address in the browser or store. Only http and https addresses are passed on, of
// at most kMaxUrlLength bytes of valid UTF-8, without spaces, quotes, control characters or
// the invisible direction and format marks (U+202E and its kind) that make an address read as
// another; anything else is refused with a log line.
class UrlOpener {
public:
  static constexpr std::size_t kMaxUrlLength = 2048;
  virtual ~UrlOpener() = default;
  // True only when the address was allowed and the browser (or the desktop's opener) was
  // started; false when it was refused or the launch failed, which is logged. A caller that
  // waits for the browser to come up (the main menu's lock) can go on at once on false.
  bool open(std::string_view url);
  static bool allowed(std::string_view url);
  // Why the address is refused, in a few words ("" when it is allowed).
  static std::string refusal(std::string_view url);

protected:
  // Starts the browser; false (and a log line) when it could not be started.
  virtual bool launch(const std::string& url) = 0;
};

class NoUrlOpener : public UrlOpener {
public:
  std::vector<std::string> opened;

protected:
  bool launch(const std::string& url) override { opened.push_back(url); return true; }
};

}  // namespace gf
