#include "platform/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(RendererChoiceTest, OpenGlOnTheCpuIsToldFromOpenGlOnAGpu) {
  const struct {
    const char* glRenderer;
    bool onCpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},  // unreadable: keep what SDL gave
  };
  for (const auto& c : cases) EXPECT_EQ(RendererChoice::rasterisesOnCpu(c.glRenderer), c.onCpu) << c.glRenderer;
}

}  // namespace
}  // namespace qv
