#pragma once
// Less motion on screen, for players who need it (the "ReduceMotion" setting): no shaking,
// fewer and shorter particles, fades in place of bounces and shrinks, a still outline for
// the hint. Read only where something moves for show; play never asks, so the rules, their
// timings and the traces are the same either way. One setting for the whole program, like
// the language.
namespace gf::motion {

bool reduced();
void setReduced(bool on);

}  // namespace gf::motion
