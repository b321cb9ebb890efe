// Mesh operations on n and 4n cells: each should take at most about four times as long on
// four times the input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "model/mesh.h"

namespace quenby {
namespace {

// A ground grid of `cells` cells in a strip `depth` cells deep, two triangles per cell, every
// triangle with its own three vertices (a triangle soup, as exporters often write).
std::unique_ptr<CMesh> Soup(int cells, int depth) {
  auto mesh = std::make_unique<CMesh>("soup");
  const int width = std::max(1, cells / depth);
  std::vector<std::array<CVertex, 3>> triangles;
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) {
      const CVertex p(x, 0, z), q(x + 1, 0, z), r(x, 0, z + 1), s(x + 1, 0, z + 1);
      triangles.push_back({p, r, q});
      triangles.push_back({q, r, s});
    }
  mesh->Vertices().Reserve(static_cast<int>(triangles.size()) * 3);
  for (const auto& t : triangles) {
    const int first = mesh->VertexCount();
    for (const CVertex& v : t) mesh->Vertices().Emplace(v);
    mesh->Faces.Emplace(first, first + 1, first + 2);
  }
  return mesh;
}

// The same grid with its vertices shared, in rows, as a clean model has them.
std::unique_ptr<CMesh> Welded(int cells, int depth) {
  auto mesh = std::make_unique<CMesh>("grid");
  const int width = std::max(1, cells / depth);
  for (int z = 0; z <= depth; ++z)
    for (int x = 0; x <= width; ++x) mesh->Vertices().Emplace(x, 0, z);
  for (int z = 0; z < depth; ++z)
    for (int x = 0; x < width; ++x) {
      const int p = z * (width + 1) + x, q = p + 1, r = p + width + 1, s = r + 1;
      mesh->Faces.Emplace(p, r, q);
      mesh->Faces.Emplace(q, r, s);
    }
  return mesh;
}

// Times `operation` on a fresh copy of `original` in every iteration; making and freeing the
// copies is not timed.
template <class Operation>
void OnCopies(benchmark::State& state, const CMesh& original, Operation operation) {
  for (auto _ : state) {
    state.PauseTiming();
    auto mesh = original.Clone(0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(operation(*mesh));
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
}

void BM_CalcNormals(benchmark::State& state) {
  auto mesh = Welded(static_cast<int>(state.range(0)), 64);
  for (auto _ : state) mesh->CalcNormals();
  state.SetItemsProcessed(state.iterations() * mesh->FaceCount());
}

void BM_MergeDuplicateVertices(benchmark::State& state) {
  auto mesh = Soup(static_cast<int>(state.range(0)), 64);
  for (auto _ : state) benchmark::DoNotOptimize(mesh->MergeDuplicateVertices());
}

void BM_RemoveUnusedVertices(benchmark::State& state) {
  auto soup = Soup(static_cast<int>(state.range(0)), 64);
  soup->MergeDuplicateVertices();
  OnCopies(state, *soup, [](CMesh& mesh) { return mesh.RemoveUnusedVertices(); });
}

void BM_RemoveDuplicateFaces(benchmark::State& state) {
  auto welded = Welded(static_cast<int>(state.range(0)), 64);
  // Every face twice, the copies after the originals.
  const int faces = welded->FaceCount();
  for (int i = 0; i < faces; ++i) {
    const CFace& f = *welded->Faces[i];
    welded->Faces.Emplace(f.v0, f.v1, f.v2);
  }
  OnCopies(state, *welded, [](CMesh& mesh) { return mesh.RemoveDuplicateFaces(); });
}

// A road: a long strip two cells deep, whose outline is as long as the mesh.
void BM_GetPerimeter(benchmark::State& state) {
  auto road = Welded(static_cast<int>(state.range(0)), 2);
  for (auto _ : state) benchmark::DoNotOptimize(road->GetPerimeter(2));
}

constexpr int kCells = 16384;
constexpr int kStrip = 16384;

BENCHMARK(BM_CalcNormals)->Arg(kCells)->Arg(4 * kCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeDuplicateVertices)->Arg(kCells)->Arg(4 * kCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveUnusedVertices)->Arg(kCells)->Arg(4 * kCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveDuplicateFaces)->Arg(kCells)->Arg(4 * kCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPerimeter)->Arg(kStrip)->Arg(4 * kStrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby
