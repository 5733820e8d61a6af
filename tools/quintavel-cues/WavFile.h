#pragma once
// A mono 16-bit PCM WAV file, the plainest format every audio editor and player opens.

#include <filesystem>
#include <span>
#include <string>

/// Writes `sound` (fractions of full scale, clamped) at `sampleRate`; false with the reason in `why`.
bool writeWav(const std::filesystem::path& file, std::span<const float> sound, int sampleRate, std::string& why);
