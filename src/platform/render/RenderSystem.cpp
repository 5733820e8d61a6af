#include "platform/render/RenderSystem.h"

#include "platform/backend/Backend.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace qv {

RenderSystem::RenderSystem(RenderConfig config)
    : config_(std::move(config)),
      fonts_(config_.fontPath),
      viewport_(Viewport::whole(config_.outputWidth, config_.outputHeight)) {}

RenderSystem::~RenderSystem() {
  // Renderers may outlive the system. Clearing their pointer keeps their destructors from calling
  // back into it.
  for (Renderer* renderer : renderers_) {
    if (renderer) renderer->system_ = nullptr;
  }
}

void RenderSystem::setBackend(Backend* backend) {
  backend_ = backend;
  updateViewport();
}

void RenderSystem::updateViewport() {
  if (backend_) {
    const OutputSize size = backend_->outputSize();
    if (size.width != viewport_.outputWidth || size.height != viewport_.outputHeight) {
      viewport_ = Viewport::whole(size.width, size.height);
    }
  }
}

void RenderSystem::onBeginFrame(Engine&) {
  list_.clear();
  textures_.collectReleased();
}

void RenderSystem::onDraw(Engine&) {
  updateViewport();
  compactRenderers();
  if (Camera* camera = mainCamera()) {
    background_ = camera->backgroundColor();
    RenderContext context{list_, textures_, fonts_, glyphs_, picturePages_, layers_, camera->projection(viewport_)};
    // Index loop: a renderer building its first texture must not be able to invalidate the walk.
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
      if (renderers_[i]) renderers_[i]->draw(context);
    }
  }
  const DrawList::Clip clip{viewport_.clip(), textures_};
  list_.finish(&clip);
  drawnIndices_ = list_.indices().size();
  if (!backend_) return;
  RenderFrame next = frame();
  next.unchanged = sameAsShown();
  backend_->present(next);
  if (!next.unchanged) rememberShown();
}

bool RenderSystem::sameAsShown() const {
  return shown_.any && shown_.viewport == viewport_ && shown_.background == background_ &&
         shown_.textureChanges == textures_.changeCount() && list_.drawsSameAs(shown_.list);
}

// Copies into the kept list's memory: once it has grown to a scene's size, no frame allocates.
void RenderSystem::rememberShown() {
  shown_.any = true;
  shown_.list = list_;
  shown_.viewport = viewport_;
  shown_.background = background_;
  shown_.textureChanges = textures_.changeCount();
}

void RenderSystem::onEndFrame(Engine&) {
  // A count that differs from the one taken after finishing means late geometry. The flag keeps
  // the log to one line for the system's lifetime.
  if (list_.indices().size() == drawnIndices_ || lateReported_) return;
  lateReported_ = true;
  log("RenderSystem: geometry arrived after the frame was drawn; register its system before the RenderSystem");
}

RenderFrame RenderSystem::frame() { return {list_, textures_, viewport_, background_, config_.bars}; }

bool RenderSystem::screenshot(const std::filesystem::path& file) {
  if (!backend_) {
    log("RenderSystem: no back end to take the screenshot '", file.string(), "'");
    return false;
  }
  return backend_->screenshot(frame(), file);
}

Camera* RenderSystem::mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

FrameStats RenderSystem::stats() const {
  return {static_cast<int>(list_.batches().size()), static_cast<int>(list_.vertices().size()),
          static_cast<int>(list_.indices().size() / 3)};
}

void RenderSystem::addRenderer(Renderer& renderer) {
  if (renderer.system_) return;
  renderer.system_ = this;
  renderer.slot_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&renderer);
}

void RenderSystem::removeRenderer(Renderer& renderer) {
  if (renderer.system_ != this) return;
  // The slot is emptied rather than erased, so the other slots stay right and a renderer may leave
  // during the draw walk. Removing the second of A, B, C leaves A, null, C; the next compaction
  // moves C from slot 2 to 1.
  renderers_[static_cast<std::size_t>(renderer.slot_)] = nullptr;
  renderer.system_ = nullptr;
  renderer.slot_ = -1;
  renderersHaveGaps_ = true;
}

void RenderSystem::compactRenderers() {
  if (!renderersHaveGaps_) return;
  renderersHaveGaps_ = false;
  std::erase(renderers_, nullptr);
  for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = static_cast<int>(i);
}

void RenderSystem::addCamera(Camera& camera) {
  // Adding a camera twice has no effect. The order of joining matters, as the front one is the
  // main camera.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::removeCamera(Camera& camera) { std::erase(cameras_, &camera); }

}  // namespace qv
