// Level 5 and the last screen, drawn (SDL offscreen driver, software GL):
//   - the dish photo's capture and save (drawing the served dish into the
//     photo, reading it back, encoding the JPEG, the atomic write) at
//     768x1024 and 1080x1920, the part of it the frame does itself, and the
//     save alone of a photo already drawn, beside libjpeg-turbo's own
//     encode of the same pixels (RGBA in, the same quality, into memory);
//   - the frame that takes the photo and the one after it, beside a frame of
//     the same scene that does not;
//   - the switch to each screen: its scene built and its first frame drawn,
//     with the texture cache cold and warm.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "bench/screen_bench.h"
#include "engine/platform/files.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/app/dish_photo.h"
#include "game/levels/vizedavere_level5.h"
#include "game/screens/last_screen.h"

namespace {

using namespace vz;
using namespace screen_bench;

constexpr float kFrame = 1.0f / 60;
constexpr double kFirstPhoto = 3.0;  // seconds after the level is built
constexpr int kJpegQuality = 90;     // the quality the game saves with

// A writable directory of the benchmark's own.
void useScratchDir() {
  auto dir = std::filesystem::temp_directory_path() / "vz_level5_bench";
  std::filesystem::create_directories(dir);
  files::setWritableDir(dir.string());
}

// A new level at `w` x `h`, drawn and played until game time `until`.
Vizedavere_Level5* levelAt(Renderer& renderer, int w, int h, double until) {
  prepare(&renderer);
  useScratchDir();
  renderer.setFramebufferSize(w, h);
  auto& director = Director::shared();
  director.setVisibleSize({static_cast<float>(w), static_cast<float>(h)});
  director.replaceScene(Vizedavere_Level5::createScene());
  while (director.gameTime() + kFrame < until) director.frame(kFrame);
  waitForGpu(&renderer);
  return dynamic_cast<Vizedavere_Level5*>(director.runningScene()->children().front().get());
}

// The level at `w` x `h`, served: its first photo is taken.
Vizedavere_Level5* servedLevel(Renderer& renderer, int w, int h) {
  return levelAt(renderer, w, h, kFirstPhoto + 0.2);
}

// Runs `body(level)` on the level served at the benchmark's size.
template <class Body>
void onServedLevel(benchmark::State& state, Body body) {
  withRenderer(state, [&](Renderer& r) {
    body(*servedLevel(r, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    finish();
  });
}

// The photo's pixels at the benchmark's size, as the save reads them.
template <class Body>
void onPhotoPixels(benchmark::State& state, Body body) {
  Image pixels;
  onServedLevel(state, [&](Vizedavere_Level5& level) { pixels = level.photoCanvas->readPixels(); });
  if (!pixels.empty()) body(pixels);
}

// The two screen sizes of the photo's figures.
void photoSizes(benchmark::internal::Benchmark* b) {
  b->Args({768, 1024})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
}

// The bowl moves by a pixel between captures: the renderer does not draw a
// pass again that would draw exactly what it drew last time, and every
// capture here is to be a real one, as the first of the level is.
void nudge(Vizedavere_Level5& level, int& n) {
  Vec2 p = level.servedBowl->position();
  level.servedBowl->setPosition(p.x + ((n++ & 1) ? -1.0f : 1.0f), p.y);
}

// The whole capture and save: drawn, read back, encoded and on disk.
void BM_DishPhotoCaptureAndSave(benchmark::State& state) {
  onServedLevel(state, [&](Vizedavere_Level5& level) {
    int n = 0;
    for (auto _ : state) {
      nudge(level, n);
      level.GeneratingRenderTexture();
      dish_photo::finishSaving();
    }
  });
}
BENCHMARK(BM_DishPhotoCaptureAndSave)->Apply(photoSizes);

// The part the frame does itself (drawing and reading back); the encoding
// and the write go on in the background (not timed).
void BM_DishPhotoCaptureOnTheFrame(benchmark::State& state) {
  onServedLevel(state, [&](Vizedavere_Level5& level) {
    int n = 0;
    for (auto _ : state) {
      nudge(level, n);
      level.GeneratingRenderTexture();
      state.PauseTiming();
      dish_photo::finishSaving();
      state.ResumeTiming();
    }
  });
}
BENCHMARK(BM_DishPhotoCaptureOnTheFrame)->Apply(photoSizes);

// The save alone, of a photo already drawn: read back, composited, encoded
// and on disk (what the engine does beyond the drawing, which on this
// machine is software GL).
void BM_DishPhotoSaveOfADrawnPhoto(benchmark::State& state) {
  onServedLevel(state, [&](Vizedavere_Level5& level) {
    for (auto _ : state) {
      dish_photo::save(*level.photoCanvas);
      dish_photo::finishSaving();
    }
  });
}
BENCHMARK(BM_DishPhotoSaveOfADrawnPhoto)->Apply(photoSizes);

// libjpeg-turbo on its own: the RGBA pixels straight in (no copy of ours),
// the library's defaults at the game's quality, into memory.
struct OwnEncode {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  unsigned char* out = nullptr;
  unsigned long size = 0;
};

size_t libjpegTurboEncode(const Image& image) {
  OwnEncode e;
  e.cinfo.err = jpeg_std_error(&e.err);
  jpeg_create_compress(&e.cinfo);
  jpeg_mem_dest(&e.cinfo, &e.out, &e.size);
  e.cinfo.image_width = static_cast<JDIMENSION>(image.width());
  e.cinfo.image_height = static_cast<JDIMENSION>(image.height());
  e.cinfo.input_components = 4;
  e.cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&e.cinfo);
  jpeg_set_quality(&e.cinfo, kJpegQuality, TRUE);
  jpeg_start_compress(&e.cinfo, TRUE);
  const size_t stride = static_cast<size_t>(image.width()) * 4;
  while (e.cinfo.next_scanline < e.cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.pixels().data()) + stride * e.cinfo.next_scanline;
    jpeg_write_scanlines(&e.cinfo, &row, 1);
  }
  jpeg_finish_compress(&e.cinfo);
  jpeg_destroy_compress(&e.cinfo);
  size_t bytes = e.size;
  std::free(e.out);
  return bytes;
}

void BM_LibjpegTurboEncodeOfThePhoto(benchmark::State& state) {
  onPhotoPixels(state, [&](const Image& pixels) {
    for (auto _ : state) benchmark::DoNotOptimize(libjpegTurboEncode(pixels));
  });
}
BENCHMARK(BM_LibjpegTurboEncodeOfThePhoto)->Apply(photoSizes);

// The engine's own JPEG encoding of the same pixels, as the save runs it.
void BM_EngineEncodeOfThePhoto(benchmark::State& state) {
  onPhotoPixels(state, [&](const Image& pixels) {
    std::vector<uint8_t> out;
    for (auto _ : state) {
      pixels.encode(ImageFormat::Jpeg, out, kJpegQuality);
      benchmark::DoNotOptimize(out.data());
    }
  });
}
BENCHMARK(BM_EngineEncodeOfThePhoto)->Apply(photoSizes);

// Drawn frames of the serving level: the one that takes the photo, the one
// after it (which reports the save, waiting for the worker if it is not
// done), and one with no photo near. Each iteration builds the level (not
// timed), plays it to just before the frame and times that frame alone.
void servingFrame(benchmark::State& state, double at, int untimedBefore = 0) {
  withRenderer(state, [&](Renderer& r) {
    int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
      state.PauseTiming();
      levelAt(r, w, h, at);
      for (int n = 0; n < untimedBefore; ++n) Director::shared().frame(kFrame);
      waitForGpu(&r);
      state.ResumeTiming();
      Director::shared().frame(kFrame);
      waitForGpu(&r);
      state.PauseTiming();
      dish_photo::finishSaving();
      state.ResumeTiming();
    }
    finish();
  });
}

void BM_Level5FrameTakingThePhoto(benchmark::State& state) { servingFrame(state, kFirstPhoto); }
BENCHMARK(BM_Level5FrameTakingThePhoto)->Apply(photoSizes)->Iterations(20);

void BM_Level5FrameAfterThePhoto(benchmark::State& state) { servingFrame(state, kFirstPhoto, 1); }
BENCHMARK(BM_Level5FrameAfterThePhoto)->Apply(photoSizes)->Iterations(20);

void BM_Level5FrameWithoutAPhoto(benchmark::State& state) { servingFrame(state, 2.9); }
BENCHMARK(BM_Level5FrameWithoutAPhoto)->Apply(photoSizes)->Iterations(20);

// The switches: each screen's scene built and its first frame drawn at
// 768x1024. The last screen reads back the dish photo Level 5 took.
void BM_Level5BuildColdDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) {
    build(state, r, true, [] { return Vizedavere_Level5::createScene(); });
  });
}
BENCHMARK(BM_Level5BuildColdDrawn)->Unit(benchmark::kMillisecond);
void BM_Level5BuildWarmDrawn(benchmark::State& state) {
  withRenderer(state, [&](Renderer& r) {
    build(state, r, false, [] { return Vizedavere_Level5::createScene(); });
  });
}
BENCHMARK(BM_Level5BuildWarmDrawn)->Unit(benchmark::kMillisecond);

void lastScreen(benchmark::State& state, bool cold) {
  withRenderer(state, [&](Renderer& r) {
    servedLevel(r, 768, 1024);
    finish();
    build(state, r, cold, [] { return LastScreen::createScene(); });
  });
}
void BM_LastScreenBuildColdDrawn(benchmark::State& state) { lastScreen(state, true); }
BENCHMARK(BM_LastScreenBuildColdDrawn)->Unit(benchmark::kMillisecond);
void BM_LastScreenBuildWarmDrawn(benchmark::State& state) { lastScreen(state, false); }
BENCHMARK(BM_LastScreenBuildWarmDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
