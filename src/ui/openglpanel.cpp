#include "ui/openglpanel.h"

#include "ui/application.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QWheelEvent>

namespace quenby {

namespace {

constexpr int kDepthBits = 24;
// The views use fixed-function OpenGL 1.1, which a core profile lacks.
constexpr int kGLMajor = 2;
constexpr int kGLMinor = 1;

QSurfaceFormat PanelFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(kGLMajor, kGLMinor);
  format.setDepthBufferSize(kDepthBits);
  format.setSamples(0);
  return format;
}

}  // namespace

TOpenGLAPPanel::TOpenGLAPPanel(QWidget* parent) : QOpenGLWidget(parent) {
  setFormat(PanelFormat());
  // Painting is held off while the main window is busy: the picture drawn last must then stay,
  // not be discarded after it reached the screen.
  setUpdateBehavior(QOpenGLWidget::PartialUpdate);
  setMouseTracking(true);
  // A view handles no key: a click, a drag or the wheel in it leaves the keyboard focus with
  // the control the user works in, so that the keys of that list or edit keep acting there.
  setFocusPolicy(Qt::NoFocus);
}

TOpenGLAPPanel::~TOpenGLAPPanel() { ReleaseEarlyContext(); }

void TOpenGLAPPanel::ReleaseEarlyContext() {
  // Releasing a context that is not current would leave no context current at all, also when
  // another view's context was.
  if (earlyContext_ && QOpenGLContext::currentContext() == earlyContext_.get())
    earlyContext_->doneCurrent();
}

void TOpenGLAPPanel::PrepareApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QSurfaceFormat::setDefaultFormat(PanelFormat());
}

void TOpenGLAPPanel::MakeEarlyContextCurrent() {
  if (!earlyContext_) {
    earlySurface_ = std::make_unique<QOffscreenSurface>();
    earlySurface_->setFormat(PanelFormat());
    earlySurface_->create();
    earlyContext_ = std::make_unique<QOpenGLContext>();
    earlyContext_->setFormat(PanelFormat());
    earlyContext_->setShareContext(QOpenGLContext::globalShareContext());
    earlyContext_->create();
    earlyContext_->makeCurrent(earlySurface_.get());
    if (OnInit) Guarded([&] { OnInit(); });
    return;
  }
  earlyContext_->makeCurrent(earlySurface_.get());
}

void TOpenGLAPPanel::MakeCurrent() {
  if (widgetReady_) {
    makeCurrent();
    return;
  }
  MakeEarlyContextCurrent();
}

int TOpenGLAPPanel::Width() const { return static_cast<int>(width() * PixelRatio()); }
int TOpenGLAPPanel::Height() const { return static_cast<int>(height() * PixelRatio()); }
double TOpenGLAPPanel::PixelRatio() const { return devicePixelRatioF(); }

void TOpenGLAPPanel::initializeGL() {
  ReleaseEarlyContext();
  makeCurrent();
  widgetReady_ = true;
  if (OnInit) Guarded([&] { OnInit(); });
}

void TOpenGLAPPanel::resizeGL(int, int) {
  if (OnResize) Guarded([&] { OnResize(); });
}

void TOpenGLAPPanel::paintGL() {
  if (OnPaint) Guarded([&] { OnPaint(); });
  // The renderer clears with an alpha of one half; the window behind must not show through,
  // so the picture's alpha is made opaque once it is drawn. The colours stay as blended.
  QOpenGLFunctions* gl = context()->functions();
  GLboolean mask[4];
  GLfloat clear[4];
  gl->glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  gl->glClearColor(0, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  gl->glColorMask(mask[0], mask[1], mask[2], mask[3]);
  gl->glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

void TOpenGLAPPanel::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) Guarded([&] { OnMouseDown(event); });
}

void TOpenGLAPPanel::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) Guarded([&] { OnMouseMove(event); });
}

void TOpenGLAPPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) Guarded([&] { OnMouseUp(event); });
}

void TOpenGLAPPanel::wheelEvent(QWheelEvent* event) {
  if (OnMouseWheel) Guarded([&] { OnMouseWheel(event); });
}

}  // namespace quenby
