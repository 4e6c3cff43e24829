// The script the dialogue speaks: every line of the shop keeper, the tutorial and the story,
// as (Japanese, English) pairs. The lines themselves live in script_*.cpp, one file per
// thread, so a writer can edit them without touching the engine.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/language.h"

/// One line: column 0 Japanese, column 1 English.
using LinePair = std::array<std::string, 2>;
/// Rows of lines, each row a (Japanese, English) pair.
using LineTable = std::vector<LinePair>;

/// The `language` column of `table`, row by row.
std::vector<std::string> linesIn(Language language, const LineTable& table);

/// Every table of the script, in the order the conversations are declared.
struct TalkScript {
  TalkScript();

  // Shop keeper.
  LineTable rabbitLineList;         ///< 10 rows: gold-shop greeting, row = shop count
  LinePair rabbitRubyLineList;      ///< ruby-shop greeting
  LineTable rabbitByeLineList;      ///< 1 row: gold-shop farewell
  LineTable rabbitRubyByeLineList;  ///< 1 row: ruby-shop farewell

  // Tutorial, first run.
  LineTable sheepLineList11;    ///< 3 rows, ends in a choice
  LineTable sheepAnswerList11;  ///< 2 rows: left, right
  LinePair sheepReply111;       ///< reply to the left answer
  LinePair sheepReply112;       ///< reply to the right answer
  LineTable sheepLineList12;    ///< 6 rows: the tutorial proper (rows 1, 3, 4 point)

  // Tutorial, second run.
  LineTable sheepLineList21;    ///< 3 rows, ends in a choice
  LineTable sheepAnswerList21;  ///< 2 rows
  LineTable sheepLineList22;    ///< 2 rows, after "I know!"
  LineTable sheepLineList23;    ///< 2 rows, after "I don't want to fight!"; ends in a choice
  LineTable sheepAnswerList22;  ///< 2 rows
  LineTable sheepLineList24;    ///< 2 rows; the sheep then joins the battle

  // Tutorial, third run.
  LineTable sheepLineList31;    ///< 2 rows, ends in a choice
  LineTable sheepAnswerList31;  ///< 2 rows
  LineTable sheepLineList32;    ///< 3 rows

  // The sheep's story battle.
  LineTable sheepBattleLineList;      ///< 12 rows; row 7 carries the experiment number
  LinePair sheepBattleLinePrefix;     ///< prefix of row 7 of sheepBattleLineList
  LineTable sheepBattleDeadLineList;  ///< 3 rows

  // The origin's story battle.
  LineTable originLineList;            ///< 3 rows, ends in a choice
  LineTable originAnswerList;          ///< 2 rows
  LinePair originReply1;               ///< reply to the left answer
  LineTable originLineList2;           ///< 10 rows
  LineTable originBattleDeadLineList;  ///< 4 rows

  // The hero's first fall.
  LineTable firstDeadLineList;  ///< 7 rows
};

// Each fills its thread's tables (script_shop.cpp, script_tutorial.cpp, script_story.cpp).
void fillShopScript(TalkScript& script);
void fillTutorialScript(TalkScript& script);
void fillStoryScript(TalkScript& script);
