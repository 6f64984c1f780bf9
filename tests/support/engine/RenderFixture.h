/*
 * Helpers for tests that draw with the engine and look at the result. RenderTest holds a running
 * engine and captures its picture as a surface, PixelAt turns one pixel of that surface into a
 * plain number to compare, and SquareSprite makes a sprite of known colour and size to draw.
 * TempResources stands apart: it writes files into a folder of its own whose path can serve as a
 * resource folder.
 */
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"

// Colours of a surface as 0xRRGGBB.
inline uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  // The pitch is in bytes, so the row is found on a byte pointer before the cast; the cast then
  // needs 4-byte pixels.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
  // Alpha is dropped: red 255, green 128, blue 0 gives 0xFF8000.
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

// A square SVG sprite of one colour, `px` pixels a side, its pivot in the middle.
inline std::shared_ptr<engine::Sprite> SquareSprite(const std::string& colour, int px = 100) {
  // With px 100 the viewBox is "-50 -50 100 100", which puts the SVG origin at the centre; an even
  // px keeps it exact.
  const std::string h = std::to_string(px / 2), s = std::to_string(px);
  std::string error;
  auto sprite = engine::Sprite::FromSvg(
      "square",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-" + h + " -" + h + " " + s + " " + s +
          "\"><rect x=\"-" + h + "\" y=\"-" + h + "\" width=\"" + s + "\" height=\"" + s +
          "\" fill=\"" + colour + "\"/></svg>",
      error);
  EXPECT_TRUE(sprite) << error;
  return sprite;
}

class RenderTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  engine::RenderSystem& render() { return *h.engine().GetSystem<engine::RenderSystem>(); }
  engine::SurfacePtr Capture() { return render().Capture(); }
};

// A resource folder of its own, for files the shipped resources must not contain.
class TempResources {
 public:
  TempResources() {
    // The object's own address makes the name, so two instances alive at once in a process never
    // share a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("pd-res-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  ~TempResources() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};
