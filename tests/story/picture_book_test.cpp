/*
 * Exercises a picture book from opening to closing in a small level that moves only when a test
 * steps its frames. A test builds a book and a trigger, calls openBook, then alternates run() with
 * taps or direct calls on the viewer the trigger spawned, and reads back page, text, sheets and
 * camera. Typing, page turns and the fade all take simulated time, so the waits between checks
 * matter as much as the calls. Every trigger made by book() reports its close to one shared
 * counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/graphics.h"
#include "platform/ui/selectable.h"
#include "scenes/book_parts.h"
#include "scenes/scene_parts.h"
#include "story/dialogue_manager.h"
#include "story/picture_book.h"
#include "story/picture_book_trigger.h"
#include "story/picture_book_viewer.h"

namespace spire {
namespace {

// Each call makes a separate book, so a test about replaying must hand the same pointer to both
// triggers. Zero pages is allowed and gives a book with music only.
std::shared_ptr<pictureBook> shortBook(const std::string& title, int pages) {
  auto b = std::make_shared<pictureBook>();
  b->title = title;
  b->BGM = AudioClip::fromSamples("tune", 22050, 1, std::vector<float>(22050, 0.1f));
  for (int i = 0; i < pages; ++i) {
    pictureBook::page p;
    p.name = "p" + std::to_string(i);  // one short line each
    b->pages.push_back(p);
  }
  return b;
}

// A level (a camera, one object the book hides) with a book trigger standing away from the
// origin, so a push given near the origin instead of at the sheet would show.
class PictureBook : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &world.createScene("level");
    camera = &addMainCamera(*scene, 5, Rgba::black());
    // Off the origin on purpose: a camera that glided back to zero instead of to where it came
    // from would fail the check on x = 3.
    camera->transform().setPosition({3, 4, -10});
    holder = &scene->createObject("templates");
    holder->setActive(false);
    viewerTemplate = &addPictureBookViewerTemplate(*scene, *holder);
    levelThing = &scene->createObject("level thing");
  }

  // The book stands at (400, 300), exactly 500 units from the origin. The close handler captures
  // the fixture, so closes adds up over all triggers a test makes, not per trigger.
  pictureBookTrigger& book(std::shared_ptr<const pictureBook> b, bool playOnce = true) {
    auto& t = addPictureBook(*scene, *viewerTemplate, std::move(b), {400, 300, 0}, false);
    t.playOnce = playOnce;
    t.toggleObjects = {Ref<SceneObject>(*levelThing)};
    t.closeEvent.add([this] { ++closes; });
    return t;
  }
  // Steps whole frames of 1/60 s: run(0.05f) is three frames. The small margin keeps a sum that
  // rounds to just under the target from costing an extra frame.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) world.frame(1.0f / 60);
  }
  // Valid only while the spawned viewer lives; nothing is checked here, so a test that may have
  // run past the close looks at alive() or isOpen() first.
  pictureBookViewer& viewer(pictureBookTrigger& t) { return *t.viewer.get(); }

  // The world owns what the raw pointers below refer to; they are filled in by SetUp and never
  // freed here.
  World world;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  SceneObject* holder = nullptr;
  SceneObject* viewerTemplate = nullptr;
  SceneObject* levelThing = nullptr;
  int closes = 0;
};

TEST_F(PictureBook, LeftAloneItTurnsEveryThreeSecondsThenClosesAndFiresOnce) {
  auto& t = book(shortBook("three", 3));
  t.openBook();
  EXPECT_FALSE(levelThing->activeSelf());
  EXPECT_EQ(camera->transform().position(), (Vec3{400, 300, -10})) << "the camera moves across, keeping its depth";
  run(0.5f);
  EXPECT_EQ(viewer(t).dialogue->shownText(), "p0");
  run(2.4f);
  // 2.9 s have passed, just short of the first turn; checking on both sides of 3 s pins the moment
  // down.
  EXPECT_EQ(viewer(t).currentPage, 0);
  run(0.2f);  // 3.1 s
  EXPECT_EQ(viewer(t).currentPage, 1);
  run(3);     // 6.1 s
  EXPECT_EQ(viewer(t).currentPage, 2);
  run(3.7f);  // 9.8 s: the last automatic step came at 9 s, the close is due at 10 s
  EXPECT_FALSE(viewer(t).closing);
  run(0.3f);
  ASSERT_TRUE(t.viewer.alive());
  EXPECT_TRUE(viewer(t).closing);
  EXPECT_TRUE(levelThing->activeSelf()) << "the level comes back as the fade starts";
  // Now 12.9 s: the close began at 10 s and the fade lasts about three seconds, so the event must
  // still be outstanding. The next run ends at 13.2 s.
  run(2.8f);
  EXPECT_EQ(closes, 0);
  run(0.3f);  // fadeTime after the close began
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(t.isOpen());
  EXPECT_NEAR(camera->transform().position().x, 3, 1e-3f) << "the camera glided back";
  // Long enough for a second close event to show if the finished book were still counting.
  run(5);
  EXPECT_EQ(closes, 1);
}

TEST_F(PictureBook, TapsTurnPagesThreeTapsPastTheEndCloseAtOnce) {
  auto& t = book(shortBook("taps", 2));
  t.openBook();
  // The search returns the first button it meets, so the name is asserted before any click is
  // trusted to be a page tap.
  auto* tap = t.spawnedViewer->getComponentInChildren<Button>();
  ASSERT_NE(tap, nullptr);
  ASSERT_EQ(tap->object().name(), "tap");
  run(0.1f);
  tap->click();  // completes the first line while it waits to start
  run(0.2f);
  EXPECT_EQ(viewer(t).dialogue->shownText(), "p0");
  EXPECT_EQ(viewer(t).currentPage, 0);
  tap->click();
  EXPECT_EQ(viewer(t).currentPage, 1);
  // Lets "p1" finish typing; otherwise the next tap would only complete the line and the count of
  // taps past the end would be one short.
  run(0.4f);
  tap->click();  // past the last line: the close is scheduled
  tap->click();
  EXPECT_FALSE(viewer(t).closing);
  tap->click();  // the third tap past the end
  EXPECT_TRUE(viewer(t).closing);
}

TEST_F(PictureBook, PreviousHidesTheLaterSheetAndRestartsTheNarration) {
  auto& t = book(shortBook("back", 3));
  t.openBook();
  run(0.5f);
  viewer(t).Next();
  run(0.5f);  // a tap on a line still typing would complete it first
  viewer(t).Next();
  ASSERT_EQ(viewer(t).currentPage, 2);
  run(0.5f);
  // Sheet i belongs to page i, and the size is asserted first because the checks below index up to
  // 2.
  ASSERT_EQ(viewer(t).imageInstances.size(), 3u);
  EXPECT_TRUE(viewer(t).imageInstances[2]->enabled());
  viewer(t).Previous();
  EXPECT_EQ(viewer(t).currentPage, 1);
  EXPECT_TRUE(viewer(t).imageInstances[1]->enabled());
  EXPECT_FALSE(viewer(t).imageInstances[2]->enabled());
  // Read before any frame runs, so the text must be cleared by Previous itself and not by a later
  // update.
  EXPECT_EQ(viewer(t).dialogue->shownText(), "") << "page 1's line types again from the start";
  run(0.5f);
  EXPECT_EQ(viewer(t).dialogue->shownText(), "p1");
}

TEST_F(PictureBook, APlayedBookStaysShutButFiresItsCloseEventAtOnce) {
  auto once = shortBook("once", 1);
  auto& first = book(once);
  first.openBook();
  viewer(first).closeBook();
  // Outlasts the fade of about three seconds, so the first close event has fired and the camera is
  // back before its position is noted.
  run(3.2f);
  ASSERT_EQ(closes, 1);
  const Vec3 cameraBefore = camera->transform().position();

  auto& second = book(once);
  second.openBook();
  // No frame runs between openBook and this check: the event fires inside the call, taking the
  // count from 1 to 2.
  EXPECT_EQ(closes, 2) << "whatever waits for the book goes on";
  EXPECT_FALSE(second.isOpen());
  EXPECT_TRUE(levelThing->activeSelf());
  EXPECT_EQ(camera->transform().position(), cameraBefore);

  auto again = shortBook("again", 1);
  auto& repeat = book(again, false);
  repeat.openBook();
  viewer(repeat).closeBook();
  run(3.2f);
  repeat.openBook();
  EXPECT_TRUE(repeat.isOpen()) << "a book not marked play-once opens every time";
}

TEST_F(PictureBook, ABookWithNoPagesClosesWithoutShowingAnything) {
  // Must exist before openBook, which logs the message while it runs.
  LogCapture log;
  auto& t = book(shortBook("empty", 0));
  t.openBook();
  EXPECT_TRUE(log.contains("no pages"));
  run(3.2f);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(levelThing->activeSelf());
}

TEST_F(PictureBook, SheetsFallAndSpinGentlyWhileTheBookAndItsMusicFade) {
  auto& t = book(shortBook("fling", 4));
  t.openBook();
  run(0.5f);
  auto& v = viewer(t);
  // Taken before the close, since the sheets start to move with it and the fall is measured from
  // here.
  std::vector<Vec3> start;
  for (auto& img : v.imageInstances) start.push_back(img->transform().position());
  v.closeBook();
  run(1.0f);
  for (size_t i = 0; i < v.imageInstances.size(); ++i) {
    SCOPED_TRACE(i);
    auto* body = v.imageInstances[i]->object().getComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(v.imageInstances[i]->transform().position().y, start[i].y - 5) << "falls off the view";
    // Pushed at the sheet, a few turns a second at most; pushed 500 units away it would whirl.
    EXPECT_LT(std::fabs(body->angularVelocity()), 720.f);
  }
  // Worked out from the trigger's own timer and curve, so the check holds for whichever frame the
  // fade has reached. Picture and music are compared with the same value because they must fade
  // together.
  const float expected = t.fadeCurve.evaluate(t.timer / t.fadeTime);
  EXPECT_NEAR(t.canvasGroup->alpha, expected, 1e-4f);
  EXPECT_NEAR(v.BGMSource->volume, expected, 1e-4f);
  EXPECT_LT(expected, 1.f);
  EXPECT_GT(expected, 0.5f) << "the curve keeps the book visible through most of the fade";
}

TEST_F(PictureBook, AnAnimatedPageShowsItsFramesInTurn) {
  auto b = shortBook("frames", 2);
  // The sprites carry no picture, so pixelsPerUnit serves as a label: 10 marks the first frame and
  // 20 the second.
  Sprite a, c;
  a.pixelsPerUnit = 10;
  c.pixelsPerUnit = 20;
  b->pages[1].animatedImage = {a, c};
  auto& t = book(b);
  t.openBook();
  run(0.5f);
  viewer(t).Next();
  ASSERT_EQ(viewer(t).currentPage, 1);
  Image& sheet = *viewer(t).imageInstances[1];
  // Zero stands for a sheet with no sprite, which matches neither label.
  auto shown = [&] { return sheet.sprite ? sheet.sprite->pixelsPerUnit : 0.f; };
  run(0.05f);
  EXPECT_EQ(shown(), 20.f) << "the first step comes at once";
  run(0.8f);
  EXPECT_EQ(shown(), 10.f);
  // With two frames the sequence seen is 20, 10, 20, which shows that it wraps round instead of
  // stopping at the last one.
  run(0.8f);
  EXPECT_EQ(shown(), 20.f);
}

}  // namespace
}  // namespace spire
