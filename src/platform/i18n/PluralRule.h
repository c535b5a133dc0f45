#pragma once
// The plural rule of a gettext catalog: the C expression of its "Plural-Forms" header
// ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"), read once and evaluated for a
// count. Only what such rules use is understood: n, whole numbers, ! * / % + - < <= > >=
// == != && || ?: and parentheses.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf::i18n {

class PluralRule {
public:
  // The rule of a "Plural-Forms" header value; nothing (and why in `error`) when it cannot
  // be read.
  static std::optional<PluralRule> fromHeader(std::string_view pluralForms, std::string* error = nullptr);
  // Just the expression after "plural=".
  static std::optional<PluralRule> fromExpression(std::string_view expr, int nplurals, std::string* error = nullptr);
  // English: one form for 1, another for everything else.
  static PluralRule germanic();

  int nplurals() const { return nplurals_; }
  // The form to use for `n`, always below nplurals() (a rule that answers more is clamped).
  int index(unsigned long n) const;

private:
  struct Node {
    enum Op : unsigned char { Num, N, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Cond } op = Num;
    unsigned long value = 0;
    int a = -1, b = -1, c = -1;
  };
  unsigned long eval(int node, unsigned long n) const;
  friend class PluralParser;
  std::vector<Node> nodes_;
  int root_ = -1;
  int nplurals_ = 2;
};

}  // namespace gf::i18n
