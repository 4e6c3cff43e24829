// The script the dialogue speaks: every line of the shop keeper, the tutorial and the story,
// as (Japanese, English) pairs. The lines themselves live in script_*.cpp, one file per
// thread, so a writer can edit them without touching the engine.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/language.h"

/// One line: column 0 Japanese, column 1 English.
using SerifPair = std::array<std::string, 2>;
/// Rows of lines, each row a (Japanese, English) pair.
using SerifTable = std::vector<SerifPair>;

/// The `language` column of `table`, row by row.
std::vector<std::string> linesIn(Language language, const SerifTable& table);

/// Every table of the script, in the order the conversations are declared.
struct TalkScript {
  TalkScript();

  // Shop keeper.
  SerifTable rabbitSerifList;         ///< 10 rows: gold-shop greeting, row = shop count
  SerifPair rabbitRubySerifList;      ///< ruby-shop greeting
  SerifTable rabbitByeSerifList;      ///< 1 row: gold-shop farewell
  SerifTable rabbitRubyByeSerifList;  ///< 1 row: ruby-shop farewell

  // Tutorial, first run.
  SerifTable sheepSerifList1_1;   ///< 3 rows, ends in a choice
  SerifTable sheepAnswerList1_1;  ///< 2 rows: left, right
  SerifPair sheepReply1_1_1;      ///< reply to the left answer
  SerifPair sheepReply1_1_2;      ///< reply to the right answer
  SerifTable sheepSerifList1_2;   ///< 6 rows: the tutorial proper (rows 1, 3, 4 point)

  // Tutorial, second run.
  SerifTable sheepSerifList2_1;   ///< 3 rows, ends in a choice
  SerifTable sheepAnswerList2_1;  ///< 2 rows
  SerifTable sheepSerifList2_2;   ///< 2 rows, after "I know!"
  SerifTable sheepSerifList2_3;   ///< 2 rows, after "I don't want to fight!"; ends in a choice
  SerifTable sheepAnswerList2_2;  ///< 2 rows
  SerifTable sheepSerifList2_4;   ///< 2 rows; the sheep then joins the battle

  // Tutorial, third run.
  SerifTable sheepSerifList3_1;   ///< 2 rows, ends in a choice
  SerifTable sheepAnswerList3_1;  ///< 2 rows
  SerifTable sheepSerifList3_2;   ///< 3 rows

  // The sheep's story battle.
  SerifTable sheepSerifBattle;      ///< 12 rows; row 7 carries the experiment number
  SerifPair addSerifSheep;          ///< prefix of row 7 of sheepSerifBattle
  SerifTable sheepSerifBattleDead;  ///< 3 rows

  // The origin's story battle.
  SerifTable originSerifList;        ///< 3 rows, ends in a choice
  SerifTable originAnswerList;       ///< 2 rows
  SerifPair originReply1;            ///< reply to the left answer
  SerifTable originSerifList2;       ///< 10 rows
  SerifTable originSerifBattleDead;  ///< 4 rows

  // The hero's first fall.
  SerifTable firstDeadSerifList;  ///< 7 rows
};

// Each fills its thread's tables (script_shop.cpp, script_tutorial.cpp, script_story.cpp).
void fillShopScript(TalkScript& script);
void fillTutorialScript(TalkScript& script);
void fillStoryScript(TalkScript& script);
