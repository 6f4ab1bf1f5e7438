#include "engine/platform/settings_codec.h"

#include <locale.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vz::settings_codec {
namespace {

// Spelling decides, not value: "3" is whole, "3.0" and "3e2" are not.
bool isWholeNumberText(std::string_view text) {
  return text.find_first_of(".eE") == std::string_view::npos;
}

// The text of a number as JSON writes one:
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text) {
  size_t at = 0;
  auto peek = [&] { return at < text.size() ? text[at] : '\0'; };
  auto digits = [&] {
    const size_t from = at;
    while (peek() >= '0' && peek() <= '9') ++at;
    return at - from;
  };
  if (peek() == '-') ++at;
  if (peek() == '0')
    ++at;
  else if (digits() == 0)
    return false;
  if (peek() == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  if (peek() == 'e' || peek() == 'E') {
    ++at;
    if (peek() == '+' || peek() == '-') ++at;
    if (digits() == 0) return false;
  }
  return at == text.size();
}

// True when the digits before the exponent are all zero: the number is zero
// whatever its exponent says.
bool hasZeroSignificand(std::string_view text) {
  for (char c : text.substr(0, text.find_first_of("eE")))
    if (c >= '1' && c <= '9') return false;
  return true;
}

// Reads a number's text in the "C" locale, correctly rounded. (RapidJSON's
// own conversion is not used: the release Debian ships, which the desktop
// build takes, misreads texts near the smallest subnormal, e.g. 2e-324 as
// 5e-324 and 1e-326 as -2.8e306; the NDK's C++ library has no from_chars for
// double.) Bionic reads numbers the same in every locale; glibc is told.
double readDouble(const std::string& text, char** end) {
#if defined(__ANDROID__)
  return std::strtod(text.c_str(), end);
#else
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return cLocale ? strtod_l(text.c_str(), end, cLocale) : std::strtod(text.c_str(), end);
#endif
}

// The value of a JSON number's text; false when no double holds it (beyond
// the largest double, or so small that it would read as zero). Whole numbers
// that fit in 64 bits stay whole.
bool numberFrom(std::string_view text, Value& out) {
  if (isWholeNumberText(text)) {
    long long whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (ec == std::errc() && end == text.data() + text.size()) {
      out = whole;
      return true;
    }
  }
  const std::string terminated(text);
  char* end = nullptr;
  const double d = readDouble(terminated, &end);
  if (end != terminated.c_str() + terminated.size() || !std::isfinite(d)) return false;
  if (d == 0 && !hasZeroSignificand(text)) return false;
  out = d;
  return true;
}

// Whether RapidJSON reads a number's text without refusing it.
bool rapidJsonTakes(const std::string& number) {
  struct Taker : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Taker> {};
  rapidjson::StringStream stream(number.c_str());
  Taker taker;
  rapidjson::Reader reader;
  return !reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, taker).IsError();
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

// RapidJSON refuses a whole document for one number with a large exponent
// (even 0e999), though it hands numbers over as text. Such numbers are put out
// of its way first: each becomes a null of the same length whose place is
// kept, so the reader can tell it from a null that was there and read the
// number's own text instead. Returns the places and the numbers' texts.
std::map<size_t, std::string> nullOutHugeNumbers(std::string& text) {
  std::map<size_t, std::string> nulled;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {  // a text: skip it, escapes included
      for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\') ++at;
      ++at;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const size_t end = text.find_first_not_of("0123456789+-.eE", at);
      const size_t size = (end == std::string::npos ? text.size() : end) - at;
      std::string_view number(text.data() + at, size);
      // (Only a whole, valid number is replaced: nothing that is not JSON
      // becomes JSON this way.)
      if (size >= 4 && isJsonNumber(number) && !rapidJsonTakes(std::string(number))) {
        nulled.emplace(at, number);
        text.replace(at, size, "null" + std::string(size - 4, ' '));
      }
      at += size;
    } else {
      ++at;
    }
  }
  return nulled;
}

// The SAX handler that keeps the bool, number and text members of the
// top-level object. Lists and objects inside it only count depth; the parse
// stops when they go deeper than kMaxDepth.
class MemberHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, MemberHandler> {
 public:
  MemberHandler(const rapidjson::StringStream& stream, const std::map<size_t, std::string>& nulled,
                Values& out, ReadResult& result)
      : stream_(stream), nulled_(nulled), out_(out), result_(result) {}

  bool StartObject() { return open(true); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(false); }
  bool EndArray(rapidjson::SizeType) { return close(); }
  bool Key(const char* text, rapidjson::SizeType size, bool) {
    if (depth_ == 1) key_.assign(text, size);
    return true;
  }
  bool String(const char* text, rapidjson::SizeType size, bool) {
    return take(std::string(text, size));
  }
  bool Bool(bool b) { return take(b); }
  bool Null() {
    if (!inObject()) return false;
    // The stream stands just after the four letters.
    auto number = nulled_.find(stream_.Tell() - 4);
    if (number != nulled_.end()) return takeNumber(number->second);
    skip("null is not a bool, number or text");
    return true;
  }
  bool RawNumber(const char* text, rapidjson::SizeType size, bool) {
    if (!inObject()) return false;
    return takeNumber(std::string_view(text, size));
  }
  // Not reached with the flags the reader is given.
  bool Default() { return false; }

  bool tooDeep() const { return tooDeep_; }
  bool notAnObject() const { return notAnObject_; }

 private:
  bool takeNumber(std::string_view number) {
    if (depth_ != 1) return true;
    Value v;
    if (numberFrom(number, v))
      out_[key_] = std::move(v);
    else
      skip("the number " + std::string(number.substr(0, 40)) + " is beyond the range of a double");
    return true;
  }
  // Whether the value being read is inside the top-level object; a document
  // that is no object stops at its first value.
  bool inObject() {
    if (depth_ == 0) notAnObject_ = true;
    return depth_ > 0;
  }
  bool open(bool object) {
    if (depth_ == 0 && !object) return inObject();
    if (depth_ == 1) skip("a list or object is not a bool, number or text");
    if (++depth_ > kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }
  bool take(Value v) {
    if (!inObject()) return false;
    if (depth_ == 1) out_[key_] = std::move(v);
    return true;
  }
  void skip(const std::string& why) {
    if (depth_ != 1) return;
    out_.erase(key_);
    result_.skipped.push_back("\"" + key_ + "\": " + why);
  }

  const rapidjson::StringStream& stream_;
  const std::map<size_t, std::string>& nulled_;
  Values& out_;
  ReadResult& result_;
  int depth_ = 0;
  bool tooDeep_ = false;
  bool notAnObject_ = false;
  std::string key_;  // the member of the top-level object being read
};

constexpr unsigned kReadFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// One pass of the reader over `text`; false with the reason when the text is
// no settings object.
bool readOnce(const std::string& text, const std::map<size_t, std::string>& nulled, Values& out,
              ReadResult& result, rapidjson::ParseErrorCode& code) {
  out.clear();
  result.skipped.clear();
  rapidjson::StringStream stream(text.c_str());
  MemberHandler handler(stream, nulled, out, result);
  rapidjson::Reader reader;
  const rapidjson::ParseResult parsed = reader.Parse<kReadFlags>(stream, handler);
  code = parsed.Code();
  if (!parsed.IsError()) return true;
  const std::string at = " at offset " + std::to_string(parsed.Offset());
  if (handler.notAnObject())
    result.reason = "not a JSON object";
  else if (handler.tooDeep())
    result.reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels" + at;
  else
    result.reason = rapidjson::GetParseError_En(code) + at;
  return false;
}

}  // namespace

ReadResult read(std::string_view text, Values& out) {
  ReadResult result;
  out.clear();
  // The reader's stream ends at a NUL byte, which no JSON text holds.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    result.reason = "a NUL byte at offset " + std::to_string(nul);
    return result;
  }
  std::string copy(text);
  rapidjson::ParseErrorCode code = rapidjson::kParseErrorNone;
  result.ok = readOnce(copy, {}, out, result, code);
  if (!result.ok && code == rapidjson::kParseErrorNumberTooBig) {
    const std::map<size_t, std::string> nulled = nullOutHugeNumbers(copy);
    result.ok = readOnce(copy, nulled, out, result, code);
  }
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
