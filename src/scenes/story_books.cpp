/*
 * Turns a title into a picture book and puts a viewer for it in a scene. storyBook builds a book
 * on its first request and keeps it in a static map, so later scenes share the same read-only
 * object. addStoryBook joins that shared book to a viewer template made anew for each call.
 */
#include "scenes/story_books.h"

#include <map>

#include "platform/core/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/texture.h"
#include "scenes/book_parts.h"
#include "scenes/story_sounds.h"
#include "story/picture_book.h"
#include "story/picture_book_trigger.h"

namespace spire {

namespace {

Sprite picture(const std::string& file) {
  auto t = Texture::load(assets::path("images/story/" + file + ".png"));
  if (t) t->filter = FilterMode::Point;  // pixel art, scaled up whole
  return Sprite::fromTexture(t);
}

std::shared_ptr<pictureBook> introductionBook() {
  auto b = std::make_shared<pictureBook>();
  b->title = "introduction";
  b->BGM = storySound("music-book");
  b->dialogueOptions.textPersonality = "&0.035&";
  // Returns a pointer into the book's page list so the caller can adjust the page just added; use
  // it before the next call, because a further push_back may move the pages.
  auto page = [&](const std::string& image, std::vector<std::string> lines) {
    pictureBook::page p;
    p.image = picture(image);
    p.lines = std::move(lines);
    b->pages.push_back(std::move(p));
    return &b->pages.back();
  };
  page("book-1", {"Long ago, a tower stood alone at the edge of the world.",
                  "Nobody remembered who had built it, &0.08&or how high it went."});
  // The one page with two pictures to animate; its still image is the first of them.
  pictureBook::page* comet = page("book-2a", {"One night a comet came, burning gold across the sky."});
  comet->animatedImage = {picture("book-2a"), picture("book-2b")};
  page("book-3", {"It struck the very top of the tower. The old stones shook...",
                  "...and the letters of the tower's tongue scattered on the wind."});
  page("book-4", {"At the foot of the tower, someone looked up."});
  page("book-5", {"Ledge by ledge, wall by wall, the climb began.",
                  "And far below, &0.08&the water began to rise."});
  page("book-6", {"Somewhere above the clouds, the comet's light is still waiting.", "&0.15&Climb!"});
  return b;
}

}  // namespace

std::shared_ptr<const pictureBook> storyBook(const std::string& title) {
  // Built once for the run: the pictures are decoded once, and a book is the same book in
  // every scene that shows it.
  // process-wide: books read from their files, never changed
  static std::map<std::string, std::shared_ptr<const pictureBook>> books;
  if (auto it = books.find(title); it != books.end()) return it->second;
  std::shared_ptr<const pictureBook> b;
  if (title == "introduction") b = introductionBook();
  else debugLog::error("storyBook: no picture book is called \"" + title + "\"");
  // A failed title is not stored, so asking for it again logs the error again.
  if (b) books.emplace(title, b);
  return b;
}

pictureBookTrigger& addStoryBook(Scene& scene, const std::string& title, Vec3 at, bool autoStart) {
  SceneObject& holder = scene.createObject("Book Templates");
  // Switched off before the viewer is added, so the template is not active in the scene even
  // briefly.
  holder.setActive(false);
  SceneObject& viewer = addPictureBookViewerTemplate(scene, holder);
  return addPictureBook(scene, viewer, storyBook(title), at, autoStart);
}

}  // namespace spire
