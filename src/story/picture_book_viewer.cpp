#include "story/picture_book_viewer.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "story/dialogue_manager.h"
#include "story/picture_book_trigger.h"

namespace spire {

void pictureBookViewer::init(pictureBookTrigger& t) {
  fitToCamera();
  trigger = Ref<pictureBookTrigger>(t);
  if (book) dialogueOptions = book->dialogueOptions;
  if (auto* music = BGMSource.get(); music && book && book->BGM) {
    music->clip = book->BGM;
    music->loop = true;
    music->play();
  }
  if (pageCount() == 0) {
    debugLog::warning("pictureBookViewer: the book has no pages; it closes at once");
    closeBook();
    return;
  }
  initPages();
  showPage(0);
}

void pictureBookViewer::fitToCamera() {
  Canvas* c = canvas.get();
  Camera* cam = Camera::main(world());
  if (!c || !cam) return;
  auto* rt = c->object().getComponent<RectTransform>();
  if (!rt) return;
  // The canvas keeps its height in its own units and takes the view's shape, so the layout
  // reads the same in portrait and landscape.
  const float height = rt->sizeDelta.y > 0 ? rt->sizeDelta.y : 960;
  const float viewHeight = cam->orthographic ? 2 * cam->orthographicSize : 10;
  rt->sizeDelta = {height * cam->aspect(), height};
  const float s = viewHeight / height;
  c->transform().setLocalScale({s, s, 1});
}

void pictureBookViewer::initPages() {
  imageInstances.assign(size_t(pageCount()), Ref<Image>());
  Image* first = pageTemplate.get();
  if (!first) {
    debugLog::error("pictureBookViewer: no page template; the pages are not shown");
    return;
  }
  imageInstances[0] = Ref<Image>(*first);
  if (book->pages[0].image) first->sprite = book->pages[0].image;
  SceneObject& tmpl = first->object();
  SceneObject* parent = tmpl.transform().parent() ? &tmpl.transform().parent()->object() : &object();
  Random& random = world().random();
  for (int i = 1; i < pageCount(); ++i) {
    SceneObject& copy = world().instantiate(tmpl, parent);
    const int turn = random.rangeInt(-5, 4);
    copy.transform().setLocalRotation(Quat::euler(0, 0, float(turn)));
    const Vec2 off = random.insideUnitCircle() * pageScatter;
    copy.transform().setLocalPosition(tmpl.transform().localPosition() + Vec3(off.x, off.y, -0.01f * float(i)));
    auto* img = copy.getComponent<Image>();
    if (book->pages[size_t(i)].image) img->sprite = book->pages[size_t(i)].image;
    img->setEnabled(false);
    imageInstances[size_t(i)] = Ref<Image>(img);
  }
}

void pictureBookViewer::showPage(int p) {
  if (p < 0 || p >= pageCount()) return;
  const pictureBook::page& page = book->pages[size_t(p)];
  dialogueOptions.line = page.name;
  dialogueOptions.lines = page.lines;
  if (auto* d = dialogue.get()) d->startDialogue(dialogueOptions);
  animatedPage = page.animatedImage;
  for (size_t i = 0; i < imageInstances.size(); ++i)
    if (auto* img = imageInstances[i].get()) img->setEnabled(int(i) <= p);
  Invokes();
}

void pictureBookViewer::scheduleNext() {
  Ref<pictureBookViewer> me(this);
  invoke("Next", pageDelay, [me] {
    if (auto* v = me.get()) v->Next();
  });
}

void pictureBookViewer::Invokes() {
  scheduleNext();
  if (animatedPage.empty()) return;
  Ref<pictureBookViewer> me(this);
  invokeRepeating("animateImage", 0, frameInterval, [me] {
    if (auto* v = me.get()) v->animateImage();
  });
}

void pictureBookViewer::Next() {
  if (closing) return;
  cancelInvoke();
  auto* d = dialogue.get();
  if (d && d->Next()) {
    Invokes();
    return;
  }
  if (currentPage + 1 < pageCount()) {
    currentPage += 1;
    showPage(currentPage);
    return;
  }
  // Past the last line: close in a moment, or at once for an impatient third tap.
  if (spamclick++ >= 2) {
    closeBook();
    return;
  }
  Ref<pictureBookViewer> me(this);
  invoke("closeBook", closeDelay, [me] {
    if (auto* v = me.get()) v->closeBook();
  });
}

void pictureBookViewer::Previous() {
  if (closing || pageCount() == 0) return;
  cancelInvoke();
  currentPage = std::max(0, currentPage - 1);
  showPage(currentPage);
  spamclick = 0;
}

void pictureBookViewer::animateImage() {
  if (animatedPage.empty()) return;
  currentFrame = (currentFrame + 1) % int(animatedPage.size());
  if (currentPage < int(imageInstances.size()))
    if (auto* img = imageInstances[size_t(currentPage)].get()) img->sprite = animatedPage[size_t(currentFrame)];
}

void pictureBookViewer::closeBook() {
  if (closing) return;
  closing = true;
  cancelInvoke();
  Random& random = world().random();
  for (auto& r : imageInstances) {
    Image* img = r.get();
    if (!img) continue;
    SceneObject& sheet = img->object();
    // A sensor the size of the sheet gives it weight and a turning inertia without touching
    // anything of the level it falls past.
    const Vec3 scale = sheet.transform().lossyScale();
    Vec2 half{50, 50};
    if (auto* rt = sheet.getComponent<RectTransform>()) half = rt->size() * 0.5f;
    auto& area = sheet.addComponent<BoxCollider2D>();
    area.setIsTrigger(true);
    area.setSize({2 * half.x, 2 * half.y});
    auto& body = sheet.addComponent<Rigidbody2D>();
    body.setMass(1);
    body.setGravityScale(sheetGravity);
    // One push, given in canvas units so a book fitted to any camera flings alike: a sheet
    // leaves at up to flingSpeed while gravity takes it down.
    const Vec2 push = random.insideUnitCircle() * (flingSpeed * scale.x * body.mass());
    // Pushed off its own centre, not off the world's origin, so each sheet spins as it falls.
    const Vec2 at = random.insideUnitCircle() * 0.5f;
    const Vec3 p = sheet.transform().position();
    body.addForceAtPosition(push, Vec2{p.x + at.x * half.x * scale.x, p.y + at.y * half.y * scale.y},
                            ForceMode2D::Impulse);
  }
  if (auto* t = trigger.get()) t->closeBook();
}

}  // namespace spire
