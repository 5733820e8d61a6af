#pragma once
// A subsystem that the engine calls at fixed points of every frame (input, physics, drawing, ...).

namespace qv {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Frame stage 0: a new frame begins; clear what the last one left behind.
  virtual void onBeginFrame(Engine&) {}
  /// Frame stage 1: deliver this frame's input.
  virtual void onInput(Engine&) {}
  /// Frame stage 2, once per fixed step, after the step hooks and step routines: advance and report.
  virtual void onPhysicsStep(Engine&, float /*step*/) {}
  /// Frame stage 4: lay out and draw.
  virtual void onDraw(Engine&) {}
  /// Frame stage 5, after deferred destroys and any scene load.
  virtual void onEndFrame(Engine&) {}
  /// A scene has just been built, before its objects' start hooks.
  virtual void onSceneLoaded(Engine&, int /*sceneIndex*/) {}
};

}  // namespace qv
