#include "panels/PanelSkins.h"

#include <memory>

#include "panels/Portal.h"
#include "platform/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace gf {

std::string panelPictureKind(std::string_view kindName) {
  static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
      {"BasicPanel", "basic"},   {"EmptyPanel", "empty"},   {"LockedPanel", "locked"}, {"RockPanel", "rock"},
      {"ShadedPanel", "shaded"}, {"FrostPanel", "frost"},   {"PortalA", "portalA"},    {"PortalB", "portalB"},
  };
  for (const auto& [name, pic] : kinds)
    if (name == kindName) return std::string(pic);
  return "basic";
}

std::vector<Template> panelSkins(std::string_view kindName, int count, int frames, float frameTime) {
  const std::string family = panelPictureKind(kindName);
  const bool portal = family == "portalA" || family == "portalB";
  std::vector<Template> out;
  for (int s = 0; s < count; ++s) {
    const std::string pic = "panel/" + family + "/" + std::to_string(s);
    out.push_back(Template{pic, [pic, portal, frames, frameTime] {
                             auto o = std::make_unique<SceneObject>(pic);
                             o->add<Sprite>(pic, Vec2{1, 1});
                             if (portal && frames > 0) {
                               auto& p = o->add<Portal>();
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
