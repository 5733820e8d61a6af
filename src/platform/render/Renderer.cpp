/*
 * Joins the render system when enabled, leaves it when disabled or destroyed, and turns the layer
 * name into a rank for the draw key.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace qv {

Renderer::~Renderer() {
  if (system_) system_->removeRenderer(*this);
}

void Renderer::setSortingLayerName(std::string_view name) {
  if (name == layerName_) return;
  layerName_ = name;
  // Makes the cached rank stale, so that drawKey looks up the new name.
  layerVersion_ = 0;
}

void Renderer::onEnabled() {
  if (system_) return;
  if (RenderSystem* system = engine().system<RenderSystem>()) system->addRenderer(*this);
}

void Renderer::onDisabled() {
  if (system_) system_->removeRenderer(*this);
}

DrawKey Renderer::drawKey(const SortingLayers& layers) {
  // The name is looked up only when the version differs, so a missing layer is not logged on every
  // frame.
  if (layerVersion_ != layers.version()) {
    layerVersion_ = layers.version();
    layerRank_ = layers.find(layerName_);
    if (layerRank_ < 0) {
      log("Renderer on '", object().name(), "': no sorting layer '", layerName_, "', drawing on Default");
      layerRank_ = layers.defaultRank();
    }
  }
  return {0, static_cast<std::int16_t>(layerRank_), order_};
}

}  // namespace qv
