#pragma once
// What a canvas draws: images (a sprite or a plain colour, with a fill amount for meters) and
// texts, and the groups that fade whole subtrees.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"

namespace spire {

class Graphic : public Component {
 public:
  Rgba color = Rgba::white();
  bool raycastTarget = true;  // takes pointer presses for the selectable it belongs to
  // Set by a selectable each frame (pressed, disabled looks); multiplies color when drawn.
  Rgba tint = Rgba::white();
  // Set by the UI system each pass: the element's turn on screen (radians, counter-clockwise),
  // applied about the centre of the rect handed to submit.
  float screenAngle = 0;
  virtual void submit(RenderSystem& rs, const Rect& screen, float alpha, float scale) const = 0;
};

class Image : public Behaviour<Image, Graphic> {
 public:
  std::optional<Sprite> sprite;   // none: a plain colour
  float fillAmount = 1;           // 0..1, clamped when drawn
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillFromEnd = false;       // fill from the right or top
  std::shared_ptr<Material> material;  // null: the default UI material
  void setFillAmount(float f) { fillAmount = f < 0 ? 0 : f > 1 ? 1 : f; }
  void submit(RenderSystem& rs, const Rect& screen, float alpha, float scale) const override;
};

// A text in the canvas, styled like every other text; its colour is the graphic's, so selectables
// tint it like any graphic.
class UiText : public Behaviour<UiText, Graphic>, public TextStyle {
 public:
  UiText() { raycastTarget = false; }
  using Graphic::color;
  std::string text;
  // Layout helpers in canvas units: one line's width, and the laid-out size inside the rect.
  float preferredWidth() const;
  Vec2 renderedSize() const;
  void submit(RenderSystem& rs, const Rect& screen, float alpha, float scale) const override;
};

// Fades and locks a subtree: the alpha multiplies every graphic below, and a group that is not
// interactable or does not block raycasts keeps the pointer from its selectables.
class CanvasGroup : public Behaviour<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The product of the enabled groups' alphas from this object up (stopping at one that ignores
// its parents), and whether they all allow input.
float groupAlpha(const SceneObject& o);
bool groupAllowsInput(const SceneObject& o);

}  // namespace spire
