/*
 * Paints the title picture in memory and passes its raw pixels to the JPEG writer.
 */
#include "builder/windows/roamimage.h"

#include <QPainter>

#include "builder/citystructure.h"
#include "model/jpegwriter.h"
#include "ui/qtext.h"

namespace quenby {

namespace {

constexpr char kFontName[] = "Verdana";
constexpr int kNamePoints = 36;
constexpr int kCreditPoints = 10;
constexpr QPoint kNameAt{20, 20};
constexpr QPoint kCreditAt{20, 460};
constexpr char kCredit[] = "QNB by Orrin (Ostrel-Team)";
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// Text whose top left corner lies at `at`, in `points` at screen resolution.
void DrawText(QPainter& painter, QPoint at, int points, const QString& text) {
  QFont font(kFontName);
  font.setStyleHint(QFont::SansSerif);
  // Adding half the divisor rounds to the nearest pixel: 36 points give 48 pixels, 10 points give
  // 13. A size in pixels keeps the picture independent of the resolution of the user's screen.
  font.setPixelSize((points * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch);
  painter.setFont(font);
  // The rectangle runs from `at` to the image's last pixel, and text too long for it is clipped,
  // not wrapped.
  const QRect room(at, QPoint(kRoamImageWidth - 1, kRoamImageHeight - 1));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

QImage DrawRoamImage(const AnsiString& cityName) {
  QImage image(kRoamImageWidth, kRoamImageHeight, QImage::Format_RGB888);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::white);
  DrawText(painter, kNameAt, kNamePoints, ToQt(cityName));
  DrawText(painter, kCreditAt, kCreditPoints, QString::fromLatin1(kCredit));
  // Painting ends before the image is handed out, so no painter is still active on it.
  painter.end();
  return image;
}

void WriteRoamImage(const AnsiString& path, const AnsiString& cityName) {
  const QImage image = DrawRoamImage(cityName);
  // The row length is passed separately because QImage may pad its rows; `image` stays alive until
  // the call returns, which keeps the pixel pointer valid.
  SaveJPEGFile(path, image.constBits(), image.width(), image.height(),
               static_cast<int>(image.bytesPerLine()), kJPEGBestQuality);
}

}  // namespace quenby
