#pragma once
// Puts a renderer on a named sorting layer and order when its object is created.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class Renderer;
}

class SortLayer : public qv::Component {
 public:
  /// The sorting layer's name.
  std::string nameSortLayer = "Default";
  /// The order inside the layer.
  int orderInLayer = 0;
  /// The renderer to sort; when unset, the renderer on this object.
  qv::Renderer* rendererSort = nullptr;

  /// Applies the layer and order.
  void onCreated() override;
};
