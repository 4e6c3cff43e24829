// The story and the shop keeper's words as data (data/script.json): named conversations of
// lines in both languages, with their speaker, picture, answers and named events. The dialogue
// plays them; this file only reads and checks them, so a broken script stops the game at start
// with the conversation, line and field at fault.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog_scope.h"

/// What a conversation or a line sets off, by the name a writer gives it in the script.
enum class TalkEvent {
  None,
  StopMusic,       ///< "stopMusic": the battle music fades out
  StartBossMusic,  ///< "startBossMusic": the boss music starts
  SummonSheep,     ///< "summonSheep": the sheep joins the battle as an enemy
  GameOver,        ///< "gameOver": the game-over panel opens
  PointAtEnemy,    ///< "pointAtEnemy": the tutorial arrow blinks over the first enemy
  PointAtEnergy,   ///< "pointAtEnergy": the arrow points at the energy display
  ShowHand,        ///< "showHand": the tutorial hand shows the drag from the hand
};

/// Who speaks. The narrator has no character on screen: its lines sit on a dark card over the
/// gray backdrop. The origin speaks in the story's red.
enum class Speaker { Rabbit, Sheep, Origin, Narrator };

/// The speaker's picture while a conversation or a line shows; Unchanged keeps the scene's.
enum class TalkPicture { Unchanged, TwinSister, Origin };

struct ScriptLine {
  /// (Japanese, English). "{runNumber}" stands for the number of the run being played.
  std::array<std::string, 2> text;
  TalkPicture picture = TalkPicture::Unchanged;
  /// Set off when the line is shown.
  TalkEvent onShow = TalkEvent::None;
};

struct ScriptChoice {
  /// The answer button's label, (Japanese, English).
  std::array<std::string, 2> text;
  /// The conversation the answer leads to.
  std::string next;
};

struct Conversation {
  std::string name;
  Speaker speaker = Speaker::Sheep;
  /// Set when the conversation starts.
  TalkPicture picture = TalkPicture::Unchanged;
  /// The speaker stops breathing for this conversation (a solemn one).
  bool still = false;
  std::vector<ScriptLine> lines;
  /// None, or the two answers offered after the last line.
  std::vector<ScriptChoice> choices;
  /// A conversation whose lines follow in the same bubble, as if one.
  std::string then;
  TalkEvent onStart = TalkEvent::None;
  /// Set off after the last line is read, in a battle.
  TalkEvent onEnd = TalkEvent::None;
};

/// The names the game itself starts conversations by; the game's script must hold each.
namespace conversation {
inline constexpr std::string_view kShopGreetings = "shopGreetings";
inline constexpr std::string_view kRubyShopGreeting = "rubyShopGreeting";
inline constexpr std::string_view kShopFarewell = "shopFarewell";
inline constexpr std::string_view kRubyShopFarewell = "rubyShopFarewell";
inline constexpr std::string_view kTutorialFirstRun = "tutorial1";
inline constexpr std::string_view kTutorialSecondRun = "tutorial2";
inline constexpr std::string_view kTutorialThirdRun = "tutorial3";
inline constexpr std::string_view kSheepBattle = "sheepBattle";
inline constexpr std::string_view kSheepDefeated = "sheepDefeated";
inline constexpr std::string_view kOriginBattle = "originBattle";
inline constexpr std::string_view kOriginDefeated = "originDefeated";
inline constexpr std::string_view kFirstFall = "firstFall";
}  // namespace conversation

class TalkScript {
 public:
  /// No conversations (a partial catalog of a test that has no talk).
  TalkScript() = default;
  /// Reads and checks a script file; throws CatalogError naming the file, the conversation, the
  /// line and the field of the first mistake.
  static TalkScript fromFile(const std::string& path, CatalogScope scope = CatalogScope::Complete);
  static TalkScript fromText(std::string_view text, const std::string& file,
                             CatalogScope scope = CatalogScope::Complete);

  const std::vector<Conversation>& conversations() const { return conversations_; }
  /// The conversation called `name`, or null.
  const Conversation* find(std::string_view name) const;

  /// The names used in the file, in enumeration order.
  static const std::vector<std::string>& eventNames();
  static const std::vector<std::string>& speakerNames();
  static const std::vector<std::string>& pictureNames();
  /// The one placeholder a line may hold.
  static constexpr std::string_view kRunNumber = "{runNumber}";

 private:
  std::vector<Conversation> conversations_;
};

/// `text` with "{runNumber}" replaced by `runNumber`.
std::string withRunNumber(const std::string& text, int runNumber);
