/*
 * Builds the compendium screen and drives its paged grid and detail box. build creates the widgets
 * with empty texts and stores references to them; start then loads the entry list, the seen ids
 * and the run statistics, and shows the first page. A tile press goes to select, which finds the
 * entry from the page number and tile slot. What was met and the statistics are read once in
 * start, so paging works on that copy and does not go back to the store.
 */
#include "screens/compendium_screen.h"

#include <algorithm>

#include "core/game_context.h"
#include "core/history_table.h"
#include "core/phrases.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "screens/card_detail_panel.h"
#include "screens/screen_widgets.h"
#include "screens/ui_refs.h"

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using screen_widgets::button;
using screen_widgets::label;

// Walks the id ranges in order and keeps the ids that have data, so gaps in either table leave no
// empty tile. Tiles are matched to entries by position in this list, which is why the cards must
// all come before the treasures.
std::vector<CompendiumScreen::Entry> CompendiumScreen::entries(const GameContext& context) {
  std::vector<Entry> all;
  for (int i = 0; i < kCardIdCount; ++i) {
    const auto id = static_cast<CardId>(i);
    const CardData* card = context.cards().getCardData(id);
    if (id == CardId::Player || !card || card->abilities.isChest) continue;
    all.emplace_back(id);
  }
  for (int i = 0; i < kTreasureIdCount; ++i) {
    const auto id = static_cast<TreasureId>(i);
    if (context.treasures().findTreasure(id)) all.emplace_back(id);
  }
  return all;
}

void CompendiumScreen::start() {
  entries_ = entries(context_);
  seen_ = run_history::seen(context_.store);
  stats_ = run_history::statsOf(HistoryTable(context_.store).tallies());
  const size_t met = seen_.cards.size() + seen_.treasures.size();
  ui_refs::setText(progressLine, context_.text("出会った数 ", "Met ") + std::to_string(met) +
                                     " / " + std::to_string(entries_.size()));
  showPage(0);
}

bool CompendiumScreen::isSeen(const Entry& entry) const {
  if (const auto* c = std::get_if<CardId>(&entry)) return seen_.cards.count(*c) > 0;
  return seen_.treasures.count(std::get<TreasureId>(entry)) > 0;
}

// A met card whose data is missing falls back to its id name, while a missing treasure gives an
// empty name.
std::string CompendiumScreen::tileName(const Entry& entry) const {
  if (!isSeen(entry)) return "???";
  if (const auto* c = std::get_if<CardId>(&entry)) {
    const CardData* r = context_.cards().getCardData(*c);
    return r ? context_.text(r->cardName, r->cardNameEng) : std::string(cardIdName(*c));
  }
  const TreasureStruct* t = context_.treasures().findTreasure(std::get<TreasureId>(entry));
  return t ? t->getName(context_.language) : "";
}

namespace {
std::string pictureOf(const CompendiumScreen::Entry& entry, const GameContext& context) {
  if (const auto* c = std::get_if<CardId>(&entry)) {
    const CardData* r = context.cards().getCardData(*c);
    return r ? r->sprite : "";
  }
  const TreasureStruct* t = context.treasures().findTreasure(std::get<TreasureId>(entry));
  return t ? t->sprite : "";
}
}  // namespace

void CompendiumScreen::showPage(int page) {
  // Rounds up so a part-filled last page counts: 45 entries give (45 + 19) / 20 = 3 pages. An
  // empty list still has one page, which keeps the clamp below valid.
  const int pages =
      std::max(1, static_cast<int>((entries_.size() + kTilesPerPage - 1) / kTilesPerPage));
  // The clamp lets the page buttons ask for page_ - 1 or page_ + 1 unchecked; at either end the
  // same page is simply drawn again.
  page_ = std::clamp(page, 0, pages - 1);
  for (size_t i = 0; i < tiles.size(); ++i) {
    // With 45 entries, page_ 2 starts at index 40, so tiles 0 to 4 are filled and tiles 5 to 19
    // are switched off.
    const size_t index = static_cast<size_t>(page_ * kTilesPerPage) + i;
    engine::GameObject* tile = tiles[i].get();
    if (!tile) continue;
    tile->setActive(index < entries_.size());
    if (index >= entries_.size()) continue;
    const Entry& e = entries_[index];
    const bool seen = isSeen(e);
    if (auto* p = tile->findChild("Picture")) {
      if (auto* image = p->getBehaviour<ui::Image>()) {
        image->setPicture(pictureOf(e, context_));
        // Before it is met only the outline shows: a dark silhouette.
        image->setColor(seen ? Color::white() : Color::hex(0x201830));
      }
    }
    if (auto* n = tile->findChild("Name")) {
      if (auto* t = n->getBehaviour<ui::Text>()) t->setText(tileName(e));
    }
  }
  ui_refs::setText(pageLabel, std::to_string(page_ + 1) + " / " + std::to_string(pages));
  // Picks the first tile so the detail box does not keep showing an entry from the page just left.
  select(0);
}

void CompendiumScreen::select(int slot) {
  // Checked before the cast, since a negative slot would turn into a huge unsigned index.
  if (slot < 0) return;
  const size_t index = static_cast<size_t>(page_) * kTilesPerPage + static_cast<size_t>(slot);
  if (index >= entries_.size() || !detail) return;
  const Entry& e = entries_[index];
  const bool seen = isSeen(e);
  // The detail panel and the unknown note share the box, so exactly one of them is meant to show.
  // An unmet entry never reaches setCardId or setTreasureId, which would give away its name and
  // picture.
  detail->gameObject().setActive(seen);
  ui_refs::setActive(unknownNote, !seen);
  int held = 0, clears = 0;
  if (const auto* c = std::get_if<CardId>(&e)) {
    if (seen) detail->setCardId(*c);
    // at() throws on a missing key, so count() is asked first; a card that was never held reads as
    // 0.
    held = stats_.cardsHeld.count(*c) ? stats_.cardsHeld.at(*c) : 0;
    clears = stats_.cardsInClears.count(*c) ? stats_.cardsInClears.at(*c) : 0;
  } else {
    const TreasureId t = std::get<TreasureId>(e);
    if (seen) detail->setTreasureId(t);
    held = stats_.treasuresHeld.count(t) ? stats_.treasuresHeld.at(t) : 0;
    clears = stats_.treasuresInClears.count(t) ? stats_.treasuresInClears.at(t) : 0;
  }
  const std::string counts = context_.language == Language::Japanese
                                 ? "持っていた冒険 " + std::to_string(held) + "回 / クリア " +
                                       std::to_string(clears) + "回"
                                 : "Held in " + phrases::count(held, "run", "runs") + ", " +
                                       phrases::count(clears, "clear", "clears");
  // The counts are replaced for an unmet entry, even if the statistics hold numbers for it.
  countsText_ = seen ? counts : context_.text("まだ出会っていない", "Not met yet");
  ui_refs::setText(countsLine, countsText_);
}

namespace compendium_screen {

CompendiumScreen& build(engine::Engine& engine, GameContext& context, std::function<void()> back) {
  auto& root = screen_widgets::fullScreen(engine, "Compendium", 10);
  auto& screen = root.addBehaviour<CompendiumScreen>(context, std::move(back));
  // The button callbacks capture this reference rather than the screen itself and test it before
  // use, so a press does nothing once the reference is empty.
  engine::Ref<CompendiumScreen> ref(&screen);
  screen_widgets::popUpTitle(root, context.text("図鑑", "Compendium"));
  screen.progressLine =
      label(root, "Progress", "", 40, anchor::kTop, {0, -170}, {900, 60}, Color::white())
          .gameObject();

  constexpr int kColumns = 5;
  constexpr float kTileW = 230, kTileH = 236, kGap = 10;
  for (int i = 0; i < CompendiumScreen::kTilesPerPage; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    // Tiles are 240 apart. The half width taken off here is added back in the panel position, so
    // the five columns sit at -480, -240, 0, 240 and 480, centred on the screen.
    const float x = -2 * (kTileW + kGap) + static_cast<float>(col) * (kTileW + kGap) - kTileW / 2;
    const float y = -240 - static_cast<float>(row) * (kTileH + kGap);
    auto& face = ui::createPanel(root, "Tile" + std::to_string(i), anchor::kTop,
                                 {x + kTileW / 2, y}, {kTileW, kTileH}, palette::kPanel, 24);
    auto& tile = face.gameObject();
    ui::Image& picture = ui::createImage(tile, "Picture", "", anchor::kTop, {0, -10}, {160, 160});
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    ui::Text& name = label(tile, "Name", "", 28, anchor::kBottom, {0, 8}, {kTileW - 16, 56});
    name.raycastTarget = false;
    // A fully transparent button covers the whole tile. The picture and the name ignore raycasts,
    // so a press anywhere on the tile lands on this button.
    auto& hit = button(tile, "Hit", "", anchor::kCenter, {0, 0}, {kTileW, kTileH}, [ref, i] {
      if (ref) ref->select(i);
    });
    hit.gameObject().getBehaviour<ui::Image>()->setColor({1, 1, 1, 0});
    // The order of adding matters: tiles[i] must be the tile whose button calls select(i), because
    // showPage fills tiles by the same index.
    screen.tiles.emplace_back(tile);
  }

  auto& box = ui::createPanel(root, "DetailBox", anchor::kBottom, {0, 230}, {1200, 440},
                              Color::hex(0xF3E6D0), 24)
                  .gameObject();
  auto& detail =
      screen_widgets::detailPanel(context, box, "Detail", anchor::kTop, {0, -10}, {1160, 340});
  // showPage and select depend on these references, so they are set here before start draws the
  // first page.
  screen.detail = &detail;
  screen.unknownNote = label(box, "Unknown",
                             context.text("？？？\n冒険で出会うと ここに載る。",
                                          "???\nMeet it in a run to see it here."),
                             44, anchor::kTop, {0, -60}, {1100, 220}, palette::kInk)
                           .gameObject();
  screen.countsLine =
      label(box, "Counts", "", 34, anchor::kBottom, {0, 14}, {1100, 60}, palette::kAccentDark)
          .gameObject();

  button(root, "Previous", "◀", anchor::kBottomLeft, {40, 40}, {220, 150}, [ref] {
    if (ref) ref->previousPage();
  });
  button(root, "Next", "▶", anchor::kBottomRight, {-40, 40}, {220, 150}, [ref] {
    if (ref) ref->nextPage();
  });
  screen.pageLabel =
      label(root, "Page", "", 40, anchor::kBottom, {-330, 70}, {200, 90}, Color::white())
          .gameObject();
  button(root, "Back", context.text("タイトルへ", "To title"), anchor::kBottom, {120, 40},
         {460, 150}, [ref] {
           if (ref) ref->back();
         });
  return screen;
}

}  // namespace compendium_screen
