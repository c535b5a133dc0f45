#pragma once
// Draws the loaded scene into an SDL renderer: sprites, text and particle bursts, back to
// front by world depth (larger z is farther away and drawn first; equal depths by sort order,
// then in scene order). Pictures are drawn by the art library at the size they appear on
// screen, and kept as textures until they have not been used for a while.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>
#include <typeinfo>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/Image.h"
#include "platform/Vec3.h"
#include "platform/sdl/FontBook.h"
#include "platform/sdl/NineSlice.h"
#include "platform/sdl/SoftBlit.h"

namespace gf {

class Engine;
class SceneObject;
class Component;
class Sprite;
class Label;
class ParticleBurst;

class SceneDrawer {
public:
  // With `target`, the surface the renderer draws into (SDL's software renderer on a window
  // or a surface), pictures are composited straight into its pixels by the drawer's own
  // blitter (SoftBlit.h) when its layout allows (32-bit XRGB or ARGB); otherwise, and on a
  // GPU renderer, they go through SDL's textures.
  explicit SceneDrawer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  bool compositing() const { return surface_ != nullptr; }
  // Composites from now on into another software renderer's surface of the same layout,
  // keeping every picture and text made (they are the drawer's own, not the renderer's): a
  // frame drawn off screen while the window opened goes on in the window. The new surface is
  // taken to hold what the old one showed. False, and nothing changed, when either surface
  // cannot be composited into.
  bool retarget(SDL_Renderer* renderer, SDL_Surface* target);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Looks for the DejaVu fonts in `dirs`, then in the system's font folder, and for the CJK
  // fonts in `dirs` (see FontBook). False (and one log line) without DejaVu: no text.
  bool loadFonts(const std::vector<std::filesystem::path>& dirs = {});
  bool hasFont() const { return fonts_.hasFont(); }

  // Draws into the renderer's current viewport, whose size the camera must already have.
  // `partial`: the target still holds the last picture drawn (SDL's software renderer on a
  // window), so only the area where something changed is drawn again.
  void draw(Engine& engine, bool partial = false);
  // A digest of everything draw() would show: equal digests, equal pictures. Lets the frame
  // loop notice a scene that "animates" without anything moving (a tween frozen by a pause).
  std::uint64_t signature(Engine& engine);
  Color clearColor{0.07f, 0.04f, 0.16f, 1};

  // What the last draw did, for benchmarks and tests.
  struct Stats {
    int sprites = 0, labels = 0, particles = 0;
    // Copies at the picture's own size, scaled copies, turned copies; pictures made.
    int exact = 0, scaled = 0, turned = 0, made = 0, textsMade = 0;
    // Pictures and texts drawn from another size because theirs has not held long enough to
    // be made (a card popping in): the frame is worth drawing again once the size holds.
    int standIns = 0;
    double scaledPixels = 0, exactPixels = 0;
    std::size_t textures = 0, textureBytes = 0;
    SDL_Rect redrawn{0, 0, 0, 0};         // the area drawn: all of redrawnAreas
    std::vector<SDL_Rect> redrawnAreas;  // the separate rectangles drawn
    // Texts drawn that overflow their box (or, without a box, the screen) or hold characters
    // their font cannot draw.
    struct TextIssue {
      std::string text, problem;
    };
    std::vector<TextIssue> textIssues;
  };
  const Stats& stats() const { return stats_; }
  // Bytes of pictures kept: past it, before more are made, the pictures drawn longest ago go
  // (those of this scene once not drawn for kKeepUnused frames: a scale tween's passing
  // sizes, another page); never one the frame being drawn shows. A scene that needs more
  // keeps what it needs. What earlier scenes showed and a new one does not goes as it starts.
  static constexpr std::size_t kPictureBudget = 3u << 20;
  static constexpr std::uint64_t kKeepUnused = 20;

private:
  struct Item {
    float z;
    int order;
    int seq;
    enum Kind : std::uint8_t { SpriteItem, LabelItem, BurstItem } kind;
    const void* what;
    Affine world;
    std::uint64_t hash = 0;  // of what it shows
    float alpha = 1;         // the opacity of its objects, multiplied down the tree
    SDL_Rect bounds{};       // on screen, generous
    SDL_Rect clip{0, 0, -1, -1};  // on screen; w < 0: not clipped
    std::uint64_t rest = 0;       // the hash without a sprite's fill
    float fill = 1;               // a sprite's fill; of one square to the screen, on screen:
    float fillLeft = 0, fillWidth = 0;  // its left edge and its whole width (0: turned)
  };
  struct Shown {
    const void* what;
    std::uint64_t hash, rest;
    SDL_Rect bounds;
    float fill, fillLeft, fillWidth;
  };
  struct Texture {
    SDL_Texture* tex = nullptr;  // on SDL's path
    soft::Picture pic;           // when compositing
    int w = 0, h = 0;
    std::uint64_t used = 0;
    std::size_t bytes = 0;
    bool add = false;  // added light, not laid over
    std::string name;  // the picture's, for a picture at one of its sizes (not a turned one or a text)
    bool ok() const { return tex || !pic.empty(); }
  };

  static bool drawnBefore(const Item& a, const Item& b) {
    if (a.z != b.z) return a.z > b.z;  // farther first
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  }
  enum class Drawn : std::uint8_t { None, Sprite, Label, Burst, Clip };
  Drawn kindOf(const Component& c);
  std::unordered_map<const std::type_info*, Drawn> kinds_;
  std::array<std::pair<const std::type_info*, Drawn>, 16> kindHints_{};
  static float opaqueInset(const soft::Picture& img);  // from the alpha of its words
  void hideCovered();
  void collect(const SceneObject& o, const Affine& parent, float alpha, int& seq, SDL_Rect clip);
  std::uint64_t prepare(Engine& engine);  // collects, hashes and bounds the items of this frame
  void describe(Item& it);
  void drawSprite(const Sprite& s, const Affine& m, float alpha);
  void drawLabel(const Label& l, const Affine& m, float alpha);
  void drawBurst(const ParticleBurst& b, const Affine& m, float alpha);
  void drawPicture(const std::string& name, Vec2 centrePx, float wPx, float hPx, float angleDeg, Color tint, float fill, bool flipX,
                   bool flipY);
  Texture* picture(const std::string& name, int w, int h);
  // Pictures and sliced panels this frame will make at their exact size, made side by side on
  // several threads when there are many or texts to make meanwhile (the first frame of a
  // scene); picture() takes them from premade_, drawSliced() from premadeSliced_.
  void premake();
  std::unordered_map<std::string, soft::Picture> premade_;
  std::size_t premadeFor_ = 0;  // the items of the last whole frame
  // The picture to draw scaled to w x h while its size changes (a scale tween): a size already
  // made when one is close enough, else one made at a stock size (from a larger one when the
  // drawer has its pixels). Effects are made at most kEffectArea pixels and scaled up from there.
  Texture* transient(const std::string& name, float w, float h);
  std::unordered_map<std::string, std::vector<Texture*>> versions_;  // picture name -> its sizes
  Texture* rotated(const std::string& name, const Texture& base, float angleDeg);
  Texture* resampled(const std::string& name, int w, int h);  // an exact size, from one made if it is an effect
  Texture* keepResized(const std::string& name, const Texture& from, int w, int h);  // kept as name's w x h
  // Small pictures drawn turned (a burst's shards, hundreds a frame) while compositing: a
  // turned copy per whole pixel of size (even pixels past 16) and per kTurnStep degrees, made
  // once from the picture at that size and copied at whole pixels; unused ones go soon.
  struct Turned {
    Texture t;   // cut to what is not clear
    int x0, y0;  // its top left corner from the turned picture's centre
  };
  Turned* turnedCopy(const std::string& name, float w, float h, float angleDeg);
  void trimPieces();
  std::unordered_map<std::string, Turned> turned_;
  // Window panels while compositing (art/PanelSlices.h): kept in slices, a set per size made;
  // false when the picture is not drawn in slices at this size.
  bool drawSliced(const std::string& name, Vec2 centrePx, float w, float h, Color tint);
  struct SlicedPanel {
    soft::Sliced s;
    std::string name;
    std::uint64_t used = 0;
  };
  std::unordered_map<std::string, SlicedPanel> sliced_;
  std::unordered_map<std::string, soft::Sliced> premadeSliced_;  // premake()'s, taken by drawSliced
  struct Text {
    // White, tinted when drawn; with an outline, the text over its outline in their colours,
    // outlinePx larger on every side than the text's own w x h.
    Texture pic;
    int w = 0, h = 0;
    int outlinePx = 0;
    std::string family;  // the same text at every size (textSizes_)
    int size = 0;
    std::uint64_t shown = 0;  // the last frame (every tenth) a label showing it was on screen
  };
  // The text each label was last drawn with: a text on screen stays while the frames drawn
  // around it (only what changed) leave it be.
  std::unordered_map<const void*, Text*> labelTexts_;
  std::unordered_map<std::string, std::vector<int>> textSizes_;  // family -> the sizes made
  Text* text(const std::vector<std::string>& lines, int face, int px, bool bold, int outlinePx, int align, Color fill, Color edge);
  // A label's layout on screen and the size its text is made at there (false: nothing shows).
  struct LabelSize {
    const FontBook::Layout* lay = nullptr;
    int face = 0, align = 0, exact = 0;
    float chosen = 0;
    std::string family;  // the same text at every size (textSizes_)
  };
  bool labelSize(const Label& l, const Affine& m, float alpha, LabelSize& out);
  Text* labelText(const Label& l, const LabelSize& z, int q);  // made at size q if need be, and kept among its family's sizes
  Texture textTexture(const FontBook::Coverage& c);
  Texture outlinedTexture(const FontBook::Coverage& body, const FontBook::Coverage& outline, int pad, Color fill, Color edge);
  static void release(Texture& t);
  Texture makeTexture(const std::uint32_t* argb, int w, int h, int pitchBytes, bool add);  // straight alpha
  // One copy of a texture, through SDL or the blitter: at its own size at (x, y), or placed.
  void blitExact(Texture& t, const SDL_Rect& src, int x, int y, Color tint, bool opaque);
  void blitPlaced(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot, int flip, Color tint,
                  bool opaque);
  void setClip(const SDL_Rect* r);  // in the viewport, as SDL_RenderSetClipRect
  soft::Target target_{};           // the viewport's pixels while compositing
  soft::Rect clip_{};
  SDL_Surface* surface_ = nullptr;
  void trim();
  // Drops pictures, the ones drawn longest ago first, until `need` more bytes fit the budget;
  // those last drawn before frame `drawnBefore` whatever the budget.
  void makeRoom(std::size_t need, std::uint64_t drawnBefore = 0);
  int scene_ = -1;               // the engine's scene last drawn
  std::uint64_t sceneFrom_ = 0;  // the frame it was first drawn in
  std::size_t dropped_ = 0;      // bytes of pictures dropped since the heap last gave pages back
  Vec2 toScreen(Vec3 world) const;

  SDL_Renderer* r_;
  std::vector<Item> items_;
  std::vector<Shown> shown_;  // what the target holds now, in scene order
  bool prepared_ = false;
  std::unordered_map<std::string, Texture> pictures_;
  std::unordered_map<std::string, float> opaque_;  // picture name -> opaqueInset, once drawn
  std::vector<std::size_t> order_;                 // the items back to front (hideCovered)
  std::vector<SDL_Rect> areas_;                    // what draw() draws again
  std::vector<SDL_Rect> covers_;
  std::unordered_map<std::string, int> steady_;  // frames an exact size has been asked for
  std::unordered_map<std::string, Text> texts_;
  FontBook fonts_;
  std::uint64_t frame_ = 0;
  std::uint64_t lastWhole_ = 0;  // the last frame drawn whole
  std::size_t bytes_ = 0;
  Stats stats_;
  // The camera of the frame being drawn.
  Vec3 camPos_{};
  float ppu_ = 1, halfW_ = 0, halfH_ = 0;
};

}  // namespace gf
