/*
 * Turns the plural expression of a catalog header into a tree and evaluates it for a count.
 * fromHeader() cuts two fields out of the header value and gives them to fromExpression(), where
 * PluralParser appends nodes to the rule and links them by position in nodes_. A failure travels
 * up the parser as -1, and a rule comes back only if the whole expression was read. index() then
 * evaluates from root_ and limits the result to the forms there are.
 */
#include "platform/i18n/PluralRule.h"

#include <cctype>

namespace gf::i18n {

// Recursive descent over C's precedence: ?: then || && == != < <= > >= + - * / % and unary !.
class PluralParser {
public:
  PluralParser(std::string_view s, PluralRule& rule) : s_(s), r_(rule) {}

  bool parse(std::string* error) {
    const int root = conditional();
    skip();
    // A readable start is not enough: "n != 1 x" stops at "x" and fails.
    if (root < 0 || pos_ != s_.size()) {
      if (error) *error = "the plural expression cannot be read at \"" + std::string(s_.substr(std::min(pos_, s_.size()))) + "\"";
      return false;
    }
    r_.root_ = root;
    return true;
  }

private:
  using Op = PluralRule::Node::Op;
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool eat(std::string_view tok) {
    skip();
    if (s_.substr(pos_, tok.size()) != tok) return false;
    // "<" must not swallow the start of "<=", nor "=" of "=="; "!" must not be "!=".
    if (tok.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' && (tok == "<" || tok == ">" || tok == "!")) return false;
    pos_ += tok.size();
    return true;
  }
  // Children are added before their parent and have lower positions, so eval() cannot run in a
  // circle. Positions also stay valid when nodes_ grows, as pointers would not.
  int node(Op op, int a = -1, int b = -1, int c = -1, unsigned long v = 0) {
    if (depth_ > 200 || r_.nodes_.size() > 4096) return -1;  // no rule is that large
    r_.nodes_.push_back({op, v, a, b, c});
    return int(r_.nodes_.size()) - 1;
  }
  int conditional() {
    ++depth_;
    int cond = logicalOr();
    if (cond >= 0 && eat("?")) {
      // Both branches may be conditionals themselves, so "n==1 ? 0 : n==2 ? 1 : 2" puts the second
      // test in the "no" branch of the first.
      const int yes = conditional();
      if (yes < 0 || !eat(":")) return --depth_, -1;
      const int no = conditional();
      cond = no < 0 ? -1 : node(Op::Cond, cond, yes, no);
    }
    --depth_;
    return cond;
  }
  // One precedence level: `next` reads the operands, which bind tighter. The loop makes each
  // result the new left side, so 10 - 3 - 2 is (10 - 3) - 2 = 5.
  template <class Next>
  int binary(Next next, std::initializer_list<std::pair<std::string_view, Op>> ops) {
    int left = (this->*next)();
    while (left >= 0) {
      bool found = false;
      for (const auto& [tok, op] : ops)
        if (eat(tok)) {
          const int right = (this->*next)();
          left = right < 0 ? -1 : node(op, left, right);
          found = true;
          break;
        }
      if (!found) break;
    }
    return left;
  }
  int logicalOr() { return binary(&PluralParser::logicalAnd, {{"||", Op::Or}}); }
  int logicalAnd() { return binary(&PluralParser::equality, {{"&&", Op::And}}); }
  int equality() { return binary(&PluralParser::relation, {{"==", Op::Eq}, {"!=", Op::Ne}}); }
  int relation() { return binary(&PluralParser::additive, {{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}}); }
  int additive() { return binary(&PluralParser::multiplicative, {{"+", Op::Add}, {"-", Op::Sub}}); }
  int multiplicative() { return binary(&PluralParser::unary, {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}); }
  // Binds tighter than the binary operators: "!n % 10" is (!n) % 10.
  int unary() {
    if (eat("!")) {
      ++depth_;
      const int a = unary();
      --depth_;
      return a < 0 ? -1 : node(Op::Not, a);
    }
    return primary();
  }
  int primary() {
    skip();
    if (eat("(")) {
      // Parentheses need no node; the shape of the tree keeps the grouping.
      const int inner = conditional();
      return inner >= 0 && eat(")") ? inner : -1;
    }
    if (eat("n")) return node(Op::N);
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      unsigned long v = 0;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
        // Tested before each digit, so v stays at or below 1000000009 and fits an unsigned long of
        // 32 bits.
        if (v > 100000000UL) return -1;
        v = v * 10 + unsigned(s_[pos_++] - '0');
      }
      return node(Op::Num, -1, -1, -1, v);
    }
    return -1;
  }

  std::string_view s_;
  PluralRule& r_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

std::optional<PluralRule> PluralRule::fromExpression(std::string_view expr, int nplurals, std::string* error) {
  // With at most six forms, each form number fits the single digit that Catalog::parse() accepts
  // in msgstr[N].
  if (nplurals < 1 || nplurals > 6) {
    if (error) *error = "nplurals must be 1 to 6, not " + std::to_string(nplurals);
    return std::nullopt;
  }
  PluralRule r;
  r.nplurals_ = nplurals;
  PluralParser p(expr, r);
  if (!p.parse(error)) return std::nullopt;
  return r;
}

std::optional<PluralRule> PluralRule::fromHeader(std::string_view h, std::string* error) {
  auto field = [&](std::string_view name) -> std::optional<std::string_view> {
    // "plural" is also the end of "nplurals": a name counts only where a word starts.
    for (auto at = h.find(name); at != h.npos; at = h.find(name, at + 1)) {
      // In "nplurals=2; plural=n != 1;" the first "plural" is at 1, after an "n", and is passed
      // over; the one at 12 counts.
      if (at > 0 && std::isalnum(static_cast<unsigned char>(h[at - 1]))) continue;
      std::size_t b = at + name.size();
      while (b < h.size() && h[b] == ' ') ++b;
      if (b >= h.size() || h[b] != '=') continue;
      ++b;
      const auto e = h.find(';', b);
      return h.substr(b, e == h.npos ? h.npos : e - b);
    }
    return std::nullopt;
  };
  const auto np = field("nplurals"), expr = field("plural");
  if (!np || !expr) {
    if (error) *error = "Plural-Forms wants \"nplurals=N; plural=EXPRESSION;\"";
    return std::nullopt;
  }
  int n = 0;
  for (char ch : *np) {
    if (ch == ' ') continue;
    // The limit on n keeps it at 109 or less, so it cannot overflow. An empty value leaves 0,
    // which fromExpression() refuses.
    if (!std::isdigit(static_cast<unsigned char>(ch)) || n > 10) {
      if (error) *error = "nplurals is not a number";
      return std::nullopt;
    }
    n = n * 10 + (ch - '0');
  }
  return fromExpression(*expr, n, error);
}

// The result is used unchecked because this fixed expression parses. It gives form 0 for 1 and
// form 1 for other counts.
PluralRule PluralRule::germanic() { return *fromExpression("n != 1", 2); }

unsigned long PluralRule::eval(int i, unsigned long n) const {
  const Node& x = nodes_[std::size_t(i)];
  switch (x.op) {
    case Node::Num: return x.value;
    case Node::N: return n;
    case Node::Not: return !eval(x.a, n);
    case Node::Mul: return eval(x.a, n) * eval(x.b, n);
    case Node::Div: {
      const unsigned long d = eval(x.b, n);
      // A zero divisor gives 0, since dividing by it would be undefined.
      return d ? eval(x.a, n) / d : 0;
    }
    case Node::Mod: {
      const unsigned long d = eval(x.b, n);
      return d ? eval(x.a, n) % d : 0;
    }
    case Node::Add: return eval(x.a, n) + eval(x.b, n);
    // Unsigned: n - 2 wraps to a huge number for n = 1.
    case Node::Sub: return eval(x.a, n) - eval(x.b, n);
    case Node::Lt: return eval(x.a, n) < eval(x.b, n);
    case Node::Le: return eval(x.a, n) <= eval(x.b, n);
    case Node::Gt: return eval(x.a, n) > eval(x.b, n);
    case Node::Ge: return eval(x.a, n) >= eval(x.b, n);
    case Node::Eq: return eval(x.a, n) == eval(x.b, n);
    case Node::Ne: return eval(x.a, n) != eval(x.b, n);
    case Node::And: return eval(x.a, n) && eval(x.b, n);
    case Node::Or: return eval(x.a, n) || eval(x.b, n);
    // Just the chosen branch is evaluated.
    case Node::Cond: return eval(x.a, n) ? eval(x.b, n) : eval(x.c, n);
  }
  return 0;
}

int PluralRule::index(unsigned long n) const {
  // Without an expression, 1 takes form 0 and other counts form 1, or form 0 if there is no other.
  if (root_ < 0) return n == 1 ? 0 : std::min(1, nplurals_ - 1);
  const unsigned long v = eval(root_, n);
  // A result of 5 with three forms becomes 2, so callers can use it as a position.
  return v >= unsigned(nplurals_) ? nplurals_ - 1 : int(v);
}

}  // namespace gf::i18n
