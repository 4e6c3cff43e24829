#include "app/options.h"

#include <charconv>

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

}  // namespace

std::string usageText() {
  return "usage: velmora [options]\n"
         "  --lang ja|en        language of the game (default: the OS locale)\n"
         "  --data-dir DIR      folder of the profile database (default: the per-user folder)\n"
         "  --seed N            seed of the random generator (replays a run)\n"
         "  --headless          run without a window (frames of exactly 1/60 s)\n"
         "  --frames N          step N frames, then exit\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --scene NAME        start in another scene (TitleScene, BattleScene, ShopScene,\n"
         "                      EndScene, Gallery)\n"
         "  --date YYYYMMDD     pretend today is this date (daily bonus)\n"
         "  --list-cards        print the card catalog and exit\n"
         "  --list-treasures    print the treasure catalog and exit\n"
         "  --help              print this text\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--lang") {
      o.lang = value();
      if (o.lang != "ja" && o.lang != "en") {
        throw UsageError("--lang expects ja or en, not \"" + o.lang + "\"");
      }
    } else if (flag == "--data-dir") {
      o.dataDir = value();
      if (o.dataDir.empty()) throw UsageError("--data-dir needs a folder");
    } else if (flag == "--seed") {
      o.seed = parseNumber<std::uint64_t>(flag, value(), 0, UINT64_MAX);
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--frames") {
      o.frames = parseNumber<int>(flag, value(), 0, 100000000);
    } else if (flag == "--screenshot") {
      o.screenshot = value();
      if (o.screenshot.empty()) throw UsageError("--screenshot needs a file name");
    } else if (flag == "--scene") {
      o.scene = value();
    } else if (flag == "--date") {
      o.date = parseNumber<int>(flag, value(), 19700101, 99991231);
      int month = o.date / 100 % 100, day = o.date % 100;
      if (month < 1 || month > 12 || day < 1 || day > 31) {
        throw UsageError("--date expects YYYYMMDD, not \"" + args[i] + "\"");
      }
    } else if (flag == "--list-cards") {
      o.listCards = true;
    } else if (flag == "--list-treasures") {
      o.listTreasures = true;
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else {
      throw UsageError("unknown option \"" + flag + "\"");
    }
  }
  if (o.headless && o.frames < 0) o.frames = 60;
  return o;
}

}  // namespace app
