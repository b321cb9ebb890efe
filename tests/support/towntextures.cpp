#include "support/towntextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quenby::test {

namespace {

constexpr int kSize = 64;

// A repeatable grain in [0, 1) for pixel (x, y).
float Grain(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

// A colour varied by `amount` of grain.
TgaPixel Rough(float r, float g, float b, float grain, float amount) {
  const float k = 1 + (grain - 0.5f) * amount;
  return {Byte(r * k), Byte(g * k), Byte(b * k), 255};
}

using TPainter = TgaPixel (*)(int x, int y);

TgaPixel Asphalt(int x, int y) { return Rough(70, 70, 74, Grain(x, y, 1), 0.35f); }

// Asphalt with a dashed yellow centre line along v.
TgaPixel Road(int x, int y) {
  if (x >= 30 && x < 34 && y < 40) return Rough(220, 190, 40, Grain(x, y, 2), 0.1f);
  return Asphalt(x, y);
}

// Square slabs with dark joints.
TgaPixel Sidewalk(int x, int y) {
  if (x % 32 == 0 || y % 32 == 0) return {110, 110, 108, 255};
  return Rough(180, 178, 172, Grain(x, y, 3), 0.15f);
}

// White zebra stripes on asphalt.
TgaPixel Crosswalk(int x, int y) {
  if (x % 16 < 9) return Rough(235, 235, 230, Grain(x, y, 4), 0.08f);
  return Asphalt(x, y);
}

TgaPixel Grass(int x, int y) {
  const float g = Grain(x, y, 5);
  return Rough(70 + 30 * g, 140, 50, Grain(x / 2, y / 2, 6), 0.4f);
}

// Beige paving in offset rows.
TgaPixel Pavement(int x, int y) {
  const int shift = (y / 8) % 2 * 8;
  if (y % 8 == 0 || (x + shift) % 16 == 0) return {150, 135, 105, 255};
  return Rough(200, 182, 140, Grain(x, y, 7), 0.12f);
}

// One bay of a house front: plaster with a window.
TgaPixel Plaster(int x, int y) {
  if (x >= 20 && x < 44 && y >= 18 && y < 46) {
    if (x == 32 || y == 32) return {235, 235, 235, 255};
    return Rough(70, 95, 130, Grain(x, y, 8), 0.2f);
  }
  return Rough(225, 205, 160, Grain(x, y, 9), 0.1f);
}

// Red bricks with light mortar, each row shifted by half a brick, and a shop window below.
TgaPixel Brick(int x, int y) {
  if (y < 28 && x >= 8 && x < 56 && y >= 4) return Rough(90, 120, 140, Grain(x, y, 10), 0.3f);
  const int shift = (y / 8) % 2 * 8;
  if (y % 8 == 0 || (x + shift) % 16 == 0) return {205, 200, 190, 255};
  return Rough(160, 65, 45, Grain(x, y, 11), 0.25f);
}

// A glass tower's curtain wall: blue panes between light mullions.
TgaPixel Glass(int x, int y) {
  if (x % 16 < 2 || y % 21 < 2) return {200, 205, 210, 255};
  const float sky = static_cast<float>(y % 21) / 21.0f;
  return Rough(60 + 40 * sky, 100 + 40 * sky, 160 + 40 * sky, Grain(x, y, 12), 0.1f);
}

// Concrete floors with a band of windows.
TgaPixel Office(int x, int y) {
  if (y >= 24 && y < 52 && x % 16 >= 3) return Rough(50, 60, 75, Grain(x, y, 13), 0.3f);
  return Rough(165, 165, 160, Grain(x, y, 14), 0.15f);
}

TgaPixel TileRoof(int x, int y) {
  const int shift = (y / 8) % 2 * 4;
  if (y % 8 < 2 || (x + shift) % 8 == 0) return {95, 35, 28, 255};
  return Rough(160, 60, 45, Grain(x, y, 15), 0.2f);
}

TgaPixel FlatRoof(int x, int y) { return Rough(115, 112, 105, Grain(x, y, 16), 0.5f); }

TgaPixel Bark(int x, int y) {
  return Rough(95, 65, 40, Grain(x, y / 8, 17) * 0.7f + Grain(x, y, 18) * 0.3f, 0.6f);
}

// Clumps of leaves: light where the coarse grain is high.
TgaPixel Leaves(int x, int y) {
  const float clump = Grain(x / 6, y / 6, 19);
  return Rough(50 + 40 * clump, 120 + 50 * clump, 40, Grain(x, y, 20), 0.35f);
}

TgaPixel Pine(int x, int y) {
  const float needle = Grain(x, y / 3, 21);
  return Rough(30, 85 + 30 * needle, 45, Grain(x, y, 22), 0.3f);
}

// Planks along u.
TgaPixel Wood(int x, int y) {
  if (y % 16 == 0) return {80, 50, 30, 255};
  return Rough(160, 110, 65, Grain(x / 8, y, 23), 0.3f);
}

TgaPixel Mailbox(int x, int y) {
  if (y >= 40 && y < 46 && x >= 16 && x < 48) return {20, 20, 20, 255};  // the slot
  return Rough(40, 75, 165, Grain(x, y, 24), 0.1f);
}

// Ribbed green bin.
TgaPixel Bin(int x, int y) {
  if (x % 8 < 2) return {30, 65, 35, 255};
  return Rough(50, 110, 60, Grain(x, y, 25), 0.15f);
}

// A round cast-iron cover; outside the circle the road shows through.
TgaPixel Manhole(int x, int y) {
  const float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
  const float r = std::sqrt(dx * dx + dy * dy);
  if (r > 30) return {0, 0, 0, 0};
  if (r > 27 || (static_cast<int>(dx + 64) % 8 < 2 && r < 24)) return {35, 35, 38, 255};
  return Rough(75, 72, 70, Grain(x, y, 26), 0.3f);
}

// Black lower body, white upper body and a blue stripe between.
TgaPixel CopCar(int x, int y) {
  if (y < 26) return Rough(25, 25, 28, Grain(x, y, 27), 0.2f);
  if (y < 34) return {30, 70, 200, 255};
  return Rough(240, 240, 240, Grain(x, y, 28), 0.05f);
}

struct STextureSpec {
  const char* name;
  std::array<float, 3> colour;
  bool alpha;
  TPainter paint;
};

const STextureSpec kSpecs[kTownMaterialCount] = {
    {"road", {0.3f, 0.3f, 0.3f}, false, Road},
    {"asphalt", {0.28f, 0.28f, 0.29f}, false, Asphalt},
    {"sidewalk", {0.7f, 0.7f, 0.68f}, false, Sidewalk},
    {"crosswalk", {0.6f, 0.6f, 0.6f}, false, Crosswalk},
    {"grass", {0.3f, 0.55f, 0.2f}, false, Grass},
    {"pavement", {0.78f, 0.71f, 0.55f}, false, Pavement},
    {"plaster", {0.88f, 0.8f, 0.63f}, false, Plaster},
    {"brick", {0.63f, 0.25f, 0.18f}, false, Brick},
    {"glass", {0.3f, 0.45f, 0.7f}, false, Glass},
    {"office", {0.6f, 0.6f, 0.6f}, false, Office},
    {"tiles", {0.63f, 0.24f, 0.18f}, false, TileRoof},
    {"gravel", {0.45f, 0.44f, 0.41f}, false, FlatRoof},
    {"bark", {0.37f, 0.25f, 0.16f}, false, Bark},
    {"leaves", {0.3f, 0.55f, 0.16f}, false, Leaves},
    {"pine", {0.12f, 0.39f, 0.18f}, false, Pine},
    {"wood", {0.63f, 0.43f, 0.25f}, false, Wood},
    {"mailbox", {0.16f, 0.3f, 0.65f}, false, Mailbox},
    {"bin", {0.2f, 0.43f, 0.24f}, false, Bin},
    {"manhole", {0.29f, 0.28f, 0.27f}, true, Manhole},
    {"copcar", {0.9f, 0.9f, 0.9f}, false, CopCar},
};

}  // namespace

std::vector<TownTexture> TownTextures() {
  std::vector<TownTexture> textures;
  for (const STextureSpec& kind : kSpecs) {
    TgaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) image.At(x, y) = kind.paint(x, y);
    textures.push_back({kind.name, kind.colour, kind.alpha, std::move(image)});
  }
  return textures;
}

}  // namespace quenby::test
