#include "app/options.h"

#include <charconv>
#include <filesystem>

#include "engine/calendar.h"

namespace app {
namespace {

template <class T>
T parseNumber(const std::string& flag, const std::string& value, T min, T max) {
  T out{};
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
  if (ec != std::errc() || ptr != value.data() + value.size() || out < min || out > max) {
    throw UsageError(flag + " expects a number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not \"" + value + "\"");
  }
  return out;
}

// The transport takes scheme, host and port only: a path, a query or a space would be lost.
bool isServerUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  if (rest.empty()) return false;
  for (char c : rest) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

std::string usageText() {
  return "usage: velmora [options]\n"
         "  --lang ja|en        language of the game (default: the OS locale)\n"
         "  --data-dir DIR      folder of the profile, and then of the cache and log too\n"
         "                      (default: the per-user folders, which --help lists)\n"
         "  --seed N            seed of the random generator (replays a run)\n"
         "  --headless          run without a window (frames of exactly 1/60 s)\n"
         "  --frames N          step N frames, then exit\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --scene NAME        start in another scene (TitleScene, BattleScene, ShopScene,\n"
         "                      EndScene, Gallery, History, Compendium)\n"
         "  --date YYYYMMDD     pretend today is this date (daily bonus, daily run)\n"
         "  --record FILE       write every action with its frame to FILE while playing\n"
         "  --replay FILE       play FILE's actions back from its seed, date and profile\n"
         "                      (headless: until the last action, unless --frames)\n"
         "  --server URL        the online boards' server, http://host:port (default: the\n"
         "                      build's; \"none\" keeps every run on this machine)\n"
         "  --list-cards        print the card catalog and exit\n"
         "  --list-treasures    print the treasure catalog and exit\n"
         "  --version           print the version and exit\n"
         "  --help              print this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // An empty value would silently mean the default, so every flag refuses one.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
      const std::string& v = args[++i];
      if (v.empty()) throw UsageError(flag + " needs a value, not an empty one");
      return v;
    };
    if (flag == "--lang") {
      o.lang = value();
      if (o.lang != "ja" && o.lang != "en") {
        throw UsageError("--lang expects ja or en, not \"" + o.lang + "\"");
      }
    } else if (flag == "--data-dir") {
      o.dataDir = value();
    } else if (flag == "--seed") {
      o.seed = parseNumber<std::uint64_t>(flag, value(), 0, UINT64_MAX);
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--frames") {
      o.frames = parseNumber<int>(flag, value(), 0, 100000000);
    } else if (flag == "--screenshot") {
      o.screenshot = value();
    } else if (flag == "--frame-log") {  // for bench/window_fps.sh; not in the usage text
      o.frameLog = value();
    } else if (flag == "--scene") {
      o.scene = value();
    } else if (flag == "--date") {
      o.date = parseNumber<int>(flag, value(), engine::kFirstDate, engine::kLastDate);
      if (!engine::isCalendarDate(o.date)) {
        throw UsageError("--date expects a real date as YYYYMMDD, not \"" + args[i] + "\"");
      }
    } else if (flag == "--record") {
      o.record = value();
    } else if (flag == "--replay") {
      o.replay = value();
    } else if (flag == "--watch") {
      // Hidden: how the history's watch starts a replay in a folder it made for it.
      o.replay = value();
      o.watch = true;
    } else if (flag == "--server") {
      o.server = value();
      if (o.server != "none" && !isServerUrl(o.server)) {
        throw UsageError("--server expects http://host:port, https://host or none, not \"" +
                         o.server + "\"");
      }
    } else if (flag == "--list-cards") {
      o.listCards = true;
    } else if (flag == "--list-treasures") {
      o.listTreasures = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--write-icon") {
      // Hidden: the build's way of drawing the installed icons from the game's own pictures.
      const int size = parseNumber<int>(flag, value(), 16, 1024);
      o.icons.emplace_back(size, value());
    } else if (flag == "--render-clips") {
      // Hidden: the browser build renders the sounds once at build time and compresses them.
      o.renderClips = value();
    } else if (flag == "--write-phrase-breaks") {
      // Hidden: the browser build's table of Japanese phrase breaks, made from ICU.
      o.phraseSourceDir = value();
      o.phraseTable = value();
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else {
      throw UsageError("unknown option \"" + flag + "\"");
    }
  }
  if (!o.record.empty() && !o.replay.empty())
    throw UsageError("--record and --replay cannot be used together");
  if (o.watch) {
    // The replay removes the log's folder as it ends: only one of the watch's own making (the
    // game checks it lies in its own cache, which --data-dir then holds).
    const std::filesystem::path folder =
        std::filesystem::path(o.replay).lexically_normal().parent_path();
    if (folder.filename().string().rfind("watch-", 0) != 0 ||
        folder.parent_path().filename() != kWatchFolder)
      throw UsageError("--watch takes a log in a folder the history's watch made");
  }
  // A headless replay runs as long as its log, unless told otherwise.
  if (o.headless && o.frames < 0 && o.replay.empty()) o.frames = 60;
  return o;
}

}  // namespace app
