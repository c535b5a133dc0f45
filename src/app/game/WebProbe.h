#pragma once
// What the browser test (tools/web-test.py) asks the running game, in the page:
// gemfall_probe() returns one line of JSON with where the buttons of the screen on show are
// (in the page's CSS pixels, for touches), the score, a move that matches and the progress.
// Only the browser build exports it; it only reads.
namespace gf {

class Engine;

void setProbedEngine(Engine* engine);

}  // namespace gf
