#pragma once
// Engine services that the frame loop drives (physics, input, audio, rendering) plug into a
// world as systems. The core knows them only through these calls.
namespace spire {

class World;
class Component;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within each phase (input 0, physics 100, audio 200, render 300).
  virtual int order() const { return 0; }
  virtual void beginFrame(World& world) {}                 // poll input
  virtual void fixedStep(World& world, float dt) {}        // after every fixedUpdate pass
  virtual void afterUpdate(World& world, float dt) {}      // after update, before lateUpdate
  virtual void render(World& world) {}                     // after lateUpdate
  virtual void endFrame(World& world) {}                   // after destroys and activations
  // Once, when the system joins the world (components already enabled get no notice of their own).
  virtual void attached(World& world) {}
  // After a component's onEnable and after its onDisable: systems that keep lists of their
  // components (renderers, cameras, canvases) follow these instead of walking the scene.
  virtual void componentEnabled(Component& c) {}
  virtual void componentDisabled(Component& c) {}
};

}  // namespace spire
