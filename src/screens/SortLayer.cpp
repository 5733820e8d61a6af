/*
 * Copies the layer name and order to a renderer once, at creation, so changing the fields later
 * has no effect by itself.
 */
#include "screens/SortLayer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

void SortLayer::onCreated() {
  if (!rendererSort) rendererSort = object().getComponent<qv::Renderer>();
  if (!rendererSort) {
    qv::log("SortLayer on \"", object().name(), "\": no renderer to sort");
    return;
  }
  rendererSort->setSortingLayerName(nameSortLayer);
  rendererSort->setSortingOrder(orderInLayer);
}
