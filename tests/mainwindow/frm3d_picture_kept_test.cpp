// The 3D view behind other windows: while a modal window is open over the main window, and
// after it closed, every repaint of the view - drawn, or held off while the window is busy -
// leaves the town's picture in it, never the bare clear colour.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>
#include <memory>

#include "mainwindow/pkgselectionform.h"
#include "mainwindowfixture.h"
#include "testtown.h"
#include "ui/qtdialogs.h"

namespace quenby {
namespace {

// The renderer's clear colour as the picture shows it, and how far a pixel must stand from it
// to be part of the town.
const QColor kClearColour(0, 77, 0);
constexpr int kClearDistance = 30;
// How many pixels of the view's middle half must show the town in the reference picture.
constexpr int kTownPixels = 1000;
// Rounds of events after an invalidation: the repaint and the composition of the window.
constexpr int kEventRounds = 10;

int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++different;
  return different;
}

int TownPixelsInTheMiddle(const QImage& picture) {
  int drawn = 0;
  for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y)
    for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (std::abs(c.red() - kClearColour.red()) + std::abs(c.green() - kClearColour.green()) +
              std::abs(c.blue() - kClearColour.blue()) >
          kClearDistance)
        ++drawn;
    }
  return drawn;
}

// Runs `act` on the topmost modal window as soon as it is on screen, inside its own event loop;
// a window that `act` left open is then cancelled. Answers whether a window was met.
std::function<bool()> WhenModalShown(std::function<void(QDialog&)> act) {
  auto met = std::make_shared<bool>(false);
  auto* timer = new QTimer(qApp);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, met, act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    *met = true;
    act(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  timer->start();
  return [met] { return *met; };
}

// The program's own boxes and file dialogs in place of the scripted ones, for its lifetime.
class RealDialogs {
 public:
  RealDialogs() : previous_(SetUserDialogs(&qt_)) {}
  ~RealDialogs() { SetUserDialogs(previous_); }
  RealDialogs(const RealDialogs&) = delete;
  RealDialogs& operator=(const RealDialogs&) = delete;

 private:
  TQtDialogs qt_;
  IUserDialogs* previous_;
};

class PictureBehindWindows : public test::MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    OpenCity(town.PSDLFile());
    TakeMessages();
    Frm3D->View.Zoom = 0.05f;  // close enough for the town to fill the view's middle
    townPicture = Panel()->grabFramebuffer();
    ASSERT_GT(TownPixelsInTheMiddle(townPicture), kTownPixels);
  }

  // Invalidates the view and lets the events run, once drawing and once with painting held
  // off; the picture is the town's each time.
  void ExpectTownKept(const char* when) {
    SCOPED_TRACE(when);
    Panel()->Invalidate();
    for (int i = 0; i < kEventRounds; ++i) QApplication::processEvents();
    EXPECT_EQ(DifferentPixels(Panel()->grabFramebuffer(), townPicture), 0) << "drawn";

    const TFrm3D::TBusyScope busy(*Frm3D);
    Panel()->Invalidate();
    for (int i = 0; i < kEventRounds; ++i) QApplication::processEvents();
    EXPECT_EQ(DifferentPixels(Panel()->grabFramebuffer(), townPicture), 0) << "held off";
  }

  test::TTestTown town;
  QImage townPicture;
};

TEST_F(PictureBehindWindows, TheViewKeepsTheTownWhileAWindowIsOpenAndAfterwards) {
  struct SCase {
    const char* Window;
    // Opens the window modally and returns once it closed.
    std::function<void()> Open;
    // Runs first while the window is open.
    std::function<void(QDialog&)> Use;
  };
  const auto none = [](QDialog&) {};
  const SCase cases[] = {
      {"model picker", [this] { Frm3D->ChoosePKGFile(false); },
       [](QDialog& picker) {
         // The preview draws in the picker's own context, which stays current.
         auto* files = test::Child<QTreeWidget>(picker, "lvFiles");
         ASSERT_GT(files->topLevelItemCount(), 0);
         files->topLevelItem(0)->setSelected(true);
         const QImage preview = test::Child<TOpenGLAPPanel>(picker, "pnlOpenGL")->grabFramebuffer();
         EXPECT_GT(TownPixelsInTheMiddle(preview), 0);
       }},
      {"INST editor", [this] { Choose("mmInstEditor"); }, none},
      {"new-city window", [this] { Choose("miCreateStructure"); }, none},
      {"file dialog",
       [this] {
         const RealDialogs real;
         SFileDialog request;
         request.InitialDir = town.CityDir();
         AnsiString file;
         OpenFileDialog(request, file);
       },
       none},
      {"message box",
       [] {
         const RealDialogs real;
         ShowMessage("The view stays as it was.");
       },
       none},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.Window);
    const std::function<bool()> met = WhenModalShown([&](QDialog& window) {
      c.Use(window);
      ExpectTownKept("while open");
    });
    c.Open();
    EXPECT_TRUE(met());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ExpectTownKept("after closing");
  }
}

}  // namespace
}  // namespace quenby
