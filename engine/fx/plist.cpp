/*
 * Reads a flat property list into a map with pugixml and answers lookups with a fallback, so
 * callers need no check for missing keys. parse() pairs each key of the top dictionary with the
 * element after it, and readValue() turns that element into text and, where possible, a number.
 * Nested containers are not descended into.
 */
#include "engine/fx/plist.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace vz::plist {
namespace {

Value readValue(const pugi::xml_node& node) {
  Value v;
  const char* tag = node.name();
  if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
    v.isNumber = true;
    v.number = tag[0] == 't' ? 1 : 0;
    v.text = tag;
    return v;
  }
  v.text = node.child_value();
  if (std::strcmp(tag, "real") == 0 || std::strcmp(tag, "integer") == 0) {
    char* end = nullptr;
    v.number = std::strtod(v.text.c_str(), &end);
    // strtod leaves `end` at the start when it reads no number, so "abc" is rejected while "12px"
    // counts as 12.
    v.isNumber = end != v.text.c_str();
  }
  return v;
}

}  // namespace

bool parse(const std::string& xml, Dict& out, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    error = std::string("not well-formed XML: ") + result.description() + " at byte " +
            std::to_string(result.offset);
    return false;
  }
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) {
    error = "no <plist><dict>";
    return false;
  }
  // Cleared only once the document has passed both checks, so a failed parse leaves the caller's
  // map as it was.
  out.clear();
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    // A key followed directly by another key has no value; skipping it keeps the second key from
    // being read as one. For a repeated key the last value wins.
    if (!value || std::strcmp(value.name(), "key") == 0) continue;
    out[key.child_value()] = readValue(value);
  }
  return true;
}

double number(const Dict& d, const std::string& key, double fallback) {
  auto it = d.find(key);
  return it != d.end() && it->second.isNumber ? it->second.number : fallback;
}

std::string text(const Dict& d, const std::string& key) {
  auto it = d.find(key);
  return it != d.end() ? it->second.text : std::string();
}

}  // namespace vz::plist
