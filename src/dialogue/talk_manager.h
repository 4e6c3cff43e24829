// The dialogue engine of a scene: a character, a speech bubble with typed text, a touch panel
// that advances the lines, and two answer buttons whose choice picks the next conversation.
// One per talking scene (the shop keeper in the shop, the sheep in battle). What is said, and
// what each line sets off, comes from the game's script (data/script.json).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "core/talk_script.h"
#include "engine/delay.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

struct GameContext;
class TalkBattle;

namespace engine::ui {
class Text;
}

/// Who the scene's speaker is.
enum class Chara { Rabbit = 0, Sheep = 1 };

class TalkManager : public engine::Behaviour {
 public:
  /// Seconds from scene start to the shop keeper's greeting (the fade-in).
  static constexpr float kWaitFadeIn = 1.5f;
  /// Typing speed of a line, in UTF-16 units per second of game time.
  static constexpr float kTypingSpeed = 20;
  /// World x the character walks out to when a conversation closes.
  static constexpr float kCharOutX = 10;
  /// The bubble's paper and ink, the red of the story's lines on it, and the dark card the
  /// first-death line sits on in its own pale red. Each text keeps at least 4.5:1 contrast
  /// against the opaque card behind it.
  static constexpr engine::Color kPaper = engine::Color::hex(0xfffaf0);
  static constexpr engine::Color kInk = engine::Color::hex(0x3a2a1e);
  static constexpr engine::Color kStoryRed = engine::Color::hex(0xc62828);
  static constexpr engine::Color kDeathCard = engine::Color::hex(0x1e1a2e);
  static constexpr engine::Color kDeathText = engine::Color::hex(0xff8a80);
  /// The first-death line is read from afar: larger than a bubble's.
  static constexpr float kDeathFontSize = 60;

  /// The play and shop counts come from the context's profile, the ruby shop from its run, the
  /// conversations from its script, and every line is spoken in its language.
  explicit TalkManager(GameContext& context);

  // Scene references, set when the scene is built. The first four are required (checked at
  // start); the optional ones may stay empty.
  engine::ObjectRef speechBubbleObject;  ///< the bubble; its Graphic is its picture
  engine::ObjectRef textObj;             ///< holds the ui::Text of the line
  engine::ObjectRef charObj;             ///< holds the TalkCharacter; starts at its rest
  std::string rabbitGirlAnimator;        ///< animation set of the shop keeper's twin sister
  std::string originAnimator;            ///< animation set of the origin character
  std::string typingSe = "typing";       ///< clip played for typed characters
  engine::ObjectRef touchMaskPanelObj;   ///< full-screen tap target that advances lines
  engine::ObjectRef leftButton;          ///< optional ui::Button: left answer
  engine::ObjectRef leftButtonText;      ///< its ui::Text
  engine::ObjectRef rightButton;         ///< optional ui::Button: right answer
  engine::ObjectRef rightButtonText;     ///< its ui::Text
  engine::ObjectRef arrowObj;            ///< optional tutorial arrow, a world Graphic
  engine::Vec3 enemyPos;                 ///< world position of the tutorial's first enemy
  engine::ObjectRef handObj;             ///< optional tutorial hand, an interface element
  engine::ObjectRef energyObj;           ///< the energy display the arrow points at (world or UI)
  engine::ObjectRef grayImageObj;        ///< backdrop of the first-death conversation
  /// The battle the talks run in, a behaviour of `holder` (the shop has none): its events
  /// summon, resume and end the battle while `holder` lives.
  void useBattle(TalkBattle& battle, engine::GameObject& holder) {
    battle_ = &battle;
    battleHolder_ = holder;
  }
  /// While a line shows, the touch mask takes every tap. Off in the shop, where the keeper's
  /// greeting must not hold back a tap on an offer: there a line closes by itself.
  bool holdsTaps = true;
  /// Seconds a finished line stays up when taps are not held.
  static constexpr float kLineReadSeconds = 3;

  // Run-time state.
  bool canAdvance = false;                  ///< a tap advances only while true
  std::vector<std::string> sequenceLines;   ///< lines of the running conversation
  std::vector<std::string> sequenceAnswer;  ///< answer labels: 0 left, 1 right
  std::int32_t sequenceIndex = 0;           ///< index of the line on screen
  bool isOnBattleTalk = false;              ///< a battle conversation ran in this scene
  bool hasChoice = false;                   ///< the conversation ends in the answer buttons
  Chara chara = Chara::Sheep;               ///< set by the scene
  engine::Vec3 defaultPos;                  ///< resting position of charObj

  /// Scene start: remembers the rest position, wires the panel and buttons, and in the shop
  /// schedules the shop keeper's greeting.
  void start() override;

  /// Starts the script's conversation `name` and those its "then" chains on, in one bubble:
  /// its start event, picture and speaker's look first. False (and logged) when the script has
  /// no such conversation.
  bool startConversation(std::string_view name);
  /// Starts a conversation of at least one line (already in the game's language) that sets
  /// nothing off. `answerList` (two labels) is taken only when `hasChoice` is true.
  void talkSequenceStart(const std::vector<std::string>& list, bool hasChoice,
                         const std::vector<std::string>& answerList, bool isCharActive);
  /// Shows the bubble and types one line; `callback` runs when the line is complete.
  void talk(const std::string& line, std::function<void()> callback = {});
  /// Advances to the next line or closes the conversation; the touch panel's tap.
  void talkNext();
  /// Handles an answer: `button` is leftButton or rightButton.
  void clickButton(const engine::ObjectRef& button);
  /// Closes the bubble and walks the character out after `delay` seconds of game time.
  void talkEnd(float delay);

  /// Types `str` into `text` at kTypingSpeed (UTF-16 units a second), playing `audioClip` as a
  /// sound effect at most once per frame in which new characters appeared; `callback` runs at the
  /// end. The tween belongs to the label's object.
  static engine::TweenPtr typeLine(engine::ui::Text& text, const std::string& str,
                                   const std::string& audioClip,
                                   std::function<void()> callback = {});
  /// Lets a tap (press and release) on `touchPanel` finish the line being typed, or call
  /// talkNext() once it is whole.
  void addEventTrigger(engine::GameObject& touchPanel);
  /// The lines of conversation `name` as they are shown, in the game's language; empty when
  /// the script has no such conversation.
  std::vector<std::string> linesOf(std::string_view name) const;

  // Script entry points.
  /// The battle tutorial at the first enemy of stage 1; the battle is already paused.
  void tutorialStart(engine::Vec3 enemyPos);
  /// The sheep's conversation before the last battle of a normal-mode run.
  void sheepBattleTalkStart();
  /// When the sheep falls.
  void sheepBattleDeadTalkStart();
  /// The origin's conversation before the last battle of a hard-mode run.
  void originBattleTalkStart();
  /// When the origin falls.
  void originBattleDeadTalkStart();
  /// When the hero falls in the first run; its end opens the game-over panel.
  void playerDeadTalkStart();
  /// The shop keeper's farewell when the player leaves the shop.
  void shopBye();

  /// True while the ruby shop (stage 0) is open.
  bool isRubyShop() const;

 private:
  TalkBattle* battle() const { return battleHolder_ ? battle_ : nullptr; }
  TalkBattle* battle_ = nullptr;
  engine::ObjectRef battleHolder_;
  void wireButton(const engine::ObjectRef& button);
  void greetInShop();
  void runEndHooks();
  /// Shows `lines` (the script's, or none for plain text) from their first.
  void startSequence(const std::vector<std::string>& shown, std::vector<const ScriptLine*> lines,
                     const std::vector<ScriptChoice>& choices, TalkEvent onEnd, bool isCharActive);
  void runEvent(TalkEvent event);
  void showLineEvents(size_t index);
  void applyPicture(TalkPicture picture);
  void styleSpeaker(Speaker speaker);
  void showAnswers();
  void allowNext();
  /// A completion callback for a typed line that calls `then` while this manager lives.
  std::function<void()> afterLine(void (TalkManager::*then)());
  void startMove(engine::TweenPtr move);
  engine::ui::Text* label() const;
  void setLabelRed();
  void freezeChar();
  void styleDeathCard();
  /// The game's-language text of a pair.
  const std::string& inLanguage(const std::array<std::string, 2>& pair) const {
    return pick(language_, pair);
  }
  /// The text of a script line as shown: in the game's language, the run number filled in.
  std::string spoken(const ScriptLine& line) const;

  GameContext& context_;
  const Language language_;
  const TalkScript& script_;
  /// The script lines of the running conversation, one per entry of sequenceLines (null for
  /// plain text), the conversations its answers lead to, and what its end sets off.
  std::vector<const ScriptLine*> sequenceScript_;
  std::vector<std::string> answerTargets_;
  TalkEvent endEvent_ = TalkEvent::None;
  engine::TweenPtr typing_;
  engine::TweenPtr charMove_;
  engine::TweenPtr arrowBlink_;
  engine::TweenPtr handMove_;
  engine::DelayHandle greeting_;
};
