// The file side of the stand-alone list editors (object lists, path sets): which file Save
// writes, whether there are unsaved changes, and the questions and messages around new, open,
// merge, save and close. No window is needed, so the whole flow is tested without one; the
// editors mirror the unsaved state into the enabled state of their Save command.
#pragma once

#include <functional>
#include <vector>

#include "platform/ansistring.h"
#include "platform/dialogs.h"

namespace quenby {

// What tells one list editor's files from another's.
struct SListFileKind {
  AnsiString Filter;      // "INST File (*.inst)|*.inst"
  AnsiString DefaultExt;  // "*.inst"
  AnsiString ItemsWord;   // "entries": what the messages call the list's items
};

class CListEditorDocument {
 public:
  static constexpr const char* kSaveQuestion = "Do you want to save changes?";
  static constexpr const char* kExitQuestion = "Do you really want to exit without saving file?";

  explicit CListEditorDocument(SListFileKind kind);
  virtual ~CListEditorDocument() = default;
  CListEditorDocument(const CListEditorDocument&) = delete;
  CListEditorDocument& operator=(const CListEditorDocument&) = delete;

  // The file that Save writes; empty for a new list.
  const AnsiString& FileName() const { return fileName_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

  // Each answers true when it replaced or extended the list, so that the window refills.
  // New and Open first offer to save unsaved changes; a cancelled or failed save stops them.
  bool New();
  // A file that cannot be opened is reported and changes nothing. A file read only in part is
  // reported and its readable entries are shown as a new list, so that Save never writes the
  // shortened list over the file it came from.
  bool Open();
  // Appends another file's entries; the unsaved state and the file name stay as they were.
  bool Merge();
  // Writes the list to its file (Save As for a new list). A failed write is reported and the
  // changes stay unsaved. True when the list was written.
  bool Save();
  // Asks for a name (and before replacing an existing file), takes it as the file name, then
  // saves. False when cancelled or the write failed.
  bool SaveAs();
  // True when the window may close: nothing unsaved, or the user lets it go.
  bool CanClose();

  // Runs after every change of the file name or the unsaved state.
  std::function<void()> OnChanged;

 protected:
  virtual void ClearList() = 0;
  // Appends the entries of the open file; true when the whole file was read.
  virtual bool ReadList(int handle) = 0;
  virtual bool WriteList(const AnsiString& fileName) = 0;
  virtual int ListCount() const = 0;

 private:
  // Offers to save unsaved changes; false when the command must stop.
  bool SaveFirst();
  // The open dialog; false when cancelled.
  bool ChooseFile(AnsiString& file) const;
  // A handle for reading `file`; -1, with a message, when it cannot be opened.
  int OpenForReading(const AnsiString& file) const;
  void SetFileName(const AnsiString& fileName);
  void Changed() const;

  SListFileKind kind_;
  AnsiString fileName_;
  bool modified_ = false;
};

// A list editor's document over one file model (CInst, CPathset), which it owns.
template <class TModel>
class CListEditorDocumentOf : public CListEditorDocument {
 public:
  explicit CListEditorDocumentOf(SListFileKind kind) : CListEditorDocument(std::move(kind)) {}

  TModel List;

 protected:
  void ClearList() override { List.Clear(); }
  bool ReadList(int handle) override {
    List.ReadFromFile(handle);
    return List.ReadWhole();
  }
  bool WriteList(const AnsiString& fileName) override { return List.SaveToFile(fileName); }
  int ListCount() const override { return List.Count(); }
};

// "Count: 3 Selected: 1", under the list of both editors (-1 when nothing is selected).
AnsiString CountText(int lines, int selected);

// The Search command of the list editors: the text asked for last is offered again, and the
// search runs down from the line after the selected one without wrapping.
class CLineSearch {
 public:
  // Asks for the text; answers the first later line holding it (letter case ignored), or -1
  // when cancelled or, with a message, when no line holds it.
  int Next(const std::vector<AnsiString>& lines, int selected);

  const AnsiString& LastText() const { return last_; }

 private:
  AnsiString last_;
};

}  // namespace quenby
