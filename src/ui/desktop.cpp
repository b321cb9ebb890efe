/*
 * Turns links and resolved folder paths into URLs for QDesktopServices and passes on its answer
 * about success.
 */
#include "ui/desktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/paths.h"
#include "ui/qtext.h"

namespace quenby {

bool OpenLink(const AnsiString& link) { return QDesktopServices::openUrl(QUrl(ToQt(link))); }

bool ExploreFolder(const AnsiString& folder) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQt(ResolvePath(folder))));
}

}  // namespace quenby
