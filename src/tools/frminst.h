// TFrmInst: the stand-alone editor of one object list (".inst"). It lists the entries, shows
// the fields of the selected one, changes, adds, deletes and finds entries, merges another
// file in and saves. Typed values reach the entry only through Apply; the enabled state of
// "&Save INST" records unsaved changes.
#pragma once

#include <QDialog>
#include <memory>

#include "formats/instfile.h"
#include "tools/instfields.h"
#include "tools/listeditordocument.h"

class QMenu;

namespace Ui {
class TFrmInst;
}

namespace quenby {

class TFrmInst : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmInst(QWidget* parent = nullptr);
  ~TFrmInst() override;

  // Shows the window modally; it keeps its list, file name and selection between showings.
  int ShowModal() { return exec(); }

  // The list being edited and its file.
  CListEditorDocumentOf<CInst>& Document() { return document_; }
  const CInst& List() const { return document_.List; }
  // The entry whose fields are shown, -1 for none.
  int CurrentIndex() const { return current_; }

  // Event handlers, also run by the window's own controls.
  void lbComponentsClick();
  void btnAddClick();
  void miNewINSTClick();
  void miOpenINSTClick();
  void btnMergeINSTClick();
  void miAddSimpleClick();
  void miAddCoordinateClick();
  void edtBlockIndexChange();
  void btnDeleteClick();
  void miSaveAsINSTClick();
  void miSaveINSTClick();
  void btnApplyClick();
  void miExitClick();
  // True when the window may close (nothing unsaved, or the user lets it go).
  bool FormCloseQuery();
  void btnBrowseClick();
  void btnSearchClick();

  void UpdateCaption();
  void EnableGroup(QWidget* control, bool enabled);
  void ShowEntryGroups(bool simple, bool coordinate);
  void RefreshComponentList();

 protected:
  // Every way of closing (the close box, Escape, "&Exit") asks first.
  void reject() override;

 private:
  void Connect();
  SInstFields ReadFields() const;
  void ShowFields(const SInstFields& fields);
  // Appends `entry`, selects its line and shows it.
  void AddEntry(std::unique_ptr<CInstComponent> entry);
  // After new or open: nothing is selected and the list shows the new entries.
  void ListReplaced();

  std::unique_ptr<Ui::TFrmInst> ui_;
  QMenu* pmAddPopup_ = nullptr;
  CListEditorDocumentOf<CInst> document_;
  CLineSearch search_;
  int current_ = -1;
};

// The editor, made once at start.
extern TFrmInst* FrmInst;

}  // namespace quenby
