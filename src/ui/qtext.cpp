/*
 * Turns file system paths into Qt strings and back, pairing QFile's name encoding with a separator
 * change made on the Qt side.
 */
#include "ui/qtext.h"

#include <QDir>
#include <QFile>

#include "platform/paths.h"

namespace quenby {

QString PathToQt(const AnsiString& path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

QString DisplayPathToQt(const AnsiString& path) { return PathToQt(ToDisplayPath(path)); }

AnsiString PathFromQt(const QString& path) {
  return QFile::encodeName(QDir::fromNativeSeparators(path)).toStdString();
}

}  // namespace quenby
