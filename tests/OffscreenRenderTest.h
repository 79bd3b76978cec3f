#pragma once
// test::OffscreenRenderTest: a fixture whose harness renders every frame on a
// real headless device of kCanvas x kCanvas pixels, and reads pixels back.
// The device outlives the harness, so textures held by scene objects are
// freed while it is still open.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "TestHarness.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSystem.h"

namespace test {

class OffscreenRenderTest : public ::testing::Test {
 protected:
  static constexpr int kCanvas = 200;

  void SetUp() override {
    engine::RenderDevice::Options o;
    o.headless = true;
    o.width = kCanvas;
    o.height = kCanvas;
    ASSERT_TRUE(device.Open(o));
    engine::RegisterRenderLoaders();
    system = &h->engine.AddSystem(std::make_unique<engine::RenderSystem>(device));
  }
  void TearDown() override {
    h.reset();
    engine::Resources::Clear();
  }

  /// Reads one pixel of what is drawn (the window, or a target texture), in canvas pixels.
  engine::Color Pixel(int x, int y) {
    Uint8 p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(device.sdl(), &r, SDL_PIXELFORMAT_RGBA32, p, 4), 0) << SDL_GetError();
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
  /// The drawn pixel under a world point (world units) as `cam` shows it.
  engine::Color PixelAtWorld(const engine::Camera& cam, engine::Vec2 world) {
    engine::Vec2 c = cam.WorldToScreenPoint(world);
    return Pixel(int(c.x), int(c.y));
  }

  engine::RenderDevice device;
  std::unique_ptr<Harness> h = std::make_unique<Harness>();
  engine::RenderSystem* system = nullptr;
};

}  // namespace test
