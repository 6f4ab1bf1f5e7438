// Shared by the rendering tests: a GL context through SDL (the offscreen
// video driver in CI, Mesa's software GL), a renderer installed in the
// director, a scratch writable directory, and small picture helpers.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace vz::test {

constexpr int kScreenW = 256, kScreenH = 192;

inline std::filesystem::path scratchDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("vz_render_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A picture of one colour, straight alpha, encoded as PNG or JPEG.
inline std::vector<uint8_t> encodedPicture(int w, int h, Color4B fill, ImageFormat format) {
  std::vector<uint8_t> bytes;
  Image(w, h, fill).encode(format, bytes);
  return bytes;
}

// The window and GL context of the test process, made once; at exit the
// context goes, and its rasteriser threads with it.
class GlContext {
 public:
  GlContext() {
    // Mesa's shader cache writes from a thread of its own that may still be
    // busy at exit, which the sanitizer run's leak check does not survive;
    // tests also should not depend on what earlier runs left in it.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow("render test", 0, 0, kScreenW, kScreenH,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
  }
  ~GlContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
  }
  static GlContext& shared() {
    static GlContext context;
    return context;
  }
  bool ok() const { return context_ != nullptr; }
  // Destroys the context and makes a new one, as a phone may while the app
  // is in the background: every GL name of the old one is gone.
  bool replace() {
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    return context_ != nullptr;
  }

  std::string error() const { return SDL_GetError(); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// Logic-only set-up: no renderer, a scratch writable directory.
class RenderLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::shared().reset();
    Director::shared().setVisibleSize({kScreenW, kScreenH});
    dir_ = scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    files::setWritableDir(dir_.string());
    files::clearSearchPaths();
    files::addSearchPath(dir_.string());
    TextureCache::shared().removeAllTextures();
  }
  void TearDown() override {
    TextureCache::shared().removeAllTextures();
    Director::shared().reset();
    std::filesystem::remove_all(dir_);
  }
  std::string writePicture(const std::string& name, int w, int h, Color4B fill,
                           ImageFormat format = ImageFormat::Png) {
    const auto bytes = encodedPicture(w, h, fill, format);
    const std::string path = (dir_ / name).string();
    files::writeFileAtomic(path, bytes);
    return path;
  }
  std::filesystem::path dir_;
};

// With a GL context and the renderer installed in the director.
class RenderGlTest : public RenderLogicTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GlContext::shared().ok()) << "no GL context: " << GlContext::shared().error();
    RenderLogicTest::SetUp();
    renderer_ = std::make_unique<Renderer>();
    renderer_->setFramebufferSize(kScreenW, kScreenH);
    Director::shared().setRenderer(renderer_.get());
  }
  void TearDown() override {
    Director::shared().setRenderer(nullptr);
    RenderLogicTest::TearDown();  // textures go while the context is current
    renderer_.reset();
  }
  // Screen pixel at (x, y) counted from the bottom left, as the world is.
  static Color4B at(const Image& upright, int x, int y) {
    return upright.pixel(x, upright.height() - 1 - y);
  }
  std::unique_ptr<Renderer> renderer_;
};

inline void expectColorNear(Color4B actual, Color4B expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace vz::test
