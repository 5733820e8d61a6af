// libFuzzer target: any bytes as the promotion server's answer. Reading must neither crash, leak nor
// run long, and must keep its bounds whatever comes.

#include "platform/core/Log.h"
#include "services/Parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::setLogSink([](std::string_view) {});  // a log line per input would be most of the run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const AdsInfo info = Parse::GetAdsInfo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (info.smart_more_app.small_ad.size() > Parse::kMaxSmallAds) std::abort();
  if (size > Parse::kMaxBytes && (info.number_level_passed_to_rate || info.smart_more_app.big_ad || info.more_app)) {
    std::abort();
  }
  return 0;
}
