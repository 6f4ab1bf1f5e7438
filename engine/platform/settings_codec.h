// The text of "settings.json": one JSON object whose members are bools,
// whole numbers, other numbers and texts. Reading never recurses (a file
// nested thousands of levels deep is refused, not a stack overflow), reads
// every number exactly, and keeps the other members when one of them cannot
// be held (a number beyond the range of a double, a list). Writing gives
// text that reads back as exactly the same values, or nothing at all.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vz::settings_codec {

using Value = std::variant<bool, long long, double, std::string>;
using Values = std::map<std::string, Value>;

// Deepest nesting a file may have (a settings file has one level).
inline constexpr int kMaxDepth = 64;

struct ReadResult {
  bool ok = false;
  std::string reason;                // why the text is no settings object (when !ok)
  std::vector<std::string> skipped;  // members that were left out, with why
};

// Reads the members of a settings object into `out` (cleared first).
ReadResult read(std::string_view text, Values& out);

// The file's text for `values`. False (with `reason`) when the text would
// not read back as the same values; nothing should be written then.
bool write(const Values& values, std::string& out, std::string& reason);

}  // namespace vz::settings_codec
