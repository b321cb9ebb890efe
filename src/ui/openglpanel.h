// TOpenGLAPPanel: the OpenGL panel that every 3D view draws in.
//
// It gives the renderer a compatibility context with a depth buffer and no multisampling, and
// passes its life-cycle and mouse events on as callbacks: OnInit whenever a context is ready
// (the renderer sets its state there), OnResize on every size change, OnPaint when the panel is
// invalidated. It takes no keyboard focus: no view handles a key. All contexts share one group
// of texture names, so textures may be loaded before the panel was first shown (MakeCurrent
// then selects an off-screen context of the same group) and every view keeps its textures when
// another view draws.
#pragma once

#include <QOpenGLWidget>
#include <functional>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

namespace quenby {

class TOpenGLAPPanel : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit TOpenGLAPPanel(QWidget* parent = nullptr);
  ~TOpenGLAPPanel() override;

  // Must run before the application object is made: one shared group of texture names and a
  // default surface format with depth and without multisampling.
  static void PrepareApplication();

  // Selects this panel's context (an off-screen one of the same share group while the panel
  // has not been shown yet, which then gets its own OnInit).
  void MakeCurrent();
  // Width and height of the drawing surface in device pixels: the viewport size.
  int Width() const;
  int Height() const;
  // Device pixels per logical pixel, to turn mouse positions into viewport positions.
  double PixelRatio() const;
  // Asks for a repaint; the last picture stays until OnPaint draws the next one.
  void Invalidate() { update(); }

  std::function<void()> OnInit;
  std::function<void()> OnResize;
  std::function<void()> OnPaint;
  std::function<void(QMouseEvent*)> OnMouseDown;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseUp;
  std::function<void(QWheelEvent*)> OnMouseWheel;

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void MakeEarlyContextCurrent();
  void ReleaseEarlyContext();

  bool widgetReady_ = false;
  std::unique_ptr<QOffscreenSurface> earlySurface_;
  std::unique_ptr<QOpenGLContext> earlyContext_;
};

}  // namespace quenby
