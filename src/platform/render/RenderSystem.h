#pragma once
// Draws the world every frame: the active renderers (they join in onEnabled and leave in onDisabled, so
// nothing scans the scene) go into one draw list that it sorts, batches and hands to the back end.
// The list is emptied as the frame begins; systems registered before this one (the screen UI) add their
// geometry to it during their own draw stage. It also owns the textures, the font and the sorting layers.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/PicturePages.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/TextureStore.h"
#include "platform/render/Viewport.h"

#include <filesystem>
#include <vector>

namespace qv {

class Backend;
class Camera;
class Renderer;
struct RenderFrame;

struct RenderConfig {
  std::filesystem::path fontPath = FontLibrary::kDefaultPath;  ///< the text font
  int outputWidth = 540;                                       ///< the output's size while there is no back end
  int outputHeight = 960;
  Color bars{0.02f, 0.025f, 0.05f, 1};  ///< outside the picture, where a viewport leaves any
};

/// What the last frame cost.
struct FrameStats {
  int batches = 0;  ///< draw calls; each one switches texture
  int vertices = 0;
  int triangles = 0;
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(RenderConfig config = {});
  ~RenderSystem() override;

  /// Where frames go; nullptr draws into the list only (tests).
  void setBackend(Backend* backend);
  /// Empties the draw list and frees the textures released since the last frame.
  void onBeginFrame(Engine& engine) override;
  /// Adds the world renderers, finishes the list and presents it, telling the back end whether it draws the
  /// same pixels as the frame presented before.
  void onDraw(Engine& engine) override;
  /// Logs, once, geometry that arrived after the list was drawn (a system registered after this one).
  void onEndFrame(Engine& engine) override;
  /// Writes the last frame as a PNG through the back end; false (logged) when it can't.
  bool screenshot(const std::filesystem::path& file);

  TextureStore& textures() { return textures_; }
  FontLibrary& fonts() { return fonts_; }
  GlyphAtlas& glyphs() { return glyphs_; }
  PicturePages& picturePages() { return picturePages_; }
  SortingLayers& sortingLayers() { return layers_; }
  /// This frame's list; after the draw stage, finished.
  const DrawList& drawList() const { return list_; }
  /// This frame's list, for systems that draw before this one.
  DrawList& drawList() { return list_; }
  /// The picture's place in the output, as of the last frame (before the first, from the back end or config).
  const Viewport& viewport() const { return viewport_; }
  /// The first enabled camera, or nullptr.
  Camera* mainCamera() const;
  /// What the last frame cost.
  FrameStats stats() const;

  // Called by Renderer and Camera as they become active and stop being active.
  void addRenderer(Renderer& renderer);
  void removeRenderer(Renderer& renderer);
  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);

 private:
  void updateViewport();
  void compactRenderers();
  RenderFrame frame();
  bool sameAsShown() const;
  void rememberShown();

  RenderConfig config_;
  Backend* backend_ = nullptr;
  TextureStore textures_;
  FontLibrary fonts_;
  PicturePages picturePages_;
  GlyphAtlas glyphs_{&picturePages_};
  SortingLayers layers_;
  DrawList list_;
  Viewport viewport_;
  Color background_{0, 0, 0, 1};
  std::vector<Renderer*> renderers_;  // in joining order; a leaver leaves a gap until the next frame
  bool renderersHaveGaps_ = false;
  std::vector<Camera*> cameras_;
  std::size_t drawnIndices_ = 0;  // the list's size when it was finished
  // What the frame presented last was made of, to tell when a frame changes nothing.
  struct Shown {
    bool any = false;
    DrawList list;
    Viewport viewport;
    Color background;
    std::uint64_t textureChanges = 0;
  } shown_;
  bool lateReported_ = false;
};

}  // namespace qv
