#pragma once
// Base of the world renderers: a colour, a sorting layer by name and an order in that layer.
// While active and enabled it is in the render system's list and is asked to draw every frame.
// A derived class that overrides onEnabled or onDisabled calls this class's version.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class RenderSystem;
class SortingLayers;
struct RenderContext;

class Renderer : public Component {
 public:
  /// Found on its object by kind (ComponentKind), not by dynamic_cast.
  static constexpr ComponentKind kKind = ComponentKind::renderer;
  using KindBase = Renderer;
  Renderer() : Component(kKind) {}

  ~Renderer() override;

  /// Multiplies what it draws; alpha 0 hides it.
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// The sorting layer it draws on; an unknown name draws on "Default" (logged once).
  const std::string& sortingLayerName() const { return layerName_; }
  void setSortingLayerName(std::string_view name);
  /// Order inside the layer: higher draws over lower.
  int sortingOrder() const { return order_; }
  void setSortingOrder(int order) { order_ = order; }

  /// Adds this frame's geometry.
  virtual void draw(RenderContext& context) = 0;

  void onEnabled() override;
  void onDisabled() override;

 protected:
  /// The key of this renderer's geometry in the frame's drawing order.
  DrawKey drawKey(const SortingLayers& layers);
  /// The render system it is registered with, or nullptr.
  RenderSystem* renderSystem() const { return system_; }

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int slot_ = -1;  // index in the render system's list
  std::string layerName_{"Default"};
  int layerRank_ = 0;
  std::uint32_t layerVersion_ = 0;  // the table version layerRank_ was looked up in
  int order_ = 0;
  Color color_;
};

}  // namespace qv
