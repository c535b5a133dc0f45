/*
 * Builds templates that each pair a picture name with a function making a fresh scene object for
 * it.
 */
#include "panels/PanelSkins.h"

#include <memory>

#include "panels/Portal.h"
#include "platform/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace gf {

std::vector<Template> panelSkins(std::string_view family, int count, int frames, float frameTime) {
  std::vector<Template> out;
  for (int s = 0; s < count; ++s) {
    const std::string pic = "panel/" + std::string(family) + "/" + std::to_string(s);
    // The function outlives this pass of the loop, so it captures the name, frame count and frame
    // time by value; references would dangle.
    out.push_back(Template{pic, [pic, frames, frameTime] {
                             auto o = std::make_unique<SceneObject>(pic);
                             o->add<Sprite>(pic, Vec2{1, 1});
                             if (frames > 0) {
                               auto& p = o->add<Portal>();
                               // Skin 0 of a family "x" with 2 frames lists "panel/x/0/frame0" and
                               // "panel/x/0/frame1".
                               for (int f = 0; f < frames; ++f) p.frameSprite.push_back(pic + "/frame" + std::to_string(f));
                               p.speedAni = frameTime;
                             }
                             return o;
                           }});
  }
  return out;
}

Template defaultBackPanelTemplate(std::string picture) {
  return Template{picture, [picture] {
                    auto o = std::make_unique<SceneObject>(picture);
                    o->add<Sprite>(picture, Vec2{1, 1});
                    return o;
                  }};
}

}  // namespace gf
