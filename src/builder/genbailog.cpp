/*
 * Formats numbers and points for the compile log and writes its lines through a TSaveFile: Open
 * creates the file, Line writes to its stream, and Close commits the whole.
 */
#include "builder/genbailog.h"

#include <charconv>

namespace quenby {

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kLogDigits = 6;

}  // namespace

// An empty path fails here, before the file is touched.
bool CBaiLog::Open() { return !empty_ && file_.Open(); }

void CBaiLog::Line(std::string_view text) {
  TFileStream& stream = file_.Stream();
  stream.Write(text.data(), static_cast<int>(text.size()));
  // The size leaves out the array's closing NUL, so two bytes follow the text; an empty text gives
  // a blank line.
  stream.Write(kLineEnd, sizeof kLineEnd - 1);
}

bool CBaiLog::Close() { return file_.Commit(); }

int LogErrorLine(CBaiLog& log, std::string_view message) {
  log.Line(message);
  return 0;
}

AnsiString LogNumber(double value) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kLogDigits);
  return AnsiString(buffer, result.ptr);
}

AnsiString LogNumber(std::uint64_t value) {
  char buffer[24];
  return AnsiString(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

AnsiString LogNumber(std::int64_t value) {
  char buffer[24];
  return AnsiString(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

AnsiString LogPoint(const CVertex3D& point, std::string_view separator) {
  AnsiString text = LogNumber(point.x);
  text.append(separator).append(LogNumber(point.y));
  text.append(separator).append(LogNumber(point.z));
  return text;
}

}  // namespace quenby
