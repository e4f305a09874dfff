#include "scenes/introduction_scene.h"

#include <algorithm>

#include "core/circle_wipe.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/timeline_player.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "player/player_movement.h"
#include "scenes/audio_parts.h"
#include "scenes/introduction_scenery.h"
#include "scenes/player_template.h"
#include "scenes/scene_parts.h"
#include "scenes/story_books.h"
#include "story/cutscene.h"
#include "story/introduction_end.h"
#include "story/introduction_start.h"
#include "story/picture_book_trigger.h"
#include "story/skip_cutscene.h"
#include "view/multidirectional_leading_camera.h"

namespace spire {

namespace {

// The crash site: the player comes down here, and the level is built around it.
constexpr Vec3 kStart{600, -50, 0};
constexpr float kGroundTop = -52;
constexpr float kEndX = 640;          // the end trigger, a few seconds' run to the right
constexpr float kFallTime = 1.5f;     // the comet's fall, up to the impact
constexpr float kClosingTime = 6;     // the closing look up the tower, up to the book

}  // namespace

void registerIntroductionScene(SceneRegistry& registry) {
  registry.add("introduction", [](Scene& scene) {
    Camera& camera = addMainCamera(scene, 9, Rgba(0.09f, 0.08f, 0.2f, 1));
    camera.transform().setLocalPosition({kStart.x, kStart.y + 3, -10});
    camera.addPostEffect<circleWipe>();
    // The walk to the tower is a run along flat ground: the leading camera, with a long lead so
    // the tower comes into view ahead of the player.
    auto& rig = camera.object().addComponent<MultidirectionalLeadingCamera>();
    rig.follow._horizontalOvershoot = 2.5f;
    rig.follow._horizontalFloatingWidth = 3;
    rig.follow.rigidbodyImpact = {0.4f, 0.2f};
    rig.follow.zOffset = -10;
    rig.setEnabled(false);  // the start takes it on at the impact
    addAudioManager(scene, sceneMusic::menu);

    // The meadow of the crash site, the cliff behind it and the foot of the tower ahead.
    SceneObject& level = scene.createObject("Level");
    const introductionScenery scenery = addIntroductionScenery(scene, level, {kStart, kGroundTop, kEndX});

    // The player waits hidden in the crash site until the comet lands.
    const Vec3 playerAt{kStart.x, kStart.y, 0};
    SceneObject& player = addPlayer(scene, playerAt);
    player.setActive(false);
    rig._targetTransform = Ref<SceneObject>(player);

    SceneObject& comet = addComet(scene, {kStart.x - 30, kStart.y + 40, -0.5f});

    SceneObject& startObj = scene.createObject("Introduction Start");
    auto& intro = startObj.addComponent<introductionStart>();
    intro.leadingCamera = Ref<MultidirectionalLeadingCamera>(rig);
    intro.player = Ref<PlayerMovement>(player.getComponent<PlayerMovement>());
    intro.comet = Ref<SceneObject>(comet);
    intro.playerSprite = Ref<SceneObject>(player);
    intro.startPoint = kStart;
    startObj.setActive(false);  // the impact switches it on

    // The arrival: the comet falls down a slant onto the crash site; the impact starts the level.
    SceneObject& arrival = scene.createObject("Arrival");
    auto& fall = arrival.addComponent<TimelinePlayer>();
    fall.timeline.length = kFallTime + 0.5f;
    fall.timeline.markers = {{kFallTime, "impact"}};
    fall.playOnAwake = true;
    Ref<SceneObject> cometRef(comet), startRef(startObj), craterRef(*scenery.crater), dustRef(*scenery.impactDust);
    Ref<Camera> arrivalCam(camera);
    fall.evaluated.add([cometRef, arrivalCam](double t) {
      SceneObject* c = cometRef.get();
      if (!c) return;
      float k = mathf::clamp01(static_cast<float>(t) / kFallTime);
      float eased = k * k;  // falling faster and faster
      const Vec3 at{kStart.x - 30 + 30 * eased, kStart.y + 40 - 40 * eased, -0.5f};
      c->transform().setLocalPosition(at);
      // The camera rides down with the comet, a little ahead toward the crash site, so the two
      // meet as it lands.
      if (Camera* cam = arrivalCam.get(); cam && k < 1) {
        const Vec3 aim = mathf::lerp(at, Vec3{kStart.x, kStart.y + 2, at.z}, 0.15f);
        cam->transform().setPosition({aim.x, aim.y, -10});
      }
    });
    fall.signalled.add([startRef, craterRef, dustRef](const std::string& name) {
      if (name != "impact") return;
      for (const Ref<SceneObject>& r : {startRef, craterRef, dustRef})
        if (SceneObject* o = r.get()) o->setActive(true);
    });

    // The closing sequence: the rig is stopped and the camera takes three shots up the tower
    // from the door while the player stands there; the sequence's end lets the camera rest
    // where the book opens.
    const Vec3 bookAt{kEndX + 8, kGroundTop + 18, 0};
    SceneObject& shotsObj = scene.createObject("Closing Shots");
    shotsObj.setActive(false);  // the sequence's first cue starts it: until then the rig has the camera
    auto& shots = shotsObj.addComponent<Cutscene>();
    shots.track.currentShot = 0;
    shots.defaultShot = {"book", 1, {bookAt.x, bookAt.y, -10}, {0, 0, 0}, {}};
    // Along the tower's edge, so its stones stand against the sky all the way up.
    const float edge = scenery.towerLeft;
    shots.shots = {{"door", 1.5f, {kEndX + 2, kGroundTop + 4, -10}, {0, 0, 0}, {}},
                   {"tower", 2.5f, {edge + 1, kGroundTop + 14, -10}, {0, 0, 0}, {}},
                   {"top", 2, {edge + 2, kGroundTop + 30, -10}, {0, 0, 0}, {}}};
    SceneObject& closing = scene.createObject("Closing");
    auto& director = closing.addComponent<TimelinePlayer>();
    director.timeline.length = kClosingTime;
    director.timeline.markers = {{0, "shots"}};
    Ref<SceneObject> shotsRef(shotsObj);
    director.signalled.add([shotsRef](const std::string& name) {
      if (SceneObject* o = shotsRef.get(); o && name == "shots") o->setActive(true);
    });
    Ref<Cutscene> shotsPlayer(shots);
    director.ended.add([shotsRef, shotsPlayer] {
      if (SceneObject* o = shotsRef.get()) o->setActive(true);  // a skip from before the first cue
      if (Cutscene* c = shotsPlayer.get()) c->EndCutscene();
    });

    pictureBookTrigger& book = addStoryBook(scene, "introduction", bookAt, false);
    // The level stays on under the book: its ground holds the player, who waits at the door.
    if (auto* music = scene.world().findObjectOfType<AudioSource>()) book.audioToMute = Ref<AudioSource>(*music);

    SceneObject& endObj = scene.createObject("Introduction End");
    endObj.transform().setLocalPosition({kEndX, kGroundTop - playerShape::kFeetY, 0});
    auto& trigger = endObj.addComponent<BoxCollider2D>();
    trigger.setSize({1, 4});
    trigger.setIsTrigger(true);
    auto& end = endObj.addComponent<introductionEnd>();
    end.director = Ref<TimelinePlayer>(director);
    end.sprite = Ref<SpriteRenderer>(*scenery.sign);
    end.bookTrigger = Ref<pictureBookTrigger>(book);

    // Either control skips the closing sequence: the screen flashes white and the book opens.
    SceneObject& cover = scene.createObject("Skip Cover");
    cover.addComponent<Canvas>();
    placeRect(cover, {}).stretch();
    SceneObject& flash = scene.createObject("flash", &cover);
    placeRect(flash, {}).stretch();
    auto& white = flash.addComponent<Image>();
    white.raycastTarget = false;
    white.setEnabled(false);
    SceneObject& skipper = scene.createObject("Skip Closing");
    auto& skip = skipper.addComponent<skipCutscene>();
    skip.director = Ref<TimelinePlayer>(director);
    skip.transitionImage = Ref<Graphic>(white);
    skip.transitionSpeed = 0.6f;
  });
}

}  // namespace spire
