/*
 * Runs the new, open, merge and save commands over a list that derived classes clear, read, write
 * and count. New and Open pass SaveFirst before ClearList; Open and Merge share the dialog, the
 * handle and ReadList, which appends, so Open must clear first. Save and SaveAs call each other:
 * an empty file name leads to SaveAs, which stores the chosen name and calls Save again. Changes
 * of the name or the unsaved state end in OnChanged, by which a window keeps up.
 */
#include "tools/listeditordocument.h"

#include "platform/files.h"
#include "platform/paths.h"

namespace quenby {

namespace {

AnsiString Quoted(const AnsiString& file) { return "\"" + ToDisplayPath(file) + "\""; }

bool Confirmed(const AnsiString& question, TMsgDlgButtons buttons) {
  return MessageDlg(question, TMsgDlgType::Confirmation, buttons) == TModalResult::Yes;
}

// Closes a handle on every way out of a read.
class THandleCloser {
 public:
  // Takes over an open handle, so create it only after the check for a negative one; a copy would
  // close the handle twice.
  explicit THandleCloser(int handle) : handle_(handle) {}
  ~THandleCloser() { FileClose(handle_); }
  THandleCloser(const THandleCloser&) = delete;
  THandleCloser& operator=(const THandleCloser&) = delete;

 private:
  int handle_;
};

}  // namespace

CListEditorDocument::CListEditorDocument(SListFileKind kind) : kind_(std::move(kind)) {}

void CListEditorDocument::SetModified(bool modified) {
  modified_ = modified;
  Changed();
}

void CListEditorDocument::SetFileName(const AnsiString& fileName) {
  fileName_ = fileName;
  Changed();
}

void CListEditorDocument::Changed() const {
  if (OnChanged) OnChanged();
}

bool CListEditorDocument::SaveFirst() {
  if (!modified_) return true;
  switch (MessageDlg(kSaveQuestion, TMsgDlgType::Confirmation, TMsgDlgButtons::YesNoCancel)) {
    case TModalResult::Yes:
      Save();
      // The flag tells how Save ended: after a cancelled Save As or a failed write it is still
      // set, and the caller stops before clearing the list.
      return !modified_;
    case TModalResult::No:
      return true;
    default:
      return false;
  }
}

bool CListEditorDocument::ChooseFile(AnsiString& file) const {
  SFileDialog request;
  request.Filter = kind_.Filter;
  request.DefaultExt = kind_.DefaultExt;
  request.MustExist = true;
  return OpenFileDialog(request, file);
}

int CListEditorDocument::OpenForReading(const AnsiString& file) const {
  const int handle = FileOpen(file, TOpenMode::Read);
  if (handle < 0) ShowMessage("Cannot open file " + Quoted(file));
  return handle;
}

bool CListEditorDocument::New() {
  if (!SaveFirst()) return false;
  ClearList();
  // Set directly, not through SetFileName, so that OnChanged runs once, in SetModified, when name
  // and state are both new.
  fileName_.clear();
  SetModified(false);
  return true;
}

bool CListEditorDocument::Open() {
  if (!SaveFirst()) return false;
  AnsiString file;
  if (!ChooseFile(file)) return false;
  // Opened before the list is cleared, so that a file that cannot be opened costs nothing.
  const int handle = OpenForReading(file);
  if (handle < 0) return false;
  THandleCloser closer(handle);
  ClearList();
  const bool whole = ReadList(handle);
  fileName_ = whole ? file : AnsiString();
  if (!whole)
    ShowMessage("File " + Quoted(file) + " is damaged: only its first " + IntToStr(ListCount()) +
                " " + kind_.ItemsWord +
                " could be read. They are shown as a new list, so that saving cannot shorten "
                "the file; use Save As to keep them.");
  SetModified(false);
  return true;
}

bool CListEditorDocument::Merge() {
  AnsiString file;
  if (!ChooseFile(file)) return false;
  const int handle = OpenForReading(file);
  if (handle < 0) return false;
  THandleCloser closer(handle);
  // ReadList appends, so the difference counts the new entries: 10 before and 13 after reports 3.
  const int before = ListCount();
  if (!ReadList(handle))
    ShowMessage("File " + Quoted(file) + " is damaged: only its first " +
                IntToStr(ListCount() - before) + " " + kind_.ItemsWord +
                " could be read and were added.");
  return true;
}

bool CListEditorDocument::Save() {
  if (fileName_.empty()) return SaveAs();
  if (!WriteList(fileName_)) {
    ShowMessage("Cannot write file " + Quoted(fileName_) + ". The changes are not saved.");
    // Matters for an unmodified list too: SaveAs has already taken the new name, and the list is
    // not stored under it.
    SetModified(true);
    return false;
  }
  SetModified(false);
  return true;
}

bool CListEditorDocument::SaveAs() {
  SFileDialog request;
  request.Filter = kind_.Filter;
  request.DefaultExt = kind_.DefaultExt;
  request.FileName = fileName_;
  AnsiString file;
  if (!SaveFileDialog(request, file)) return false;
  SetFileName(file);
  return Save();
}

bool CListEditorDocument::CanClose() {
  // Yes here means leaving without saving; nothing is written.
  return !modified_ || Confirmed(kExitQuestion, TMsgDlgButtons::YesNoCancel);
}

AnsiString CountText(int lines, int selected) {
  return "Count: " + IntToStr(lines) + " Selected: " + IntToStr(selected);
}

int CLineSearch::Next(const std::vector<AnsiString>& lines, int selected) {
  AnsiString text = last_;
  if (!InputQuery("Searching", "Type object name", text)) return -1;
  // Reached only when the query is accepted, so cancelling keeps the earlier text. It is stored in
  // lower case and offered that way next time.
  last_ = LowerCase(text);
  for (int i = selected < 0 ? 0 : selected + 1; i < static_cast<int>(lines.size()); ++i)
    if (Contains(LowerCase(lines[i]), last_)) return i;
  ShowMessage(last_ + " wasn't found.");
  return -1;
}

}  // namespace quenby
