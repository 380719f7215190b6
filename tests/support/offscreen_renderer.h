#pragma once
// A fixture whose suite shares one window and renderer on SDL's offscreen
// driver (a real GL context on Mesa): opening the context is the slow part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/math.h"
#include "render/renderer.h"
#include "render/window.h"

namespace testing_support {

class OffscreenRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window_ = new render::GameWindow();
        render::WindowOptions options;
        options.resizable = false;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(window_->open(options, error)) << error;
        renderer_ = new render::Renderer();
        ASSERT_TRUE(renderer_->initialise(error)) << error;
        const platform::Vec2 size = window_->drawableSize();
        renderer_->setDrawableSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete window_;
        window_ = nullptr;
    }

    inline static render::GameWindow* window_ = nullptr;
    inline static render::Renderer* renderer_ = nullptr;
};

}  // namespace testing_support
