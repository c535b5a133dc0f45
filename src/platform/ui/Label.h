#pragma once
// A line (or a few lines) of text drawn at its object's world transform. `fontSize` is the
// height of a line in the object's local units.
//
// A text a player reads comes from a source: a function that makes it in the current
// language (setSource). The label makes its text again whenever the language changes, so a
// window shows the new language at once. Texts with no source (numbers) are shown as set.
//
// `box` is the room the text has, in the same units: a text wider than box.x is wrapped at
// its spaces (and between CJK characters) while the lines fit in box.y, and made smaller as
// far as it must. A zero box.y allows only the lines the text has. A zero box.x means no
// box: the text is shown as it is.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Vec3.h"
#include "platform/i18n/Translate.h"

namespace gf {

enum class TextAlign { Left, Center, Right };

class Label : public Component {
public:
  Label() = default;
  explicit Label(std::string t, float size = 1) : text(std::move(t)), fontSize(size) {}
  std::string text;
  float fontSize = 1;
  Vec2 box{};
  Color color{};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  float outline = 0;  // outline thickness as a share of fontSize (0: none)
  Color outlineColor{0, 0, 0, 1};
  int sortOrder = 0;
  bool visible = true;
  // The language the text is written in when it is not the current one (a language's own
  // name in the language list): it picks the font. Empty: the current language.
  std::string lang;

  // Makes the text now and again at every change of language.
  void setSource(std::function<std::string()> make) {
    source_ = std::move(make);
    generation_ = 0;
    refresh();
  }
  // Shorthand for a fixed text: setSource of tr(msgid). Mark the text with N_() where it
  // is written, so that tools/po.sh finds it.
  void setMsgid(const char* msgid) {
    setSource([msgid] { return tr(msgid); });
  }
  bool hasSource() const { return bool(source_); }
  // Code that sets `text` itself takes the text over: the source is dropped at the next
  // change of language rather than undo what the code wrote.
  void refresh() {
    if (!source_) return;
    if (generation_ != 0 && text != made_) {
      source_ = nullptr;
      return;
    }
    text = made_ = source_();
    generation_ = i18n::generation();
  }

  void awake() override {
    if (source_ && generation_ != i18n::generation()) refresh();
  }
  void update(double) override {
    if (source_ && generation_ != i18n::generation()) refresh();
  }

private:
  std::function<std::string()> source_;
  std::string made_;
  unsigned generation_ = 0;
};

}  // namespace gf
