#include "app/CommandLine.h"

#include "level/EndlessRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace qv {
namespace {

// Accepts the text only if the whole of it is one number in range. "12x" fails because ptr stops
// before the end, though out already holds 12 by then; empty text and overflow fail through ec.
// Leading spaces and a plus sign are refused too.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A render driver's name as SDL spells them ("opengl", "opengles2", "software"): a short lower-case word.
bool isRendererName(const std::string& text) {
  return !text.empty() && text.size() <= 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails on the leftover
// "960x2". Both sides must lie between 64 and 16384.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width >= 64 &&
         height >= 64 && width <= 16384 && height <= 16384;
}

}  // namespace

const char* usageLine() {
  return "usage: quintavel [--headless] [--frames N | --seconds S] [--level N] [--data-dir DIR] [--assets DIR] "
         "[--endless | --daily YYYY-MM-DD] [--settings FILE] [--seed N] [--script FILE] [--dump-state] [--screenshot "
         "FILE] [--frame-log FILE] "
         "[--autoplay [human]] [--window WxH] [--renderer NAME] [--fullscreen] [--verbose] [--version] [--help]";
}

const char* helpText() {
  return "Quintavel: aim, release a volley of bouncing balls, clear the board before it reaches the danger line.\n"
         "\n"
         "  --headless         no window and no sound card; fixed 1/60 s frames as fast as the machine goes\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of unscaled time (a paused run still ends)\n"
         "  --level N          play level N\n"
         "  --endless          play an endless run (its rows come from --seed; a saved run resumes)\n"
         "  --daily YYYY-MM-DD play that day's challenge; the menu takes it as today\n"
         "  --data-dir DIR     keep preferences and caches in DIR\n"
         "  --assets DIR       read level texts from DIR/levels\n"
         "  --settings FILE    read service settings from FILE instead of assets/settings.json\n"
         "  --seed N           seed of the random source\n"
         "  --script FILE      scripted input: lines of '<seconds> <command> [args]'\n"
         "  --dump-state       print the game state as one line of JSON at exit\n"
         "  --screenshot FILE  write a PNG of the last frame\n"
         "  --frame-log FILE   write a line per frame: seconds since start, CPU seconds used, busy milliseconds, "
         "drawn,\n"
         "                     texture switches\n"
         "  --autoplay [human] let the bot play: the strong one, or the human-like one\n"
         "  --window WxH       window size in pixels (default 540x960)\n"
         "  --renderer NAME    draw with this SDL render driver (opengl, software, ...); logged either way\n"
         "  --fullscreen       full-screen window\n"
         "  --verbose          log the routine details too (saves, unreachable servers, the sound card)\n"
         "  --version          print the version\n"
         "  --help             print this help\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  Options& o = result.options;
  using Flag = std::function<void()>;
  using Valued = std::function<bool(const std::string&)>;
  const std::map<std::string, Flag> flags = {
      {"--headless", [&] { o.headless = true; }},
      {"--dump-state", [&] { o.dumpState = true; }},
      {"--autoplay", [&] { o.autoplay = BotSkill::strong(); }},
      {"--endless", [&] { o.endless = true; }},
      {"--fullscreen", [&] { o.fullscreen = true; }},
      {"--verbose", [&] { o.verbose = true; }},
      {"--version", [&] { o.showVersion = true; }},
      {"--help", [&] { o.showHelp = true; }},
  };
  const std::map<std::string, Valued> valued = {
      {"--frames",
       [&](const std::string& v) {
         std::int64_t n;
         return parseNumber(v, n) && n > 0 && (o.frames = n, true);
       }},
      {"--seconds",
       [&](const std::string& v) {
         double s;
         return parseNumber(v, s) && std::isfinite(s) && s > 0 && (o.seconds = s, true);
       }},
      {"--level", [&](const std::string& v) { return parseNumber(v, o.level) && o.level >= 1; }},
      {"--daily", [&](const std::string& v) { return isCalendarDay(v) && (o.daily = v, true); }},
      {"--seed",
       [&](const std::string& v) {
         std::uint64_t n;
         return parseNumber(v, n) && (o.seed = n, true);
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--assets",
       [&](const std::string& v) {
         o.assetsDir = v;
         return !v.empty();
       }},
      {"--settings",
       [&](const std::string& v) {
         o.settingsFile = v;
         return !v.empty();
       }},
      {"--script",
       [&](const std::string& v) {
         o.scriptFile = v;
         return !v.empty();
       }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshotFile = v;
         return !v.empty();
       }},
      {"--frame-log",
       [&](const std::string& v) {
         o.frameLogFile = v;
         return !v.empty();
       }},
      {"--window", [&](const std::string& v) { return parseSize(v, o.windowWidth, o.windowHeight); }},
      {"--renderer", [&](const std::string& v) { return isRendererName(v) && (o.renderer = v, true); }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto flag = flags.find(arg); flag != flags.end()) {
      flag->second();
      // The bot's skill is an optional word after --autoplay.
      if (arg == "--autoplay" && i + 1 < args.size()) {
        if (auto skill = BotSkill::named(args[i + 1])) o.autoplay = skill, ++i;
      }
      continue;
    }
    auto option = valued.find(arg);
    if (option == valued.end()) {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
    if (i + 1 == args.size()) {
      result.error = "option '" + arg + "' needs a value";
      return result;
    }
    const std::string& value = args[++i];
    if (!option->second(value)) {
      result.error = std::string("bad value '").append(value).append("' for ").append(arg);
      return result;
    }
  }
  if (o.frames && o.seconds) result.error = "--frames and --seconds exclude each other";
  if (o.endless && !o.daily.empty()) result.error = "--endless and --daily exclude each other";
  if ((o.endless || !o.daily.empty()) && o.level != 0) result.error = "--level excludes --endless and --daily";
  return result;
}

}  // namespace qv
