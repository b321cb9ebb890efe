// One frame of a 200,000-triangle textured model: the renderer, which sends each run of faces
// with one material in one begin/end, against the same picture sent one begin/end, one binding
// and one colour per triangle. Needs a display (a virtual one will do).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "model/glheaders.h"
#include "model/opengl.h"
#include "ui/openglpanel.h"

namespace quenby {
namespace {

constexpr int kTriangles = 200000;
constexpr int kMaterials = 16;
// Faces of one material in a row, as a modelling program groups them.
constexpr int kFacesPerRun = 50;
constexpr int kGridColumns = 250;
constexpr int kTextureSide = 8;
constexpr int kPanelSide = 256;
constexpr TColor4 kHighlight = {1, 0, 0, 1};

// A grid of small quads filling the view, two triangles each, materials in runs.
std::unique_ptr<C3DModel> MakeScene() {
  auto model = std::make_unique<C3DModel>();
  for (int m = 0; m < kMaterials; ++m) model->Materials.Emplace()->Texture = "t" + IntToStr(m);
  CMesh* mesh = model->Meshes.Emplace("grid");
  const int quads = kTriangles / 2;
  const int rows = quads / kGridColumns;
  const float cell = 8.0f / kGridColumns;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= kGridColumns; ++c) {
      CVertex* v = mesh->Vertices().Emplace(-4 + c * cell, -4 + r * (8.0f / rows), 0.0f);
      v->SetUV(static_cast<float>(c % 2), static_cast<float>(r % 2));
    }
  }
  const int stride = kGridColumns + 1;
  for (int q = 0; q < quads; ++q) {
    const int r = q / kGridColumns, c = q % kGridColumns;
    const int a = r * stride + c, b = a + 1, d = a + stride, e = d + 1;
    const int material = (2 * q / kFacesPerRun) % kMaterials;
    mesh->Faces.Emplace(a, b, e, material);
    mesh->Faces.Emplace(a, e, d, material);
  }
  return model;
}

void UploadTextures(const COpenGL& view) {
  std::uint8_t pixels[kTextureSide * kTextureSide * 4];
  for (int m = 0; m < kMaterials; ++m) {
    for (int i = 0; i < kTextureSide * kTextureSide * 4; ++i)
      pixels[i] = static_cast<std::uint8_t>(m * 16 + i);
    glBindTexture(GL_TEXTURE_2D, view.TextureSets[0][m]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, kTextureSide, kTextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
  }
}

struct SFixture {
  TOpenGLAPPanel panel;
  COpenGL view;
  std::unique_ptr<C3DModel> model = MakeScene();

  SFixture() {
    panel.OnInit = [this] { view.InitGL(); };
    panel.resize(kPanelSide, kPanelSide);
    panel.show();
    for (int i = 0; i < 100 && !panel.isValid(); ++i) QApplication::processEvents();
    panel.MakeCurrent();
    view.Resize(panel.Width(), panel.Height());
    UploadTextures(view);
  }
};

// Made on first use and destroyed by main while the application object still exists.
std::unique_ptr<SFixture> fixture;

SFixture& Fixture() {
  if (!fixture) fixture = std::make_unique<SFixture>();
  fixture->panel.MakeCurrent();
  return *fixture;
}

// The picture the renderer gives, one triangle at a time.
void DrawTriangleByTriangle(const C3DModel& model, const COpenGL& view) {
  const CMesh& mesh = *model.Meshes[0];
  for (const CFace* face : mesh.Faces) {
    glBindTexture(GL_TEXTURE_2D, view.TextureSets[0][face->material]);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_TRIANGLES);
    for (const int corner : {face->v0, face->v1, face->v2}) {
      const CVertex& v = mesh.Vertex(corner);
      glTexCoord2f(v.u, v.v);
      glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
  }
}

void BM_FrameInRuns(benchmark::State& state) {
  SFixture& f = Fixture();
  for (auto _ : state) {
    f.view.BeginScene(false);
    f.view.DrawModel(*f.model, 0, kHighlight, {}, {}, true);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_FrameInRuns)->Unit(benchmark::kMillisecond);

void BM_FrameOneBeginEndPerTriangle(benchmark::State& state) {
  SFixture& f = Fixture();
  for (auto _ : state) {
    f.view.BeginScene(false);
    glEnable(GL_TEXTURE_2D);
    DrawTriangleByTriangle(*f.model, f.view);
    glDisable(GL_TEXTURE_2D);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}
BENCHMARK(BM_FrameOneBeginEndPerTriangle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenby

int main(int argc, char** argv) {
  quenby::TOpenGLAPPanel::PrepareApplication();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  quenby::fixture.reset();
  return 0;
}
