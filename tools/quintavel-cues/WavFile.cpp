#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

void put(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));  // little-endian
}

void put(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::filesystem::path& file, std::span<const float> sound, int sampleRate, std::string& why) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(sound.size() * kBytesPerSample);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  put(bytes, "RIFF");
  put(bytes, 36 + dataBytes, 4);
  put(bytes, "WAVE");
  put(bytes, "fmt ");
  put(bytes, 16, 4);  // the size of a plain PCM format block
  put(bytes, 1, 2);   // PCM
  put(bytes, 1, 2);   // mono
  put(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  put(bytes, static_cast<std::uint32_t>(sampleRate) * kBytesPerSample, 4);
  put(bytes, kBytesPerSample, 2);
  put(bytes, 16, 2);
  put(bytes, "data");
  put(bytes, dataBytes, 4);
  for (const float s : sound) {
    const long sample = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put(bytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(sample)) & 0xFFFF, 2);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    why = "cannot write " + file.string();
    return false;
  }
  return true;
}
