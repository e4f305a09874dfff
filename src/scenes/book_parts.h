#pragma once
// Picture books as scene data: the viewer template (a world-space canvas fitted to the camera
// with a backdrop, the stacked pages, the typed narration, a tap area and a Previous button)
// and the trigger that opens a book where it stands.
#include <memory>

#include "platform/core/scene.h"
#include "platform/math/vec.h"

namespace spire {

class SceneObject;
class pictureBookTrigger;
struct pictureBook;

// The viewer template, inactive under `holder`.
SceneObject& addPictureBookViewerTemplate(Scene& scene, SceneObject& holder);

// A trigger at `at` that opens `book` (before the first frame when autoStart is set).
pictureBookTrigger& addPictureBook(Scene& scene, const SceneObject& viewerTemplate, std::shared_ptr<const pictureBook> book,
                                   Vec3 at, bool autoStart);

}  // namespace spire
