// Street layouts for tests and benchmarks, and the plain pairwise vertex merge that the fast
// CPSDL::OptimizeVertices must match exactly.
//
// Header-only: the support library itself does not link the formats layer; every program that
// includes this does.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "formats/psdlfile.h"

namespace quenby::test {

// The plain pairwise vertex merge: every vertex is compared with every kept vertex before
// it, the first one closer than 0.1 on every axis (in double precision) takes its references,
// and the merged vertex is deleted from the list on the spot. Quadratic.
inline int PairwiseOptimizeVertices(CPSDL& layout) {
  const int n = layout.Vertices.Count();
  std::vector<std::uint16_t> map(n);
  std::uint16_t k = 0;
  for (int m = 0; k < layout.Vertices.Count(); ++k, ++m) {
    map[m] = k;
    const CVertex3D& v = *layout.Vertices[k];
    for (int j = 0; j < k; ++j) {
      const CVertex3D& w = *layout.Vertices[j];
      if (std::fabs(double{w.x} - double{v.x}) < 0.1 &&
          std::fabs(double{w.y} - double{v.y}) < 0.1 &&
          std::fabs(double{w.z} - double{v.z}) < 0.1) {
        map[m] = static_cast<std::uint16_t>(j);
        layout.Vertices.Delete(k);
        --k;
        break;
      }
    }
  }
  for (CPSDLBlock* block : layout.Blocks) block->RemapVertices(map.data(), n);
  return n - layout.Vertices.Count();
}

using Refs = std::vector<std::uint16_t>;
// A perimeter as (vertex, neighbour) pairs.
using Perimeter = std::vector<std::pair<int, int>>;

// Everything the tools change, as comparable text: vertices, then per block its perimeter
// (vertex/neighbour) and its attributes (id: references).
inline std::vector<AnsiString> Describe(const CPSDL& layout) {
  std::vector<AnsiString> lines;
  for (const CVertex3D* v : layout.Vertices) lines.push_back(v->ToText());
  for (const CPSDLBlock* block : layout.Blocks) {
    AnsiString perimeter = "perimeter";
    for (const CPSDLPerimeterPoint* p : block->Perimeters)
      perimeter += " " + IntToStr(p->Vertex) + "/" + IntToStr(p->Neighbour);
    lines.push_back(perimeter);
    for (const CAttribute* a : block->Attributes) {
      AnsiString text = IntToHex(a->Id, 2) + ":";
      for (const CUnsignedShort* r : a->VertexRefs) text += " " + IntToStr(r->Value);
      lines.push_back(text);
    }
  }
  return lines;
}

inline Refs RefsOf(const CAttribute& attribute) {
  Refs refs;
  for (const CUnsignedShort* r : attribute.VertexRefs) refs.push_back(r->Value);
  return refs;
}

inline Perimeter PerimeterOf(const CPSDLBlock& block) {
  Perimeter points;
  for (const CPSDLPerimeterPoint* p : block.Perimeters)
    points.emplace_back(p->Vertex, p->Neighbour);
  return points;
}

// Adds a block of the given type whose perimeter runs through `vertices`, and its prop rule.
inline CPSDLBlock& AddBlock(CPSDL& layout, std::uint8_t type,
                            const std::vector<std::uint16_t>& vertices) {
  CPSDLBlock* block = layout.Blocks.Emplace();
  for (std::uint16_t v : vertices) block->Perimeters.Emplace(v, kNoNeighbour);
  layout.BlockTypes.Emplace()->Value = type;
  layout.PropRules.Emplace();
  return *block;
}

// Adds an attribute of `id` with the given references.
template <class T>
T& AddAttribute(CPSDLBlock& block, std::uint16_t id, const std::vector<std::uint16_t>& refs) {
  T* attribute = block.Attributes.Emplace<T>(id);
  for (std::uint16_t r : refs) attribute->AddRef(r);
  return *attribute;
}

// `count` vertices in small clusters: most clusters hold one to three points within 0.06 of a
// centre, some centres sit on the search grid's cell borders (multiples of 1/8), some pairs lie
// about 0.1 apart, and some points lie between two kept ones. One block per 16 vertices refers to
// them all, through its perimeter and a triangle fan, so that remapping is seen too.
inline void AddClusteredVertices(CPSDL& layout, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> across(-400.0f, 400.0f);
  std::uniform_real_distribution<float> height(-5.0f, 5.0f);
  std::uniform_real_distribution<float> jitter(-0.06f, 0.06f);
  std::uniform_int_distribution<int> kind(0, 9);
  const int first = layout.Vertices.Count();
  while (layout.Vertices.Count() - first < count) {
    CVertex3D centre(across(random), height(random), across(random));
    const int shape = kind(random);
    if (shape == 0) centre.x = std::round(centre.x * 8) / 8;  // on a cell border
    if (shape == 1) centre.z = std::round(centre.z * 8) / 8 - 0.1f;
    layout.Vertices.Emplace(centre);
    if (shape == 3 || shape == 4) {
      // A point between two kept ones: the one emitted first must win, whichever side it is on.
      const float side = shape == 3 ? 0.07f : -0.07f;
      layout.Vertices.Last()->x += side;
      layout.Vertices.Emplace(centre.x - side, centre.y, centre.z);
      layout.Vertices.Emplace(centre);
      continue;
    }
    if (shape == 2) {
      // Just under and just over 0.1 in double precision, the same 0.1f in float.
      layout.Vertices.Emplace(centre.x + 0.1f, centre.y, centre.z);
      layout.Vertices.Emplace(std::nextafter(centre.x - 0.1f, 0.0f), centre.y, centre.z);
      continue;
    }
    for (int extra = shape % 3; extra > 0; --extra)
      layout.Vertices.Emplace(centre.x + jitter(random), centre.y + jitter(random),
                              centre.z + jitter(random));
  }
  while (layout.Vertices.Count() - first > count)
    layout.Vertices.Delete(layout.Vertices.Count() - 1);

  constexpr int kVerticesPerBlock = 16;
  for (int start = first; start + kVerticesPerBlock <= first + count; start += kVerticesPerBlock) {
    std::vector<std::uint16_t> refs;
    for (int v = start; v < start + kVerticesPerBlock; ++v)
      refs.push_back(static_cast<std::uint16_t>(v));
    CPSDLBlock& block = AddBlock(layout, BlockType::Ground, refs);
    AddAttribute<CAttribute_003x>(block, AttributeId::TriangleFan, refs);
  }
}

// A grid of `columns` x `rows` square ground blocks, each sharing its corners with up to three
// others; for linking neighbours.
inline void AddBlockGrid(CPSDL& layout, int columns, int rows) {
  const int first = layout.Vertices.Count();
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      layout.Vertices.Emplace(static_cast<float>(c * 10), 0.0f, static_cast<float>(r * 10));
  const auto at = [&](int c, int r) {
    return static_cast<std::uint16_t>(first + r * (columns + 1) + c);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      AddBlock(layout, BlockType::Ground, {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)});
}

// A street grid of `size` x `size` intersections joined by two-row roads with sidewalks. Every
// intersection is marked by its block type and holds a crosswalk; its perimeter holds four
// vertices on each side, the rows where its roads begin and end.
inline void AddStreetGrid(CPSDL& layout, int size) {
  constexpr float kSpacing = 40.0f;
  constexpr int kSideVertices = 4;
  constexpr int kSides = 4;  // east, south, west, north
  const int first = layout.Vertices.Count();
  const auto side = [&](int i, int j, int s) {
    return static_cast<std::uint16_t>(first + ((j * size + i) * kSides + s) * kSideVertices);
  };
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i)
      for (int s = 0; s < kSides; ++s)
        for (int v = 0; v < kSideVertices; ++v) {
          const float across = -3.0f + 2.0f * static_cast<float>(v);
          const float x = i * kSpacing + (s == 0 ? 8.0f : s == 2 ? -8.0f : across);
          const float z = j * kSpacing + (s == 1 ? 8.0f : s == 3 ? -8.0f : across);
          layout.Vertices.Emplace(x, 0.25f * static_cast<float>(v), z);
        }
  const auto row = [&](int i, int j, int s) {
    std::vector<std::uint16_t> refs;
    for (int v = 0; v < kSideVertices; ++v)
      refs.push_back(static_cast<std::uint16_t>(side(i, j, s) + v));
    return refs;
  };
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      std::vector<std::uint16_t> perimeter;
      for (int s = 0; s < kSides; ++s)
        for (std::uint16_t v : row(i, j, s)) perimeter.push_back(v);
      CPSDLBlock& block = AddBlock(layout, BlockType::Intersection, perimeter);
      AddAttribute<CAttribute_0024>(block, AttributeId::Crosswalk, row(i, j, 0));
    }
  const auto road = [&](std::vector<std::uint16_t> from, const std::vector<std::uint16_t>& to) {
    from.insert(from.end(), to.rbegin(), to.rend());
    CPSDLBlock& block = AddBlock(layout, BlockType::Road, from);
    AddAttribute<CAttribute_000x>(block, AttributeId::RoadWithSidewalks, from);
  };
  for (int j = 0; j < size; ++j)
    for (int i = 0; i + 1 < size; ++i) road(row(i, j, 0), row(i + 1, j, 2));
  for (int j = 0; j + 1 < size; ++j)
    for (int i = 0; i < size; ++i) road(row(i, j, 1), row(i, j + 1, 3));
}

}  // namespace quenby::test
