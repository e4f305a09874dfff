#pragma once
// The game's picture books by title, and the one-call way a scene shows one:
//   auto& book = addStoryBook(scene, "introduction", {0, 0, 0}, false);
//   ... book.openBook();   then wait for book.closeEvent (fired once, and at once when the
//   book was already played this run).
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

struct pictureBook;
class pictureBookTrigger;

// "introduction": the closing book of the introduction. Null (logged) for an unknown title.
std::shared_ptr<const pictureBook> storyBook(const std::string& title);

// A book trigger at `at` with its own viewer template; it opens before the first frame when
// autoStart is set, otherwise on openBook().
pictureBookTrigger& addStoryBook(Scene& scene, const std::string& title, Vec3 at, bool autoStart);

}  // namespace spire
