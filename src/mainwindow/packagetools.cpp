/*
 * Edits model packages and tests texture headers one folder at a time, and words the outcome as
 * message text. Each package is loaded, filtered in memory by RemoveBodies and saved to the path
 * it came from; when a step reports failure, the reason goes into the report and the loop carries
 * on with the next file. The texture check gathers its problems the same way but answers finished
 * text directly.
 */
#include "mainwindow/packagetools.h"

#include "formats/tgacheck.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

namespace quenby {

namespace {

const char* const kPackageMask = "*.pkg";
const char* const kTGAMask = "*.tga";

// A lower body that the choice removes once the high-detail body has been met.
bool IsChosenLowerBody(const AnsiString& name, const SBodiesToRemove& choice) {
  return (name == "m" && choice.M) || (name == "l" && choice.L) || (name == "vl" && choice.VL);
}

bool IsReferences(const CPKGFile& entry) {
  return entry.Data && entry.Data->Kind == kPKGReferences;
}

// Strips one package file; false, with the reason, when it was left as it was.
bool RemoveBodiesInFile(const AnsiString& path, const SBodiesToRemove& choice, int& removed,
                        AnsiString& reason) {
  CPKG package;
  if (!package.LoadFromFile(path) || !package.ReadWhole()) {
    reason = "could not be read whole";
    return false;
  }
  const int count = RemoveBodies(package, choice);
  try {
    if (!package.SaveToFile(path)) {
      reason = "could not be written";
      return false;
    }
  } catch (const Exception& error) {
    reason = error.Message();
    return false;
  }
  // The count joins the running total only after the save, so a package that lost three entries in
  // memory but could not be written adds 0.
  removed += count;
  return true;
}

}  // namespace

int RemoveBodies(CPKG& package, const SBodiesToRemove& choice) {
  int removed = 0;
  bool metHigh = false;
  int index = 0;
  while (index < package.Files.Count()) {
    const CPKGFile& entry = *package.Files[index];
    const AnsiString name = LowerCase(entry.Name.ToString());
    // Order decides here: with every lower body chosen, the entries m, H, l lose only l, because m
    // is tested before metHigh is set. The references test ignores the flag.
    if ((metHigh && IsChosenLowerBody(name, choice)) ||
        (choice.References && IsReferences(entry))) {
      package.Files.Delete(index);
      // The next entry now stands at this index, so index is not advanced; stepping on would leave
      // that entry untested.
      ++removed;
      continue;
    }
    if (name == "h") metHigh = true;
    ++index;
  }
  return removed;
}

SRemoveBodiesReport RemoveBodiesInFolder(const AnsiString& folder, const SBodiesToRemove& choice,
                                         IProgress& progress) {
  SRemoveBodiesReport report;
  for (const AnsiString& name : ListFolder(folder, kPackageMask)) {
    progress.SetText("Optimizing " + name + "...");
    AnsiString reason;
    if (!RemoveBodiesInFile(folder + name, choice, report.Removed, reason))
      report.Untouched.push_back(name + " -> " + reason);
  }
  return report;
}

AnsiString RemoveBodiesSummary(const SRemoveBodiesReport& report) {
  AnsiString text = IntToStr(report.Removed) + " additional bodies or references were removed";
  if (report.Untouched.empty()) return text;
  text += "\n\nThese packages were left as they were:\n";
  for (const AnsiString& line : report.Untouched) text += line + "\n";
  return text;
}

AnsiString ValidateTGAFolder(const AnsiString& folder) {
  int checked = 0;
  AnsiString problems;
  for (const AnsiString& name : ListFolder(folder, kTGAMask)) {
    // Skipped before counting, so a folder holding nothing but such names answers that no TGA
    // files were found.
    if (name.empty() || name[0] == '.') continue;
    ++checked;
    const AnsiString result = CheckTGAHeader(folder + name);
    if (result != kTGAHeaderPasses) problems += name + " -> " + result + "\n";
  }
  if (!problems.empty()) return "Incorrect TGA files:\n" + problems;
  if (checked == 0) return "No TGA files found";
  return "All(" + IntToStr(checked) + ") TGA files are OK.";
}

}  // namespace quenby
