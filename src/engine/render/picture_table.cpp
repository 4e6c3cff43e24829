/*
 * Turns the JSON text of the picture table into a PictureTable, stopping at the first mistake by
 * throwing a DataFileError. readPictureTable parses the text, checks the top-level members and
 * hands each picture to an EntryReader, which checks one entry field by field and returns it as a
 * PictureEntry. Optional fields that are absent keep the defaults of PictureEntry. The cells are
 * counted on the way, because the height of the finished sheet can only be judged once every
 * picture has been read.
 */
#include "engine/render/picture_table.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/data_file.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Decodes UTF-8 (already checked by the parser) and returns the first character that shows.
char32_t firstShownCodePoint(const std::string& text) {
  // The lead byte gives the length of the sequence and its own low bits, and each following byte
  // adds six more. For the bytes C3 A9 the length is 2, c starts as 3, and (3 << 6) | 0x29 gives
  // 0xE9.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1f
                 : length == 3 ? lead & 0x0f
                               : lead & 0x07;
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    }
    i += length;
    // A joiner or variation selector has no shape of its own, so the loop goes on to the next
    // character. Text that is empty or holds nothing else ends in 0, which read() reports as an
    // error.
    const bool invisible = c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
    if (!invisible) return c;
  }
  return 0;
}

// Gives -1 for a character that is no hex digit; readColour relies on the sign.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads one entry of "pictures". It keeps references to the file and picture names for its
// messages, so it must not outlive them; readPictureTable uses it as a temporary within one
// statement.
class EntryReader {
 public:
  EntryReader(const std::string& file, const std::string& name) : file_(file), name_(name) {}

  // Never returns, so the code after a failed check may take the value as valid.
  [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
    throw DataFileError(file_, "picture \"" + name_ + "\"", field, problem);
  }

  // Unknown fields are refused before anything is read, so a misspelt optional field is reported
  // instead of being silently left at its default.
  PictureEntry read(const Json& entry) const {
    if (!entry.is_object()) fail("", "must be an object with an \"emoji\"");
    for (const auto& [field, value] : entry.items()) {
      if (field != "emoji" && field != "drawn" && field != "hue" && field != "tint" &&
          field != "band" && field != "badge" && field != "crown")
        fail(field, "unknown field (emoji, drawn, hue, tint, band, badge, crown)");
    }
    PictureEntry out;
    out.name = name_;
    const auto emoji = entry.find("emoji");
    if (const auto drawn = entry.find("drawn"); drawn != entry.end()) {
      // A picture the font lacks, drawn by our own code.
      if (emoji != entry.end()) fail("drawn", "a picture is an emoji or drawn, not both");
      // The comparison is with a std::string, so it goes by content and not by the address of the
      // literal.
      const auto& names = kDrawnPictures;
      if (!drawn->is_string() || std::find(std::begin(names), std::end(names),
                                           drawn->get<std::string>()) == std::end(names))
        fail("drawn", "must name a drawn picture (pillow)");
      out.drawn = drawn->get<std::string>();
    }
    if (emoji == entry.end() && !out.drawn.empty()) {
      // nothing to read
    } else if (emoji == entry.end()) {
      fail("emoji", "is missing");
    } else {
      if (!emoji->is_string()) fail("emoji", "must be a string");
      out.codePoint = firstShownCodePoint(emoji->get<std::string>());
      if (out.codePoint == 0) fail("emoji", "must hold a character");
    }
    if (const auto hue = entry.find("hue"); hue != entry.end()) {
      if (!hue->is_number()) fail("hue", "must be a number of degrees");
      const double degrees = hue->get<double>();
      // Both ends are allowed. The range is tested in its positive form and then negated, so a
      // value that compares false with everything would fail too.
      if (!(degrees >= -360 && degrees <= 360)) fail("hue", "must be between -360 and 360");
      out.hue = static_cast<float>(degrees);
    }
    if (const auto tint = entry.find("tint"); tint != entry.end())
      out.tint = readColour("tint", *tint);
    if (const auto band = entry.find("band"); band != entry.end()) out.band = readBand(*band);
    if (const auto badge = entry.find("badge"); badge != entry.end()) {
      const std::string range =
          "must be a rank from 1 to " + std::to_string(PictureTable::kMaxBadge);
      if (!badge->is_number_integer()) fail("badge", range);
      // Read as long long and checked before narrowing, so a huge number is refused rather than
      // cut down to an int that happens to lie in range. A rank written as 2.0 has already failed
      // the integer test.
      const auto rank = badge->get<long long>();
      if (rank < 1 || rank > PictureTable::kMaxBadge)
        fail("badge", range + ", got " + badge->dump());
      out.badge = static_cast<int>(rank);
    }
    if (const auto crown = entry.find("crown"); crown != entry.end()) {
      if (!crown->is_boolean()) fail("crown", "must be true or false");
      out.crown = crown->get<bool>();
    }
    return out;
  }

 private:
  PictureBand readBand(const Json& band) const {
    const std::string shape =
        "must be {\"from\": 0-1, \"to\": 0-1, \"paint\": \"#RRGGBB\"} with from < to";
    // Exactly three members, with "paint", "from" and "to" all required, leaves no room for an
    // unknown one.
    if (!band.is_object() || band.size() != 3 || !band.contains("paint")) fail("band", shape);
    const auto from = band.find("from"), to = band.find("to");
    if (from == band.end() || to == band.end() || !from->is_number() || !to->is_number())
      fail("band", shape);
    PictureBand out;
    out.from = from->get<float>();
    out.to = to->get<float>();
    // Checked after the conversion to float, so two edges that round to the same float are refused
    // as an empty strip. From 0 to 1, the whole width, is allowed.
    if (!(out.from >= 0 && out.from < out.to && out.to <= 1)) fail("band", shape);
    out.paint = readColour("band", band.at("paint"));
    return out;
  }

  // Serves both "tint" and a band's "paint"; `field` only decides which field the message names.
  Color readColour(const std::string& field, const Json& tint) const {
    const std::string shape = "must be a colour \"#RRGGBB\"";
    if (!tint.is_string()) fail(field, shape);
    const std::string s = tint.get<std::string>();
    unsigned rgb = 0;
    bool ok = s.size() == 7 && s[0] == '#';
    // Six digits shift in four bits at a time, so "#FF8000" becomes 0xFF8000. A bad digit adds a
    // meaningless value to rgb, but it also clears `ok`, which ends the loop and leads to fail()
    // before rgb is used.
    for (std::size_t i = 1; ok && i < s.size(); ++i) {
      const int d = hexDigit(s[i]);
      ok = d >= 0;
      rgb = rgb * 16 + static_cast<unsigned>(d);
    }
    if (!ok) fail(field, shape + ", got \"" + s + "\"");
    return Color::hex(rgb);
  }

  const std::string& file_;
  const std::string& name_;
};

}  // namespace

PictureTable readPictureTable(std::string_view text, const std::string& file) {
  // A place in the text: the picture under "pictures" and its field.
  auto place = [](const JsonPath& path) {
    // For the path pictures, cat, hue this gives the record `picture "cat"` and the field "hue". A
    // path outside "pictures", or one that stops at it, gives only its first key as the field.
    JsonPlace out;
    if (path.empty()) return out;
    if (path[0].key != "pictures" || path.size() < 2) {
      out.field = path[0].key;
      return out;
    }
    out.record = "picture \"" + path[1].key + "\"";
    if (path.size() > 2) out.field = path[2].key;
    return out;
  };
  const Json doc = parseDataJson<Json>(text, file, place);
  auto fail = [&](const std::string& field, const std::string& problem) {
    throw DataFileError(file, "", field, problem);
  };
  if (!doc.is_object()) fail("", "must hold an object with the member \"pictures\"");
  // "_about" is accepted but its value is not looked at.
  for (const auto& [member, value] : doc.items()) {
    if (member != "_about" && member != "cell" && member != "pictures")
      fail(member, "unknown top-level member (_about, cell, pictures)");
  }
  PictureTable table;
  if (const auto cell = doc.find("cell"); cell != doc.end()) {
    const std::string range = "must be a whole number of pixels from " +
                              std::to_string(PictureTable::kMinCell) + " to " +
                              std::to_string(PictureTable::kMaxCell);
    if (!cell->is_number_integer()) fail("cell", range);
    const auto size = cell->get<long long>();
    if (size < PictureTable::kMinCell || size > PictureTable::kMaxCell)
      fail("cell", range + ", got " + cell->dump());
    table.cell = static_cast<int>(size);
  }
  const auto pictures = doc.find("pictures");
  if (pictures == doc.end()) fail("pictures", "is missing");
  if (!pictures->is_object()) fail("pictures", "must be an object of pictures by name");
  int cells = 0;
  for (const auto& [name, entry] : pictures->items()) {
    if (name.empty()) fail("pictures", "a picture has an empty name");
    // The ordered JSON type keeps the members in file order, so the table lists the pictures in
    // that order as well.
    table.pictures.push_back(EntryReader(file, name).read(entry));
    cells += table.pictures.back().badge > 0 ? 2 : 1;  // a badged picture has a mirrored cell
  }
  // Rounds up to whole rows: 33 cells in 16 columns give (33 + 15) / 16 = 3. At the default cell
  // of 128 pixels the limit of 16384 allows 128 rows, or 2048 cells.
  const long long rows = (cells + PictureTable::kColumns - 1) / PictureTable::kColumns;
  if (rows * table.cell > PictureTable::kMaxSheetHeight) {
    fail("cell", std::to_string(cells) + " cells of " + std::to_string(table.cell) +
                     " pixels make a sheet taller than " +
                     std::to_string(PictureTable::kMaxSheetHeight) + " pixels");
  }
  return table;
}

}  // namespace engine
