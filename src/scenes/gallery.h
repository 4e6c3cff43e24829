// The development scene "Gallery": every picture with its name, text in both languages and
// each kind of interface element, in sections stacked top to bottom (drag to scroll).
//
// To add a section (sounds, services …) write a function that fills `content` and returns the
// height it used, and either list it in gallery.cpp's section table or call addSection on the
// game's engine (before the Gallery loads).
#pragma once

#include <functional>
#include <string>

struct GameContext;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes::gallery {

/// Fills a section: `content` is `width` canvas units wide with its origin at the top-left
/// (place children with anchor topLeft and negative y); returns the height used.
using SectionBuilder = std::function<float(engine::GameObject& content, float width)>;

struct Section {
  std::string title;
  SectionBuilder build;
};

/// Adds a section to the Gallery of `engine`, after the built-in ones; a second section of the
/// same title replaces it.
void addSection(engine::Engine& engine, Section section);
/// Removes an added section.
void removeSection(engine::Engine& engine, const std::string& title);

/// Builds the scene's objects (after the scene basics); the sound switch keeps its choice in
/// the context's profile.
void build(engine::Engine& engine, GameContext& context);

// The built-in sections.
float pictureSection(engine::GameObject& content, float width);
float backdropSection(engine::GameObject& content, float width);
float textSection(engine::GameObject& content, float width);
float widgetSection(engine::GameObject& content, float width);
float animationSection(engine::GameObject& content, float width);

}  // namespace scenes::gallery
