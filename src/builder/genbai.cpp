#include "builder/genbai.h"

#include <string_view>
#include <vector>

#include "builder/genbaigeometry.h"
#include "builder/genbailog.h"
#include "builder/genbaimap.h"
#include "builder/genbaitext.h"
#include "builder/genbaiwriter.h"
#include "platform/files.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

constexpr char kBanner[] = "Brackwater BAI compiler by Dunmere. Version: 2004-10-15.";
constexpr char kInputError[] = "Error in input file";

// Writes the route map beside the old one and puts it in place only when all of it was written.
int WriteOutput(const SBaiMap& map, const AnsiString& output, CBaiLog& log) {
  TSaveFile file(output);
  if (output.empty() || !file.Open()) return LogErrorLine(log, "Couldn't create output file");
  log.Line("Writing '" + output + "'...");
  if (!WriteBaiMap(map, file.Stream()) || !file.Commit())
    return LogErrorLine(log, "Couldn't write output file; the old one is kept");
  log.Line("Done, good luck!");
  return 1;
}

int Compile(std::string_view text, const AnsiString& input, const AnsiString& output,
            CBaiLog& log) {
  log.Line(kBanner);
  log.Line();
  SBaiMap map;
  AnsiString error;
  switch (ReadBaiText(text, input, map, log, error)) {
    case TBaiReadResult::NoText:
      return 0;
    case TBaiReadResult::Broken:
      log.Line(error);
      return LogErrorLine(log, kInputError);
    case TBaiReadResult::Read:
      break;
  }
  // The counts are checked before anything is made for them.
  error = BaiSizeError(map);
  if (!error.empty()) {
    log.Line(error);
    return LogErrorLine(log, kInputError);
  }
  log.Line();
  log.Line("Calculating splines, distances and orientation matrices...");
  ComputeBaiRoads(map, log);
  return WriteOutput(map, output, log);
}

}  // namespace

int CompileBai(const char* input, const char* output, const char* log) {
  std::vector<char> text;
  if (!ReadWholeFile(input, text)) return 0;
  CBaiLog compileLog(log);
  if (!compileLog.Open()) return 0;
  const int result = Compile(std::string_view(text.data(), text.size()), input, output, compileLog);
  // A log that cannot be written whole is a failure too: the user would be pointed at nothing.
  return compileLog.Close() ? result : 0;
}

bool GenerateBai(const AnsiString& input, const AnsiString& output, const AnsiString& log) {
  return CompileBai(input.c_str(), output.c_str(), log.c_str()) == 1;
}

}  // namespace quenby
