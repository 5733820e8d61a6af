#include "services/Parse.h"

#include "platform/core/Log.h"
#include "platform/net/WebUrl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

using nlohmann::json;

constexpr std::size_t kLoggedChars = 80;  // feed text in the log is cut to this

// Logs why reading ends; false, so a reader can `return stop(...)`.
bool stop(std::string_view why) {
  qv::log("moreapp feed: ", why, "; the rest is not read");
  return false;
}

bool stopAtNull(std::string_view key) { return stop("null under \"" + std::string(key) + "\""); }

// Every value is read as the text the JSON reader gives for it: a string as it stands, anything else as JSON.
std::string textOf(const json& value) { return value.is_string() ? value.get_ref<const std::string&>() : value.dump(); }

// A decimal integer with an optional sign, nothing else; anything that doesn't fit an int gives 0.
int decimalOf(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

// Reads `key` as text into `out`; an absent key leaves it. False when the value is null.
bool readText(const json& object, const char* key, std::string& out) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  if (found->is_null()) return stopAtNull(key);
  out = textOf(*found);
  return true;
}

bool readNumber(const json& object, const char* key, int& out) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  if (found->is_null()) return stopAtNull(key);
  out = decimalOf(textOf(*found));
  return true;
}

// A big or small tile's entry; a value that is no object keeps the defaults.
bool readSmartItem(const json& value, AdsItemType2& item) {
  if (!value.is_object()) return true;
  return readText(value, "url", item.storeUrl) && readText(value, "image", item.imageUrl);
}

bool readMoreAppItem(const json& value, AdsItemType2& item) {
  if (!value.is_object()) return true;
  return readText(value, "appUrl", item.storeUrl) && readText(value, "title", item.title) &&
         readText(value, "description", item.description) && readText(value, "thumbnailUrl", item.imageUrl) &&
         readNumber(value, "star", item.stars);
}

bool readRate(const json& root, AdsInfo& info) {
  const auto found = root.find("number_level_passed_to_rate");
  if (found == root.end()) return true;
  if (found->is_null()) return stopAtNull("number_level_passed_to_rate");
  info.number_level_passed_to_rate.emplace();
  return !found->is_object() || readNumber(*found, "rate_condition", info.number_level_passed_to_rate->rate_condition);
}

bool readSmallAds(const json& smart, Smart_more_app& out) {
  const auto found = smart.find("small_ad");
  if (found == smart.end()) return true;
  if (found->is_null()) return stopAtNull("small_ad");
  if (!found->is_array()) return stop("\"small_ad\" is not an array");
  for (const json& element : *found) {
    if (out.small_ad.size() == Parse::kMaxSmallAds) {
      qv::log("moreapp feed: ", found->size() - Parse::kMaxSmallAds, " small_ad entries past the first ",
              Parse::kMaxSmallAds, " left out");
      break;
    }
    if (!element.is_object()) return stop("a \"small_ad\" element is not an object");
    if (!readSmartItem(element, out.small_ad.emplace_back())) return false;
  }
  return true;
}

bool readSmart(const json& root, Smart_more_app& out) {
  const auto found = root.find("smart_more_app");
  if (found == root.end()) return true;
  if (found->is_null()) return stopAtNull("smart_more_app");
  if (!found->is_object()) return stop("\"smart_more_app\" is not an object");
  if (const auto big = found->find("big_ad"); big != found->end()) {
    if (big->is_null()) return stopAtNull("big_ad");
    if (!readSmartItem(*big, out.big_ad.emplace())) return false;
  }
  return readSmallAds(*found, out);
}

bool readMoreApp(const json& root, AdsInfo& info) {
  const auto found = root.find("more_app");
  if (found == root.end()) return true;
  if (found->is_null()) return stopAtNull("more_app");
  if (!found->is_array()) return stop("\"more_app\" is not an array");
  if (found->empty()) return true;
  return readMoreAppItem(found->front(), info.more_app.emplace());
}

// The deepest nesting of arrays and objects, counted before the reader sees the text; stops counting past `limit`.
int nesting(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

AdsInfo Parse::GetAdsInfo(std::string_view text) {
  AdsInfo info;
  if (text.size() > kMaxBytes) {
    qv::log("moreapp feed: ", text.size(), " bytes, more than ", kMaxBytes, "; not read");
    return info;
  }
  if (nesting(text, kMaxDepth) > kMaxDepth) {
    qv::log("moreapp feed: nested deeper than ", kMaxDepth, "; not read");
    return info;
  }
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    qv::log("moreapp feed: not JSON: '", qv::printableUrl(text, kLoggedChars), "'");
    return info;
  }
  if (!root.is_object()) {
    stop("the answer is not a JSON object: '" + qv::printableUrl(text, kLoggedChars) + "'");
    return info;
  }
  if (readRate(root, info) && readSmart(root, info.smart_more_app)) readMoreApp(root, info);
  return info;
}
