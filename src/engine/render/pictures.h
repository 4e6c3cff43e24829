// The picture library: named pictures cut from sheets (the emoji atlas, backgrounds, shapes).
// Behaviours name pictures ("card.Dog2"); the renderer looks them up when drawing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace engine {

struct PictureInfo {
  int sheet = 0;
  Recti src;
  /// A cell to draw instead when the picture is shown mirrored: the drawing turned round but
  /// its markings (a rank badge's digit) still reading the right way. Unset: flip `src`.
  bool hasMirror = false;
  Recti mirrorSrc;
};

class Pictures : public System {
 public:
  /// Adds a sheet and returns its index.
  int addSheet(Bitmap bitmap);
  /// Names a part of a sheet (replaces an earlier picture of the same name).
  void add(const std::string& name, int sheet, Recti src);
  /// Gives the picture `name` (already added) its mirrored cell on the same sheet.
  void addMirror(const std::string& name, Recti src);
  /// Adds a whole bitmap as a picture of its own.
  void addPicture(const std::string& name, Bitmap bitmap);
  /// Adds a picture of its own, width x height, whose pixels `make` gives the first time they
  /// are needed (it may wait for a painting started elsewhere). Called on this thread only.
  void addLazyPicture(const std::string& name, int width, int height, std::function<Bitmap()> make);
  const PictureInfo* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  /// Every picture name, sorted.
  std::vector<std::string> names() const;
  /// The sheet's pixels (made now if the sheet is lazy and not made yet).
  const Bitmap& sheet(int index) const;
  /// The pixels of one picture (a copy).
  Bitmap pixels(std::string_view name) const;

  /// The Pictures installed in `engine`, or nullptr.
  static const Pictures* of(const Engine& engine) { return engine.getSystem<Pictures>(); }

 private:
  struct Sheet {
    Bitmap bitmap;
    std::function<Bitmap()> make;  // set until a lazy sheet is made
  };
  // Made on first use, so reading a picture stays const.
  mutable std::vector<std::unique_ptr<Sheet>> sheets_;
  std::map<std::string, PictureInfo, std::less<>> pictures_;
};

}  // namespace engine
