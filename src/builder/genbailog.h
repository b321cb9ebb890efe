// The compile log ("<name>_log.txt"): every value the route-map compiler read and computed, so
// that a user whose route map misbehaves in the game can see where the numbers came from. The
// callers only learn success or failure; the reasons are here.
//
// Numbers are written the way the log has always shown them, whatever the user's locale:
// integers in decimal, floats in general notation with six significant digits and '.'
// (15, 0.5, 1e+06). Lines end with CR LF.
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/vertex3d.h"
#include "platform/ansistring.h"
#include "platform/savefile.h"

namespace quenby {

// The log of one compile. It replaces an old log only when it is closed whole.
class CBaiLog {
 public:
  explicit CBaiLog(const AnsiString& path) : file_(path), empty_(path.empty()) {}

  // Creates the log; false when it cannot be created.
  bool Open();
  void Line(std::string_view text = {});
  // Puts the log in place; false when any line could not be written.
  bool Close();

 private:
  TSaveFile file_;
  bool empty_;
};

// Writes `message` as a line of the log; answers 0, the result of the failed compile.
int LogErrorLine(CBaiLog& log, std::string_view message);

// A float as the log writes it (six significant digits, '.').
AnsiString LogNumber(double value);
AnsiString LogNumber(std::uint64_t value);
AnsiString LogNumber(std::int64_t value);
inline AnsiString LogNumber(std::uint32_t value) { return LogNumber(std::uint64_t{value}); }
inline AnsiString LogNumber(std::uint16_t value) { return LogNumber(std::uint64_t{value}); }
inline AnsiString LogNumber(int value) { return LogNumber(std::int64_t{value}); }
inline AnsiString LogNumber(float value) { return LogNumber(static_cast<double>(value)); }
// x, y and z joined by `separator`.
AnsiString LogPoint(const CVertex3D& point, std::string_view separator);

}  // namespace quenby
