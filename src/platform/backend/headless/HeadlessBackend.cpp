#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/Input.h"

namespace qv {

HeadlessBackend::HeadlessBackend(OutputSize size) : size_(size) {
  if (size_.width <= 0 || size_.height <= 0) {
    log("HeadlessBackend: unusable output ", size_.width, "x", size_.height, ", using 540x960");
    // Restores both defaults even if just one dimension was unusable.
    size_ = {};
  }
}

void HeadlessBackend::pumpEvents(Engine& engine) {
  if (Input* input = engine.system<Input>()) input->setViewport(Viewport::whole(size_.width, size_.height));
}

bool HeadlessBackend::screenshot(const RenderFrame& frame, const std::filesystem::path& file) {
  SoftwareCanvas canvas(size_.width, size_.height, kScreenshotSupersample);
  // The canvas has already logged why it can't draw.
  if (!canvas.usable()) return false;
  canvas.paint(frame);
  return PngFile::write(canvas.pixels(), file);
}

}  // namespace qv
