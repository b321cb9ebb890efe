// Conversion between the tool kit's 8-bit texts and what Qt shows.
//
// Texts from game files are 8-bit bytes of a Windows code page; they are shown byte for byte as
// Latin-1 and turned back the same way, so editing a name never changes its other bytes. Paths
// are the file system's own bytes (UTF-8 here) and are shown with native separators.
#pragma once

#include <QString>

#include "platform/ansistring.h"

namespace quenby {

inline QString ToQt(const AnsiString& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline AnsiString FromQt(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return AnsiString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A path as the user sees it: native separators.
QString PathToQt(const AnsiString& path);
// A path as captions, labels and lists show it to the user (ToDisplayPath).
QString DisplayPathToQt(const AnsiString& path);
// A path that Qt returned (a dialog's answer), as the file functions take it.
AnsiString PathFromQt(const QString& path);

}  // namespace quenby
