// libFuzzer target: any bytes as the remote settings, read as the shipped defaults and as the cache of the
// server's last answer (the server's answer goes through the same reading and checks). Whatever comes, each
// key keeps a value of its type inside its range.

#include "FuzzSupport.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfig.h"

#include <cmath>

namespace {

void checkKeys(const qv::RemoteConfig& config) {
  const int bonus = config.getInt("ball_bonus");
  qv::fuzz::check(bonus >= 0 && bonus <= 100, "an int stays in its range");
  const float speed = config.getFloat("speed");
  qv::fuzz::check(std::isfinite(speed) && speed >= 0.5f && speed <= 4.0f, "a float stays in its range");
  config.getBool("display_home_ads");
  config.getString("greeting");
}

qv::RemoteConfig& registered(qv::RemoteConfig& config) {
  config.addBool("display_home_ads", true);
  config.addInt("ball_bonus", 0, 0, 100);
  config.addFloat("speed", 1.0f, 0.5f, 4.0f);
  config.addString("greeting", "hi");
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = qv::fuzz::textOf(data, size);
  static qv::HttpClient http;  // never asked: no server address is given
  const auto file = qv::fuzz::scratchFile("remote.json", text);
  for (const bool asCache : {false, true}) {
    qv::RemoteConfigSources sources;
    (asCache ? sources.cacheFile : sources.file) = file;
    qv::RemoteConfig config(http, sources);
    registered(config).start();
    checkKeys(config);
  }
  return 0;
}
