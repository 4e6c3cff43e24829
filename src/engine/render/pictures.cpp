/*
 * Keeps pixel sheets in a list and maps each picture name to a rectangle on one of them. Sheets
 * are only ever appended, so an index stays valid for the library's life. Lookups by name touch no
 * pixels; a lazy sheet is painted when sheet() first asks for it, directly or through pixels().
 */
#include "engine/render/pictures.h"

namespace engine {

int Pictures::addSheet(Bitmap bitmap) {
  sheets_.push_back(std::make_unique<Sheet>(Sheet{std::move(bitmap), nullptr}));
  return static_cast<int>(sheets_.size()) - 1;
}

void Pictures::addLazyPicture(const std::string& name, int width, int height,
                              std::function<Bitmap()> make) {
  // The size is given up front so that find() can answer before the pixels exist.
  sheets_.push_back(std::make_unique<Sheet>(Sheet{Bitmap(), std::move(make)}));
  add(name, static_cast<int>(sheets_.size()) - 1, {0, 0, width, height});
}

const Bitmap& Pictures::sheet(int index) const {
  Sheet& s = *sheets_.at(static_cast<size_t>(index));
  if (s.make) {
    // The maker is cleared before it runs, so it is called at most once, even if it throws.
    auto make = std::move(s.make);
    s.make = nullptr;
    s.bitmap = make();
  }
  return s.bitmap;
}

void Pictures::add(const std::string& name, int sheet, Recti src) {
  // Replacing a picture also drops its mirrored cell, so addMirror must come after add.
  pictures_[name] = {sheet, src};
}

void Pictures::addMirror(const std::string& name, Recti src) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) return;
  it->second.hasMirror = true;
  it->second.mirrorSrc = src;
}

void Pictures::addPicture(const std::string& name, Bitmap bitmap) {
  // Measured before the bitmap is moved away on the next line.
  Recti r{0, 0, bitmap.width, bitmap.height};
  add(name, addSheet(std::move(bitmap)), r);
}

const PictureInfo* Pictures::find(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

std::vector<std::string> Pictures::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : pictures_) out.push_back(name);
  return out;
}

Bitmap Pictures::pixels(std::string_view name) const {
  const PictureInfo* p = find(name);
  if (!p) return {};
  const Bitmap& s = sheet(p->sheet);
  Bitmap out(p->src.w, p->src.h);
  for (int y = 0; y < p->src.h; ++y) {
    for (int x = 0; x < p->src.w; ++x) out.at(x, y) = s.at(p->src.x + x, p->src.y + y);
  }
  return out;
}

}  // namespace engine
