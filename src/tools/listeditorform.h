// TListEditorForm: the window side that the two list editors share. It binds the editor's
// document to its list of lines, count label, Save command and caption, and runs the file
// commands, the search and the close question; the editors add what their entries need.
#pragma once

#include <QDialog>
#include <QList>

#include "platform/ansistring.h"
#include "tools/listeditordocument.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;

namespace quenby {

class TListEditorForm : public QDialog {
 public:
  // Shows the window modally; it keeps its list, file name and selection between showings.
  int ShowModal() { return exec(); }
  // True when the window may close (nothing unsaved, or the user lets it go).
  bool FormCloseQuery() { return document_.CanClose(); }
  // "<title> (<file name>) by Orrin".
  void UpdateCaption();

 protected:
  // `document` is the derived window's own, bound once its controls exist.
  TListEditorForm(QWidget* parent, CListEditorDocument& document, const char* title);

  // Binds the shared controls, puts the menu bar on top and fixes the window's size at no
  // less than `least`.
  void BindListControls(QListWidget* list, QLabel* count, QAction* save, QMenuBar* menu,
                        QSize least);

  // Makes the pop-up menu `pmAddPopup` of `actions`, shown under `button` by ShowAddPopup.
  void MakeAddPopup(QWidget* button, const QList<QAction*>& actions);
  void ShowAddPopup();

  // Brings the list's lines in line with the entries, then runs the click handler.
  virtual void RefreshList() = 0;
  // The click handler of the list.
  virtual void ListClick() = 0;

  // The file commands; the list is refreshed when it changed.
  void NewList();
  void OpenList();
  void MergeList();
  void SearchList();
  // Every way of closing (the close box, Escape, "&Exit") asks first.
  void reject() override;

  // Shows "Count: n Selected: i" and answers the selected line (-1 for none).
  int ShowCount();
  // Asks before leaving the current line with unapplied changes (LeaveLine); shows the count
  // again when the user stays.
  bool LeaveCurrentLine(bool unapplied);
  // Replaces the lines with `lines` (SyncLines) without running the click handler.
  void SyncListLines(const std::vector<AnsiString>& lines);
  // Appends a line for an added entry, selects it and runs the click handler.
  void AppendLine(const AnsiString& line);
  // Removes the line of a deleted entry; nothing is selected afterwards.
  void RemoveLine(int row);
  void SelectLine(int row);
  int SelectedLine() const;

  CListEditorDocument& document_;
  QListWidget* list_ = nullptr;
  // The entry whose fields are shown, -1 for none.
  int current_ = -1;

 private:
  // After new or open: nothing is selected and the list shows the new entries.
  void ListReplaced();

  const char* title_;
  QLabel* count_ = nullptr;
  QMenu* addPopup_ = nullptr;
  QWidget* addButton_ = nullptr;
  CLineSearch search_;
};

}  // namespace quenby
