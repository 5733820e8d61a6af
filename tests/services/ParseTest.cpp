#include "services/Parse.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The records in one line: "rate:N big:{url|image} small:[{..}{..}] more:{url|title|description|image|stars}",
// "-" for an absent record.
std::string describe(const AdsInfo& info) {
  // An item that exists with empty fields prints as "{|}", while an absent one prints as "-", so
  // the table can tell a default record from none.
  const auto item = [](const AdsItemType2& ad) { return "{" + ad.storeUrl + "|" + ad.imageUrl + "}"; };
  std::string out = "rate:";
  // A rate record that is present but gives no rate_condition shows as 10, its default; "-" means
  // there is no record.
  out += info.number_level_passed_to_rate ? std::to_string(info.number_level_passed_to_rate->rate_condition) : "-";
  out += " big:" + (info.smart_more_app.big_ad ? item(*info.smart_more_app.big_ad) : "-");
  out += " small:[";
  // Items follow each other without a separator, as the braces already mark where each ends.
  for (const AdsItemType2& ad : info.smart_more_app.small_ad) out += item(ad);
  out += "] more:";
  if (const auto& more = info.more_app) {
    out += "{" + more->storeUrl + "|" + more->title + "|" + more->description + "|" + more->imageUrl + "|" +
           std::to_string(more->stars) + "}";
  } else {
    out += "-";
  }
  return out;
}

std::string repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// nested(2) gives "[[]]"; the depth is the number of arrays inside one another.
std::string nested(int depth) { return repeated("[", depth) + repeated("]", depth); }

// Numbers the links from zero, so the result shows which entries were kept: smallAds(2) lists "u0"
// and "u1". The items carry no image, hence the empty field after each link in the expected line.
std::string smallAds(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(R"({"url":"u)") + std::to_string(i) + R"("})";
  return R"({"smart_more_app":{"small_ad":[)" + list + "]}}";
}

// The name is free text with spaces and signs, which a test name can't hold, so it appears only in
// the failure message.
struct Case {
  const char* name;
  std::string feed;
  std::string expected;
};

// Expected both for a feed refused whole and for one that is read but yields no record.
const std::string kNone = "rate:- big:- small:[] more:-";

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"whole feed; only the first more_app entry",
       R"({"number_level_passed_to_rate":{"rate_condition":12},
           "smart_more_app":{"big_ad":{"url":"B","image":"b.png"},"small_ad":[{"url":"S1","image":"s1.png"},{"url":"S2","image":"s2.png"}]},
           "more_app":[{"appUrl":"M","title":"T","description":"D","thumbnailUrl":"m.png","star":4},{"appUrl":"X"},{"appUrl":"Y"}]})",
       "rate:12 big:{B|b.png} small:[{S1|s1.png}{S2|s2.png}] more:{M|T|D|m.png|4}"},
      {"no rate key leaves that record absent", R"({"smart_more_app":{}})", kNone},
      {"missing item keys keep the defaults", R"({"smart_more_app":{"big_ad":{}},"more_app":[{}]})",
       "rate:- big:{|} small:[] more:{||||0}"},
      // Values that are no object give records with their defaults and reading goes on.
      {"rate record not an object", R"({"number_level_passed_to_rate":5,"more_app":[{"appUrl":"M"}]})",
       "rate:10 big:- small:[] more:{M||||0}"},
      {"big_ad not an object", R"({"smart_more_app":{"big_ad":"x","small_ad":[{"url":"S"}]}})",
       "rate:- big:{|} small:[{S|}] more:-"},
      {"first more_app element not an object", R"({"more_app":[7,{"appUrl":"M"}]})",
       "rate:- big:- small:[] more:{||||0}"},
      // Mismatches that end the reading: what was read stays.
      {"not JSON", "<html>oops</html>", kNone},
      {"not an object", R"([{"smart_more_app":{}}])", kNone},
      {"smart_more_app not an object", R"({"number_level_passed_to_rate":{},"smart_more_app":[],"more_app":[{}]})",
       "rate:10 big:- small:[] more:-"},
      {"small_ad not an array", R"({"smart_more_app":{"big_ad":{"url":"B"},"small_ad":{}},"more_app":[{}]})",
       "rate:- big:{B|} small:[] more:-"},
      {"small_ad element not an object",
       R"({"smart_more_app":{"small_ad":[{"url":"S1"},"x",{"url":"S3"}]},"more_app":[{}]})",
       "rate:- big:- small:[{S1|}] more:-"},
      {"more_app not an array", R"({"smart_more_app":{"big_ad":{"url":"B"}},"more_app":{"appUrl":"M"}})",
       "rate:- big:{B|} small:[] more:-"},
      {"more_app empty", R"({"more_app":[]})", kNone},
      // Null under each key that is read.
      {"null rate record", R"({"number_level_passed_to_rate":null,"smart_more_app":{"big_ad":{}}})", kNone},
      {"null rate_condition", R"({"number_level_passed_to_rate":{"rate_condition":null},"more_app":[{}]})",
       "rate:10 big:- small:[] more:-"},
      {"null smart_more_app", R"({"smart_more_app":null,"more_app":[{}]})", kNone},
      {"null big_ad", R"({"smart_more_app":{"big_ad":null,"small_ad":[{}]}})", kNone},
      {"null url", R"({"smart_more_app":{"big_ad":{"url":null,"image":"b.png"},"small_ad":[{}]}})",
       "rate:- big:{|} small:[] more:-"},
      {"null image", R"({"smart_more_app":{"small_ad":[{"url":"S1","image":null},{"url":"S2"}]}})",
       "rate:- big:- small:[{S1|}] more:-"},
      {"null small_ad", R"({"smart_more_app":{"big_ad":{"url":"B"},"small_ad":null},"more_app":[{}]})",
       "rate:- big:{B|} small:[] more:-"},
      {"null more_app", R"({"number_level_passed_to_rate":{},"more_app":null})", "rate:10 big:- small:[] more:-"},
      {"null appUrl", R"({"more_app":[{"appUrl":null,"title":"T"}]})", "rate:- big:- small:[] more:{||||0}"},
      {"null title", R"({"more_app":[{"appUrl":"M","title":null,"description":"D"}]})",
       "rate:- big:- small:[] more:{M||||0}"},
      {"null description", R"({"more_app":[{"appUrl":"M","title":"T","description":null,"star":3}]})",
       "rate:- big:- small:[] more:{M|T|||0}"},
      {"null thumbnailUrl", R"({"more_app":[{"description":"D","thumbnailUrl":null,"star":3}]})",
       "rate:- big:- small:[] more:{||D||0}"},
      {"null star", R"({"more_app":[{"thumbnailUrl":"m.png","star":null}]})",
       "rate:- big:- small:[] more:{|||m.png|0}"},
      // Numbers are read from the text the JSON reader gives.
      {"4", R"({"number_level_passed_to_rate":{"rate_condition":4}})", "rate:4 big:- small:[] more:-"},
      {"4.0", R"({"number_level_passed_to_rate":{"rate_condition":4.0}})", "rate:0 big:- small:[] more:-"},
      {"+7", R"({"number_level_passed_to_rate":{"rate_condition":"+7"}})", "rate:7 big:- small:[] more:-"},
      {"-3", R"({"number_level_passed_to_rate":{"rate_condition":"-3"}})", "rate:-3 big:- small:[] more:-"},
      {"2^40", R"({"number_level_passed_to_rate":{"rate_condition":1099511627776}})", "rate:0 big:- small:[] more:-"},
      {"abc", R"({"number_level_passed_to_rate":{"rate_condition":"abc"}})", "rate:0 big:- small:[] more:-"},
      {"star 4.5", R"({"more_app":[{"star":"4.5"}]})", "rate:- big:- small:[] more:{||||0}"},
      {"star empty text", R"({"more_app":[{"star":""}]})", "rate:- big:- small:[] more:{||||0}"},
      // Wrong types are taken as their text.
      {"number and bool as links", R"({"smart_more_app":{"big_ad":{"url":42,"image":true}}})",
       "rate:- big:{42|true} small:[] more:-"},
      {"object as a link", R"({"smart_more_app":{"big_ad":{"url":{"a":1},"image":[1]}}})",
       R"(rate:- big:{{"a":1}|[1]} small:[] more:-)"},
      // Bounds.
      {"10,000 small_ad entries keep 16", smallAds(10000),
       "rate:- big:- small:[{u0|}{u1|}{u2|}{u3|}{u4|}{u5|}{u6|}{u7|}{u8|}{u9|}{u10|}{u11|}{u12|}{u13|}{u14|}{u15|}] "
       "more:-"},
      {"300 KiB refused whole", R"({"more_app":[{"appUrl":"M","title":")" + std::string(300 * 1024, 'x') + R"("}]})",
       kNone},
      {"nesting of 32 is read", R"({"more_app":[{"appUrl":"M","title":)" + nested(29) + "}]}",
       "rate:- big:- small:[] more:{M|" + nested(29) + "|||0}"},
      {"nesting of 33 refused whole", R"({"more_app":[{"appUrl":"M","title":)" + nested(30) + "}]}", kNone},
      {"100,000-deep nesting refused whole", nested(100000), kNone},
      {"brackets inside strings don't count", R"({"more_app":[{"appUrl":")" + repeated("[", 100) + R"("}]})",
       "rate:- big:- small:[] more:{" + repeated("[", 100) + "||||0}"},
  };
  return table;
}

// The parameter is an index into cases(), not the row itself.
class ParseTable : public testing::TestWithParam<std::size_t> {};

TEST_P(ParseTable, ReadsWhatTheFeedHoldsUpToTheFirstMismatch) {
  const Case& c = cases()[GetParam()];
  // The test's own name holds only the index, so the row's name is added to the message.
  EXPECT_EQ(describe(Parse::GetAdsInfo(c.feed)), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Feeds, ParseTable, testing::Range<std::size_t>(0, cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                           return qv::test::caseName(row.param, cases()[row.param].name);
                         });

}  // namespace
