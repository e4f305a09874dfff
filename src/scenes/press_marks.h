#pragma once
// The press marks of a level's HUD: the two small arrows in the bottom corners that light up
// while the left or right input is held (buttonPressIndicators), shown only while the "show
// presses" setting is on.
namespace spire {

class Scene;
class SceneObject;

void addPressMarks(Scene& scene, SceneObject& canvas);

}  // namespace spire
