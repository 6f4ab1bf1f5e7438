// Reading of the particle designer's property lists: one top-level <dict>
// of <key> and value pairs (<real>, <integer>, <string>, <true/>, <false/>).
#pragma once

#include <map>
#include <string>

namespace vz::plist {

struct Value {
  std::string text;   // strings as they stand; numbers as written
  double number = 0;  // numbers and booleans (1/0); 0 for strings
  bool isNumber = false;
};

using Dict = std::map<std::string, Value>;

// Parses the top-level dictionary. False with `error` set when the text is
// not well-formed XML or holds no <plist><dict>.
bool parse(const std::string& xml, Dict& out, std::string& error);

// A number by key; `fallback` when the key is missing or not a number.
double number(const Dict& d, const std::string& key, double fallback = 0);
// A string by key; "" when missing.
std::string text(const Dict& d, const std::string& key);

}  // namespace vz::plist
