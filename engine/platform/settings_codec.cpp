/*
 * Turns JSON text into a map of settings values and back. Reading runs a state machine over the
 * text: malformed text empties the map, while a member whose value cannot be held is only listed
 * as skipped. Writing prints the map through rapidjson, then reads its own output again and hands
 * it over only if the same values come back. A number's spelling carries its kind between the two
 * directions: a point or an exponent marks a double.
 */
#include "engine/platform/settings_codec.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>
#include <cmath>

namespace vz::settings_codec {
namespace {

// Spelling decides, not value: "3" is whole, "3.0" and "3e2" are not.
bool isWholeNumberText(std::string_view text) {
  return text.find_first_of(".eE") == std::string_view::npos;
}

// The value of a JSON number's text; false when no double holds it.
bool numberFrom(std::string_view text, Value& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // A whole number too big for long long, such as 9223372036854775808, fails this conversion and
  // goes on to be kept as a double.
  if (isWholeNumberText(text)) {
    long long whole = 0;
    auto [end, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && end == last) {
      out = whole;
      return true;
    }
  }
  // Correctly rounded and independent of the locale.
  double d = 0;
  auto [end, ec] = std::from_chars(first, last, d);
  // 1e400 ends here with an out-of-range error, and the caller then skips that member instead of
  // failing the whole text.
  if (ec != std::errc() || end != last || !std::isfinite(d)) return false;
  out = d;
  return true;
}

// The shortest text that reads back as exactly `d`, always with a point or an
// exponent, so it reads back as a double and not as a whole number.
std::string doubleText(double d) {
  char buf[64];
  // For 3.0 this gives "3", which becomes "3.0" below; 1e300 gives "1e+300" and stays as it is.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string text(buf, ec == std::errc() ? end : buf);
  if (isWholeNumberText(text)) text += ".0";
  return text;
}

// A reader of JSON text (RFC 8259) that keeps the members of the top-level
// object. It keeps its own stack of open lists and objects, so nesting costs
// no native stack, and stops at kMaxDepth. Numbers are taken from their text
// (numberFrom), so one that no double holds leaves out only its member.
class Reader {
 public:
  // Text, map and result are only borrowed and must outlive the reader. One reader serves one run,
  // since the position is not reset.
  Reader(std::string_view text, Values& out, ReadResult& result)
      : text_(text), out_(out), result_(result) {}

  // Each turn handles what expect_ allows next, until the outermost bracket is popped. For {"a":1}
  // the turns are: key and colon, the value 1, then the closing brace, which leaves open_ empty
  // and ends the loop.
  bool run() {
    space();
    if (peek() != '{') return fail("not a JSON object");
    open('{');
    while (!open_.empty()) {
      space();
      switch (expect_) {
        case Expect::MemberOrClose:  // just after '{'
          if (peek() == '}') {
            close();
          } else if (keyAndColon()) {
            expect_ = Expect::Value;
          } else {
            return false;
          }
          break;
        case Expect::ItemOrClose:  // just after '['
          if (peek() == ']')
            close();
          else
            expect_ = Expect::Value;
          // When an item follows, nothing has been consumed yet; the next turn reads it as a
          // value.
          break;
        case Expect::Value:
          if (!value()) return false;
          break;
        case Expect::CommaOrClose:
          if (peek() == (open_.back() == '{' ? '}' : ']')) {
            close();
          } else if (peek() == ',') {
            ++at_;
            space();
            // A comma commits to another member or item, so {"a":1,} fails here for want of a name
            // and [1,] fails on the next turn as a missing value.
            if (open_.back() == '{' && !keyAndColon()) return false;
            expect_ = Expect::Value;
          } else {
            return fail("expected ',' or the end of a list or object");
          }
          break;
      }
    }
    space();
    // Checked by position, because peek gives '\0' both at the end and for a real NUL byte.
    if (at_ != text_.size()) return fail("text after the object");
    return true;
  }

 private:
  // A closing bracket is accepted right after the opening one or after a complete value, but not
  // after a comma.
  enum class Expect { MemberOrClose, ItemOrClose, Value, CommaOrClose };

  void open(char bracket) {
    ++at_;
    open_.push_back(bracket);
    expect_ = bracket == '{' ? Expect::MemberOrClose : Expect::ItemOrClose;
  }
  // The finished list or object is itself a value of the level around it, so a comma or that
  // level's end comes next.
  void close() {
    ++at_;
    open_.pop_back();
    expect_ = Expect::CommaOrClose;
  }

  // One value: a list or object opens a level (run's loop reads what is in
  // it); a scalar is taken when it is a member of the top-level object.
  bool value() {
    const char c = peek();
    // Set first as the state after a scalar; open overwrites it when a list or object begins.
    expect_ = Expect::CommaOrClose;
    if (c == '{' || c == '[') {
      // Must come before open, because skip ignores anything deeper than the top level. The
      // contents are still parsed, so bad syntax inside them fails the whole text.
      if (open_.size() == 1) skip("a list or object is not a bool, number or text");
      if (open_.size() >= static_cast<size_t>(kMaxDepth))
        return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      open(c);
    } else if (c == '"') {
      std::string s;
      if (!string(s)) return false;
      take(std::move(s));
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::string_view number;
      if (!numberText(number)) return false;
      Value v;
      if (numberFrom(number, v))
        take(std::move(v));
      else
        skip("the number " + std::string(number.substr(0, 40)) +
             " is beyond the range of a double");
    } else if (literal("true")) {
      take(true);
    } else if (literal("false")) {
      take(false);
    } else if (literal("null")) {
      skip("null is not a bool, number or text");
    } else {
      return fail("not a JSON value");
    }
    return true;
  }

  // Names are checked at each level, but key_ changes only at depth 1, so nested names never
  // replace the top-level one.
  bool keyAndColon() {
    if (peek() != '"') return fail("expected a member name");
    std::string name;
    if (!string(name)) return false;
    space();
    if (peek() != ':') return fail("expected ':'");
    ++at_;
    if (open_.size() == 1) key_ = std::move(name);
    return true;
  }

  // Expects at_ on the opening quote and appends the decoded text to `out`, leaving at_ just past
  // the closing quote.
  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and count as control
      // characters below.
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20) return fail("a control character in a text");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (at_ >= text_.size()) break;
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          if (!hex4(code)) return fail("a bad \\u escape");
          if (code >= 0xD800 && code <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            // If the second escape is no low half, at_ returns here and the main loop reads that
            // escape on its own.
            size_t mark = at_;
            at_ += 2;
            unsigned low = 0;
            if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF)
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
              at_ = mark;
          }
          // A lone half of a surrogate pair is no character.
          if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
          appendUtf8(code, out);
          break;
        }
        default:
          return fail("a bad escape in a text");
      }
    }
    return fail("a text without its closing quote");
  }

  // On failure at_ may already have moved past some digits; a caller that wants to go on must
  // restore it.
  bool hex4(unsigned& code) {
    if (text_.size() - at_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[at_++];
      int d = h >= '0' && h <= '9'   ? h - '0'
              : h >= 'a' && h <= 'f' ? h - 'a' + 10
              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      code = code * 16 + static_cast<unsigned>(d);
    }
    return true;
  }

  // The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
  // Callers pass no surrogates and at most 0x10FFFF.
  static void appendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The text of a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool numberText(std::string_view& out) {
    const size_t start = at_;
    auto digits = [this] {
      size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    if (peek() == '-') ++at_;
    // A leading zero stands alone: for 012 the number ends after the 0, and the 1 is then rejected
    // as neither a comma nor a close.
    if (peek() == '0') {
      ++at_;
    } else if (digits() == 0) {
      return fail("a bad number");
    }
    if (peek() == '.') {
      ++at_;
      if (digits() == 0) return fail("a bad number");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (digits() == 0) return fail("a bad number");
    }
    out = text_.substr(start, at_ - start);
    return true;
  }

  // Moves at_ only on a match, so the words can be tried in turn. In "truex" the x is left over
  // and fails in run.
  bool literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Nested scalars are parsed but dropped. A repeated name overwrites, so {"a":1,"a":2} keeps 2.
  void take(Value v) {
    if (open_.size() == 1) out_[key_] = std::move(v);
  }
  void skip(const std::string& why) {
    if (open_.size() != 1) return;
    // An earlier value of the same name goes too, so the last one decides: {"a":1,"a":null} leaves
    // no "a".
    out_.erase(key_);
    result_.skipped.push_back("\"" + key_ + "\": " + why);
  }

  // No JSON token starts with '\0', so callers can compare at the end of the text without a bounds
  // check.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Returns false so that callers can return it directly. The offset is where reading stopped,
  // which may be just past the offending byte.
  bool fail(std::string why) {
    result_.reason = std::move(why) + " at offset " + std::to_string(at_);
    return false;
  }

  std::string_view text_;
  Values& out_;
  ReadResult& result_;
  // Never exceeds text_.size(); substr would throw and the subtraction in hex4 would wrap
  // otherwise.
  size_t at_ = 0;
  std::string open_;  // the open lists and objects, innermost last
  std::string key_;   // the member of the top-level object being read
  Expect expect_ = Expect::MemberOrClose;
};

}  // namespace

ReadResult read(std::string_view text, Values& out) {
  out.clear();
  ReadResult result;
  Reader reader(text, out, result);
  result.ok = reader.run();
  // Members taken before the error are dropped, so a caller never sees half a file.
  if (!result.ok) out.clear();
  return result;
}

// `reason` is set only on failure and is not cleared on success, so a caller that tests it must
// pass it in empty. On failure `out` stays empty.
bool write(const Values& values, std::string& out, std::string& reason) {
  out.clear();
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  bool ok = writer.StartObject();
  for (const auto& [key, value] : values) {
    // After the first refusal `ok` short-circuits the remaining writer calls. The explicit size
    // keeps a key with a NUL byte whole.
    ok = ok && writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
    if (auto b = std::get_if<bool>(&value)) {
      ok = ok && writer.Bool(*b);
    } else if (auto i = std::get_if<long long>(&value)) {
      ok = ok && writer.Int64(*i);
    } else if (auto d = std::get_if<double>(&value)) {
      if (!std::isfinite(*d)) {
        reason = "\"" + key + "\" is not a finite number";
        return false;
      }
      std::string text = doubleText(*d);
      // Written raw so that the spelling from doubleText, with its point or exponent, reaches the
      // file unchanged.
      ok = ok && writer.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
    } else {
      const auto& s = std::get<std::string>(value);
      ok = ok && writer.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    }
  }
  ok = ok && writer.EndObject();
  if (!ok) {
    reason = "the JSON writer refused a value";
    return false;
  }
  std::string text(buffer.GetString(), buffer.GetSize());
  text += "\n";
  // What is written must read back as itself; anything else would be lost
  // (or make the whole file unreadable) at the next start.
  Values again;
  ReadResult check = read(text, again);
  // Variants compare by kind as well as value, so a double 3.0 coming back as the whole number 3
  // would count as a difference.
  if (!check.ok || !check.skipped.empty() || again != values) {
    reason = check.ok ? "the text does not read back as the same values"
                      : "the text does not read back: " + check.reason;
    return false;
  }
  out = std::move(text);
  return true;
}

}  // namespace vz::settings_codec
