/*
 * Builds the level's user interface in code: each builder adds one window component under a shared
 * canvas, creates its sprites, labels and buttons, and stores pointers to the changeable ones in
 * the component's fields. Texts and states that depend on play stay empty, hidden or scaled to
 * zero until the windows set them. addLevelWindows runs the builders first, then creates the
 * window manager and the level manager, because the level manager looks up the finished in-game
 * window. Its two end callbacks later fill and show the end windows through their shared
 * instances.
 */
#include "scenes/LevelWindows.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "progress/LevelManager.h"
#include "ui/DeadWindow.h"
#include "ui/EndGameWindow.h"
#include "ui/InGameWindow.h"
#include "ui/KeyboardFocus.h"
#include "ui/PauseWindow.h"
#include "ui/SettingWindow.h"
#include "ui/StartCard.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiKit.h"
#include "ui/LevelTexts.h"
#include "ui/WindowManager.h"

namespace gf {
namespace {
// The line that tells a player their win was not saved: a warm red that reads on the panel.
constexpr Color kSaveNoteColour{0.86f, 0.16f, 0.16f, 1};

// The component sits on the holder, which stays active, and only the inner root is switched off,
// so a hidden window can still be reached. A lower z lies nearer the player: the end windows at
// -5, pause at -10, the start card at -12 and settings at -15. Content reaches about 2.5 units
// further forward, so pause, with content at -12, stays behind the settings veil at -15.
template <class W>
W& window(SceneObject& parent, const std::string& name, float z) {
  SceneObject& holder = ui::group(parent, name, {0, 0, z});
  W& w = holder.add<W>();
  w.root = &ui::group(holder, "Root");
  w.root->setActive(false);
  return w;
}

// A full-screen veil that dims what is under a pop-up and keeps the pointer from reaching it.
void veil(SceneObject& root) {
  // Sits at z 0 with sort order 0, so a card placed at z -1 under the same root draws over it and
  // gets the pointer first.
  Sprite& v = ui::sprite(root, "Veil", "ui/veil", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 0}, 0);
  v.color = ui::kDim;
  v.object().add<HitArea>(UiCanvas::kWidth, UiCanvas::kHeight);
}

// Dark text on the light cards, without outlines.
Label& ink(SceneObject& parent, const std::string& name, float size, Vec3 pos, bool bold = true,
           TextAlign align = TextAlign::Center, Color color = ui::kInk) {
  // The text starts empty and is set later, by ui::translated, by setSource or by the window that
  // holds the pointer. Sort order 12 keeps it above card faces (1) and icons (3 to 5).
  Label& l = ui::label(parent, name, "", size, pos, color, bold);
  l.align = align;
  l.sortOrder = 12;
  return l;
}

// Chosen when the third argument after the parent is a string rather than a size. It takes no
// style arguments, so a caption that needs another colour or alignment uses the form above and
// sets its text separately.
Label& ink(SceneObject& parent, const std::string& name, const std::string& text, float size, Vec3 pos) {
  Label& l = ink(parent, name, size, pos);
  ui::translated(l, text);
  return l;
}

// The softer ink of captions on the cards.
constexpr Color kSoftInk{0.42f, 0.33f, 0.66f, 1};

// The level number and the gem pictures are fixed here from the setup; score, target, time and
// goals are placeholders that the window changes during play.
void inGame(SceneObject& c, const LevelWindowsSetup& setup) {
  InGameWindow& w = window<InGameWindow>(c, "InGameWindow", 0);
  SceneObject& root = *w.root;

  // Top band: level, score, target score, pause; the time bar under them.
  SceneObject& top = ui::group(root, "Top", {0, UiCanvas::kHeight / 2 - kTopBand / 2, 0});
  ui::sprite(top, "Band", "ui/hud/top", {UiCanvas::kWidth, kTopBand}, {}, 0);
  // Numbers of up to eight digits fit side by side.
  ui::label(top, "LevelCaption", "LEVEL", 38, {-400, 80, -1}, ui::kGold, true).box = {250, 0};
  w.level = &ui::title(top, "Level", std::to_string(setup.id), 68, {-400, 15, -1});
  ui::label(top, "ScoreCaption", "SCORE", 38, {-120, 80, -1}, ui::kGold, true).box = {270, 0};
  w.score = &ui::title(top, "Score", "0", 64, {-120, 15, -1});
  // Caption and value share one group, so a level without a target score hides both with a single
  // switch. The group starts hidden.
  SceneObject& target = ui::group(top, "TargetScore", {195, 0, -1});
  ui::label(target, "Caption", "TARGET", 38, {0, 80, 0}, ui::kGold, true).box = {300, 0};
  w.targetScore = &ui::title(target, "Value", "0", 64, {0, 15, 0});
  target.setActive(false);
  w.targetScoreObj = &target;
  w.pauseButton = &ui::button(top, "PauseButton", "ui/button/pause", {130, 130}, {435, 40, -1});

  // The clock, the bar and the seconds left beside it.
  SceneObject& timeObj = ui::group(top, "TimeBar", {-30, -90, -1});
  // The bar is 760 wide and centred, so its left end is at -380. The clock spans -442 to -378 and
  // therefore just laps over that end, drawn in front by its z and sort order.
  ui::sprite(timeObj, "Clock", "ui/icon/clock", {64, 64}, {-410, 0, -0.2f}, 3);
  ui::sprite(timeObj, "Back", "ui/bar/back", {760, 38}, {0, 0, 0}, 1);
  Sprite& fill = ui::sprite(timeObj, "Fill", "ui/bar/time", {760, 38}, {0, 0, -0.1f}, 2);
  Slider& slider = timeObj.add<Slider>();
  // The slider serves as a display only, so the player cannot drag the time.
  slider.interactable = false;
  // Must equal the width of the fill sprite, 760; change both together.
  slider.length = 760;
  slider.setFill(&fill);
  // Starts full, without telling listeners, since no time has changed yet.
  slider.setValueWithoutNotify(1);
  w.sliderTime = &slider;
  w.timeSeconds = &ui::label(timeObj, "Seconds", "", 50, {470, 0, -0.5f}, ui::kWhite, true);
  w.timeSeconds->outline = 0.06f;
  w.timeSeconds->outlineColor = ui::kShadow;

  // Bottom band: the goals of the level that have counts (treasures, colours to collect).
  SceneObject& bottom = ui::group(root, "Bottom", {0, -UiCanvas::kHeight / 2 + kBottomBand / 2, 0});
  ui::sprite(bottom, "Band", "ui/hud/bottom", {UiCanvas::kWidth, kBottomBand}, {}, 0);
  Label& goalCaption = ui::label(bottom, "GoalCaption", "GOAL", 36, {-440, 80, -1}, ui::kGold, true);
  goalCaption.box = {180, 0};
  // The window holds the caption's object rather than its label, because what changes is whether
  // it shows. It starts hidden, like the goals beside it.
  w.goalCaption = &goalCaption.object();
  w.goalCaption->setActive(false);

  SceneObject& treasure = ui::group(bottom, "TargetTreasure", {-380, -10, -1});
  ui::sprite(treasure, "Icon", "ui/icon/treasure", {100, 100}, {0, 10, 0}, 3);
  w.targetTreasure = &ui::title(treasure, "Count", "0", 48, {0, -62, -0.5f});
  treasure.setActive(false);
  w.targetTreasureObj = &treasure;

  SceneObject& candy = ui::group(bottom, "TargetCandy", {0, -10, -1});
  candy.setActive(false);
  w.targetCandyObj = &candy;
  // Six slots, 130 apart: icon 0 at x = -230, icon 1 at -100, up to icon 5 at 420. The icon's
  // index is also the gem's number in the picture path, so the order must not change.
  for (int i = 0; i < 6; ++i) {
    const Vec3 slot{-230 + 130 * float(i), 0, 0};
    // Slots are appended in index order, so entry i is the place where icon i was built.
    w.listPosTargetCandy.push_back(slot);
    SceneObject& icon = ui::group(candy, "Candy" + std::to_string(i), slot);
    // With the gem set "Items", icon 2 uses the picture "gem/Items/2".
    ui::sprite(icon, "Gem", std::string("gem/") + setup.gemSet + "/" + std::to_string(i), {96, 96}, {0, 14, 0}, 3);
    w.listLabelTargetCandy[std::size_t(i)] = &ui::title(icon, "Count", "0", 44, {0, -62, -0.5f});
    icon.setActive(false);
    w.listTargetCandy[std::size_t(i)] = &icon;
  }

  // Adventure: which way the gems fall, at the right of the bottom band.
  SceneObject& gravity = ui::group(bottom, "Gravity", {420, -10, -1});
  ui::label(gravity, "Caption", "GRAVITY", 34, {0, 80, 0}, ui::kGold, true);
  ui::sprite(gravity, "Ring", "ui/circle", {120, 120}, {0, -5, 0}, 2).color = Color{0.42f, 0.33f, 0.66f, 0.9f};
  // Only the arrow is handed over, so it can turn without the ring and caption. The group around
  // it starts hidden and is reachable as the arrow's parent.
  w.gravityArrow = &ui::sprite(gravity, "Arrow", "ui/icon/arrow", {84, 84}, {0, -5, -0.2f}, 3).object();
  gravity.setActive(false);

  // The banner of the level's end, across the middle of the board.
  SceneObject& banner = ui::group(root, "Banner", {0, 60, -3});
  // Sort orders 20 and 22 keep the ribbon and its text above the rest of the display. Both end
  // callbacks hide the banner before an end window shows.
  ui::sprite(banner, "Ribbon", "ui/button/orange", {900, 190}, {}, 20);
  w.bannerText = &ui::label(banner, "Text", "", 80, {0, 6, -0.5f}, ui::kWhite, true);
  w.bannerText->outline = 0.05f;
  w.bannerText->outlineColor = Color{0.45f, 0.18f, 0.02f, 1};
  w.bannerText->sortOrder = 22;
  banner.setActive(false);
  w.banner = &banner;
}

void pause(SceneObject& c) {
  PauseWindow& w = window<PauseWindow>(c, "PauseWindow", -10);
  SceneObject& root = *w.root;
  veil(root);
  SceneObject& g = ui::group(root, "GroupPause", {0, 0, -1});
  // At zero scale the card is invisible even when the root is switched on: only the veil shows
  // until the card is scaled up.
  g.setLocalScale({0, 0, 0});
  w.groupPause = &g;
  ui::sprite(g, "Face", "ui/panel", {760, 960}, {}, 1);
  ink(g, "Title", "PAUSED", 96, {0, 360, -1});
  // The buttons are 150 high and 170 apart, leaving gaps of 20. The lowest ends at y = -415,
  // inside the face's edge at -480.
  w.resumeButton = &ui::button(g, "ResumeButton", "ui/button/green", {540, 150}, {0, 170, -1}, N_("RESUME"), 64);
  w.restartButton = &ui::button(g, "RestartButton", "ui/button/blue", {540, 150}, {0, 0, -1}, N_("RESTART"), 64);
  w.settingButton = &ui::button(g, "SettingButton", "ui/button/purple", {540, 150}, {0, -170, -1}, N_("SETTINGS"), 64);
  w.mainMenuButton = &ui::button(g, "MainMenuButton", "ui/button/orange", {540, 150}, {0, -340, -1}, N_("LEVELS"), 64);
}

// The off picture belongs to the toggle's own object and the on picture is a child lying over it.
// Only the child is given to the toggle as its graphic, so the off picture shows whenever the
// graphic does not.
Toggle& onOff(SceneObject& parent, const std::string& name, Vec3 pos) {
  SceneObject& o = ui::group(parent, name, pos);
  o.add<Sprite>("ui/toggle/off", Vec2{190, 96}).sortOrder = 3;
  o.add<HitArea>(190, 96);
  Toggle& t = o.add<Toggle>();
  SceneObject& on = ui::sprite(o, "On", "ui/toggle/on", {190, 96}, {0, 0, -0.2f}, 4).object();
  t.setGraphic(&on);
  return t;
}

Toggle& gemChoice(SceneObject& parent, const std::string& name, Vec3 pos, const std::string& set,
                  const std::string& caption, ToggleGroup& group) {
  SceneObject& o = ui::group(parent, name, pos);
  o.add<Sprite>("ui/choice/off", Vec2{280, 230}).sortOrder = 3;
  o.add<HitArea>(280, 230);
  Toggle& t = o.add<Toggle>();
  SceneObject& on = ui::sprite(o, "On", "ui/choice/on", {280, 230}, {0, 0, -0.2f}, 4).object();
  t.setGraphic(&on);
  // Three gems of the set, so that the two choices show their looks side by side.
  const int colours[] = {0, 2, 3};
  // Offsets are -78, 0 and 78. For the set "SpecialItems" the last gem, k = 2, is
  // "gem/SpecialItems/3".
  for (int k = 0; k < 3; ++k)
    ui::sprite(o, "Gem" + std::to_string(k), "gem/" + set + "/" + std::to_string(colours[k]), {80, 80},
               {float(k - 1) * 78, 30, -0.4f}, 5);
  // Sort order 6 replaces the 12 from ink, and still lies above the on picture (4) and the gems
  // (5).
  ink(o, "Caption", caption, 42, {0, -70, -0.4f}).sortOrder = 6;
  // Both choices join the same group, which makes them alternatives to each other.
  t.setGroup(&group);
  return t;
}

// The controls, for the keyboard and a game controller, on a card over the settings.
SceneObject& controlsCard(SceneObject& parent, SettingWindow& w) {
  // Hangs from the settings root, not its panel. Its veil is at z -3, while the panel's content
  // reaches only about -2.4, so the veil covers the settings controls and blocks them while the
  // card is open.
  SceneObject& card = ui::group(parent, "ControlsCard", {0, 0, -3});
  Sprite& v = ui::sprite(card, "Veil", "ui/veil", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 0}, 0);
  v.color = ui::kDim;
  v.object().add<HitArea>(UiCanvas::kWidth, UiCanvas::kHeight);
  SceneObject& panel = ui::group(card, "Panel", {0, 0, -1});
  ui::sprite(panel, "Face", "ui/panel", {900, 1180}, {}, 1);
  ink(panel, "Title", "CONTROLS", 80, {0, 480, -1});
  const Color soft = kSoftInk;
  // Holds pointers to string literals, so the table can be constexpr and needs no clean-up. The
  // translation happens when the labels are made.
  struct Row {
    const char* action;
    const char* pad;
    const char* keys;
  };
  // Button names are the controllers' own; the actions are translated.
  static constexpr Row kRows[] = {
      {N_("Move"), N_("Stick, D-pad"), N_("Arrow keys")},
      {N_("Pick a gem, then swap"), "A", "Enter"},
      {N_("Press the button"), "A", "Enter"},
      {N_("Back"), "B", "Esc"},
      {N_("Pause"), "Start", N_("P, Space")},
      {N_("Next button"), "LB, RB", "Tab"},
      {N_("This card"), "Back / Select", "H"},
  };
  // Action texts start at -375 and may run to -55. The other columns are centred: the controller's
  // spans -35 to 155 and the keyboard's 190 to 370, so the boxes do not meet.
  const float colAction = -375, colPad = 60, colKeys = 280;
  Label& padHead = ink(panel, "PadHead", "Controller", 40, {colPad, 360, -1});
  padHead.color = soft;
  padHead.box = {190, 0};
  Label& keysHead = ink(panel, "KeysHead", "Keyboard", 40, {colKeys, 360, -1});
  keysHead.color = soft;
  keysHead.box = {180, 0};
  float y = 260;
  for (const Row& r : kRows) {
    // The row's index, 0 to 6, comes from its address in the table. This works only because the
    // loop binds by reference; a copy would have an unrelated address.
    const std::string n = std::to_string(int(&r - kRows));
    Label& a = ink(panel, "Action" + n, 38, {colAction, y, -1}, true, TextAlign::Left);
    ui::translated(a, r.action);
    a.box = {320, 90};
    Label& p = ink(panel, "Pad" + n, 38, {colPad, y, -1}, false);
    ui::translated(p, r.pad);
    p.box = {190, 0};
    Label& k = ink(panel, "Keys" + n, 38, {colKeys, y, -1}, false);
    ui::translated(k, r.keys);
    k.box = {180, 0};
    // Seven rows run from y = 260 down to -340. The close button's top is at -410, so an eighth
    // row, at -440, would land on it; adding one means moving the layout.
    y -= 100;
  }
  // The button is stored in the settings window here, while the card itself is returned for the
  // caller to store.
  w.controlsClose = &ui::button(panel, "CloseButton", "ui/button/green", {420, 140}, {0, -480, -1}, N_("OK"), 68);
  card.setActive(false);
  return card;
}

void settings(SceneObject& c) {
  SettingWindow& w = window<SettingWindow>(c, "SettingWindow", -15);
  SceneObject& root = *w.root;
  veil(root);
  SceneObject& panel = ui::group(root, "Panel", {0, 0, -1});
  ui::sprite(panel, "Face", "ui/panel", {840, 1500}, {}, 1);
  ink(panel, "Title", "SETTINGS", 88, {0, 640, -1});
  // Caption and toggle of a row must get the same y. The caption's box runs from x = -350 to 70
  // and the toggle starts at 155, which leaves room for longer translations.
  auto caption = [&](const char* name, const char* text, float y) {
    Label& l = ink(panel, name, 56, {-350, y, -1}, true, TextAlign::Left);
    ui::translated(l, text);
    l.box = {420, 0};
  };
  caption("MusicCaption", N_("Music"), 510);
  w.music = &onOff(panel, "MusicToggle", {250, 510, -1});
  caption("SoundCaption", N_("Sound"), 395);
  w.audio = &onOff(panel, "AudioToggle", {250, 395, -1});
  caption("MotionCaption", N_("Reduce motion"), 280);
  w.reduceMotion = &onOff(panel, "MotionToggle", {250, 280, -1});

  ink(panel, "LanguageCaption", "Language", 56, {0, 170, -1});
  w.languagePrev = &ui::button(panel, "LanguagePrev", "ui/button/small", {110, 110}, {-320, 80, -1}, "<", 60);
  w.languageNext = &ui::button(panel, "LanguageNext", "ui/button/small", {110, 110}, {320, 80, -1}, ">", 60);
  w.languageName = &ink(panel, "LanguageName", 54, {0, 84, -1});
  // The name may take x = -240 to 240; the arrow buttons' inner edges are at -265 and 265.
  w.languageName->box = {480, 0};
  w.languageNote = &ink(panel, "LanguageNote", 32, {0, 20, -1}, false, TextAlign::Center, kSoftInk);
  w.languageNote->box = {480, 0};

  ink(panel, "GemCaption", "Gems", 56, {0, -65, -1});
  // Must exist before the two choices are built, since each joins it while being made.
  ToggleGroup& gems = panel.add<ToggleGroup>();
  // "Items" is the picture set's name in the paths; the player sees only the caption, "Classic".
  w.normalGem = &gemChoice(panel, "NormalGem", {-165, -225, -1}, "Items", N_("Classic"), gems);
  w.specialGem = &gemChoice(panel, "SpecialGem", {165, -225, -1}, "SpecialItems", N_("Special"), gems);
  // Gives the group a chosen member from the start, without reporting it as a change by the
  // player.
  w.normalGem->setIsOnWithoutNotify(true);
  w.controlsButton = &ui::button(panel, "ControlsButton", "ui/button/purple", {420, 120}, {0, -430, -1}, N_("Controls"), 52);
  w.okButton = &ui::button(panel, "OkButton", "ui/button/green", {420, 140}, {0, -600, -1}, N_("OK"), 68);
  w.controlsCard = &controlsCard(root, w);
}

void won(SceneObject& c) {
  EndGameWindow& w = window<EndGameWindow>(c, "EndGameWindow", -5);
  SceneObject& root = *w.root;
  veil(root);
  SceneObject& panel = ui::group(root, "Panel", {0, 40, -1});
  ui::sprite(panel, "Face", "ui/panel", {860, 1180}, {}, 1);
  ink(panel, "Title", "LEVEL COMPLETE!", 62, {0, 455, -1});
  // The middle star is larger and 30 higher than its neighbours. The slots stay visible, so
  // unearned stars show as empty places.
  const Vec3 pos[3] = {{-230, 270, -1}, {0, 300, -1}, {230, 270, -1}};
  const float size[3] = {170, 200, 170};
  for (int i = 0; i < 3; ++i) {
    ui::sprite(panel, "StarSlot" + std::to_string(i), "ui/star/slot", {size[i], size[i]}, pos[i], 3);
    Sprite& s = ui::sprite(panel, "Star" + std::to_string(i), "ui/star/big", {size[i], size[i]}, pos[i] + Vec3{0, 0, -0.3f}, 4);
    // A star is both scaled to zero and switched off, so showing it takes two steps: activating it
    // and raising its scale.
    s.object().setLocalScale({0, 0, 0});
    s.object().setActive(false);
    w.star[std::size_t(i)] = &s;
  }
  ui::translated(ink(panel, "ScoreCaption", 40, {0, 150, -1}, true, TextAlign::Center, kSoftInk), "SCORE");
  w.score = &ink(panel, "Score", "0", 96, {0, 75, -1});
  w.timeLine = &ink(panel, "TimeLeft", 44, {0, -15, -1}, false);
  w.starRule = &ink(panel, "StarRule", 42, {0, -75, -1}, true, TextAlign::Center, Color{0.80f, 0.50f, 0.02f, 1});
  w.saveNote = &ink(panel, "SaveNote", 34, {0, -140, -1}, true, TextAlign::Center, kSaveNoteColour);
  // Stays hidden unless a win could not be saved; the win callback passes that state to the
  // window.
  w.saveNote->object().setActive(false);
  SceneObject& g = ui::group(panel, "GroupButton", {0, -330, -1});
  g.setLocalScale({0, 0, 0});
  w.groupButton = &g;
  w.playButton = &ui::button(g, "NextButton", "ui/button/green", {580, 150}, {0, 70, 0}, N_("NEXT LEVEL"), 64);
  // The two lower buttons span -290 to -10 and 10 to 290, together as wide as the 580 of the
  // button above.
  w.restartButton = &ui::button(g, "RestartButton", "ui/button/blue", {280, 130}, {-150, -105, 0}, N_("RETRY"), 52);
  w.mainMenuButton = &ui::button(g, "MainMenuButton", "ui/button/orange", {280, 130}, {150, -105, 0}, N_("LEVELS"), 52);
}

void lost(SceneObject& c) {
  DeadWindow& w = window<DeadWindow>(c, "DeadWindow", -5);
  SceneObject& root = *w.root;
  veil(root);
  SceneObject& panel = ui::group(root, "Panel", {0, 0, -1});
  ui::sprite(panel, "Face", "ui/panel", {860, 1120}, {}, 1);
  ui::sprite(panel, "Icon", "ui/icon/lost", {200, 200}, {0, 370, -1}, 3);
  w.labelOver = &ink(panel, "LabelOver", "LEVEL FAILED", 78, {0, 230, -1});
  // The heading and the button group below start at zero scale, each with its own pointer, so they
  // can appear one after the other.
  w.labelOver->object().setLocalScale({0, 0, 0});
  w.reason = &ink(panel, "Reason", 42, {0, 80, -1}, false);
  // The reason's box covers y = 155 to 5 and the hint's -30 to -130, so a reason that wraps does
  // not run into the hint.
  w.reason->box = {760, 150};
  w.hint = &ink(panel, "Hint", 40, {0, -80, -1}, true, TextAlign::Center, kSoftInk);
  w.hint->box = {760, 100};
  ui::translated(*w.hint, "Try again!");
  SceneObject& g = ui::group(panel, "ButtonGroup", {0, -300, -1});
  g.setLocalScale({0, 0, 0});
  w.buttonGroup = &g;
  w.restartButton = &ui::button(g, "RestartButton", "ui/button/green", {540, 150}, {0, 60, 0}, N_("TRY AGAIN"), 64);
  w.mainMenuButton = &ui::button(g, "MainMenuButton", "ui/button/orange", {540, 150}, {0, -115, 0}, N_("LEVELS"), 64);
}

void startCard(SceneObject& c, const LevelWindowsSetup& setup) {
  StartCard& w = window<StartCard>(c, "StartCard", -12);
  w.introText = setup.intro;
  SceneObject& root = *w.root;
  // Written out instead of calling veil(), because the sprite's object is needed below: it takes
  // the tap and is kept by the window.
  Sprite& v = ui::sprite(root, "Veil", "ui/veil", {UiCanvas::kWidth, UiCanvas::kHeight}, {0, 0, 0}, 0);
  v.color = ui::kDim;
  v.object().add<HitArea>(UiCanvas::kWidth, UiCanvas::kHeight);
  // The hit area spans the whole canvas, so a tap need not land on the green face at the card's
  // foot.
  w.makeTappable(v.object());
  w.veil = &v.object();

  SceneObject& card = ui::group(root, "Card", {0, 20, -1});
  w.card = &card;
  ui::sprite(card, "Face", "ui/panel", {900, 1300}, {}, 1);
  const Color soft = kSoftInk;
  w.mode = &ink(card, "Mode", 40, {0, 540, -1}, true, TextAlign::Center, soft);
  w.title = &ink(card, "Title", 106, {0, 460, -1});
  w.intro = &ink(card, "Intro", 40, {0, 305, -1}, false);
  w.intro->box = {800, 150};

  ui::sprite(card, "GoalIcon", "ui/icon/target", {96, 96}, {-320, 140, -1}, 3).color = soft;
  w.goal = &ink(card, "Goal", 44, {-245, 140, -1}, true, TextAlign::Left);
  // The text starts at -245, clear of the icon's right edge at -272, and its box ends at 405,
  // inside the face's edge at 450.
  w.goal->box = {650, 110};
  ui::sprite(card, "TimeIcon", "ui/icon/clock", {96, 96}, {-320, 0, -1}, 3).color = soft;
  w.time = &ink(card, "Time", 44, {-245, 0, -1}, true, TextAlign::Left);
  ink(card, "StarsCaption", 38, {0, -105, -1}, false, TextAlign::Center, soft).setSource(texts::cardStarsCaption);
  w.stars = &ink(card, "Stars", 50, {0, -165, -1}, true, TextAlign::Center, Color{0.80f, 0.50f, 0.02f, 1});

  SceneObject& gravity = ui::group(card, "Gravity", {0, -320, -1});
  ui::sprite(gravity, "Ring", "ui/circle", {130, 130}, {-280, 0, 0}, 2).color = Color{0.42f, 0.33f, 0.66f, 0.9f};
  w.gravityArrow = &ui::sprite(gravity, "Arrow", "ui/icon/arrow", {92, 92}, {-280, 0, -0.2f}, 3).object();
  ink(gravity, "Caption", 44, {-190, 0, 0}, true, TextAlign::Left).setSource(texts::cardGravity);
  gravity.setActive(false);
  // Here the window holds the whole gravity group as well as the arrow, so it can show the ring,
  // arrow and caption together.
  w.gravity = &gravity;

  SceneObject& tap = ui::group(card, "TapToPlay", {0, -520, -1});
  // A plain picture with a label, not a button: it has no hit area of its own here.
  ui::sprite(tap, "Face", "ui/button/green", {560, 140}, {}, 5);
  w.tapToPlay = &ui::label(tap, "Caption", "", 60, {0, 4, -0.5f}, ui::kWhite, true);
  w.tapToPlay->sortOrder = 12;
}

}  // namespace

LevelManager& addLevelWindows(Engine& engine, const LevelWindowsSetup& setup) {
  SceneObject& c = engine.create("Canvas");
  c.add<UiCanvas>();
  c.add<KeyboardFocus>();
  inGame(c, setup);
  pause(c);
  settings(c);
  won(c);
  lost(c);
  // Without the setting no start card object exists at all, rather than a hidden one.
  if (setup.startCard) startCard(c, setup);
  // Runs after the builders, so that the labels of all the windows are already under the canvas.
  ui::boxTexts(c);

  SceneObject& wmObj = engine.create("WindowManager");
  wmObj.add<WindowManager>().startWindow = WindowName::InGame;

  SceneObject& lmObj = engine.create("LevelManager");
  LevelManager& lm = lmObj.add<LevelManager>();
  lm.ID = setup.id;
  lm.typeLevel = setup.mode;
  lm.NumberCollectCandy = setup.numberCollectCandy;
  // The name must match the one given in inGame, and that builder must have run: the result is
  // used at once, without a null check.
  lm.display = c.findChild("InGameWindow")->get<InGameWindow>();
  // The end windows are reached as the scene holds them when the level ends.
  lm.showWin = [&lm](int star, int score) {
    if (InGameWindow::Instance()) InGameWindow::Instance()->HideBanner();
    if (EndGameWindow::Instance()) {
      EndGameWindow::Instance()->SetInfo(star, score);
      EndGameWindow::Instance()->SetSaveProblem(lm.saveProblem);
    }
    if (WindowManager::Instance()) WindowManager::Instance()->Show(WindowName::EndLevel);
  };
  // Needs nothing from the level manager, so it captures nothing; it hides the banner first, as a
  // win does.
  lm.showLoss = [] {
    if (InGameWindow::Instance()) InGameWindow::Instance()->HideBanner();
    if (WindowManager::Instance()) WindowManager::Instance()->Show(WindowName::Death);
  };
  // The reference is to a component of the scene object created above, so it is valid only as long
  // as that object.
  return lm;
}

}  // namespace gf
