#include "builder/safename.h"

#include "platform/ansistring.h"
#include "platform/savefile.h"

namespace quenby {

namespace {

// Characters that make a name reach outside its folder on one of the systems the game's
// folders are used on: both separators and the drive colon.
constexpr std::string_view kPathCharacters = "\\/:";
constexpr unsigned char kFirstPrintable = 32;

// Why `name` is not safe, or empty when it is.
std::string_view Fault(std::string_view name) {
  if (name == "." || name == "..") return "it names a folder, not a file";
  for (const char c : name) {
    if (kPathCharacters.find(c) != std::string_view::npos) return "it holds a path separator";
    if (static_cast<unsigned char>(c) < kFirstPrintable) return "it holds a control character";
  }
  return {};
}

}  // namespace

bool IsSafeName(std::string_view name) { return Fault(name).empty(); }

void CheckSavedFileName(std::string_view fileName) {
  if (fileName.size() <= kMaxSavedNameBytes) return;
  throw EUnsafeName("The file name \"" + AnsiString(fileName) + "\" is longer than " +
                    IntToStr(static_cast<int>(kMaxSavedNameBytes)) +
                    " bytes: with the temporary name it is first saved under, it would pass the " +
                    IntToStr(static_cast<int>(kMaxFileNameBytes)) +
                    " bytes that a file system holds.");
}

namespace {

// Raises EUnsafeName when a name of a folder entry is longer than a file system holds; `what`
// says what it names ("folder", "file").
void CheckEntryName(std::string_view name, std::string_view what) {
  if (name.size() <= kMaxFileNameBytes) return;
  throw EUnsafeName("The " + AnsiString(what) + " name \"" + AnsiString(name) +
                    "\" is longer than the " + IntToStr(static_cast<int>(kMaxFileNameBytes)) +
                    " bytes that a file system holds.");
}

}  // namespace

void CheckFolderName(std::string_view folderName) { CheckEntryName(folderName, "folder"); }

void CheckCopiedFileName(std::string_view fileName) { CheckEntryName(fileName, "file"); }

void CheckSafeName(std::string_view name, std::string_view what) {
  const std::string_view fault = Fault(name);
  if (fault.empty()) return;
  throw EUnsafeName("The " + AnsiString(what) + " \"" + AnsiString(name) +
                    "\" cannot become part of a file name: " + AnsiString(fault) + ".");
}

}  // namespace quenby
