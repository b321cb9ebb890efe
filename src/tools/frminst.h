// TFrmInst: the stand-alone editor of one object list (".inst"). It lists the entries, shows
// the fields of the selected one, changes, adds, deletes and finds entries, merges another
// file in and saves. Typed values reach the entry only through Apply; the enabled state of
// "&Save INST" records unsaved changes.
#pragma once

#include <memory>

#include "formats/instfile.h"
#include "tools/instfields.h"
#include "tools/listeditorform.h"

namespace Ui {
class TFrmInst;
}

namespace quenby {

class TFrmInst : public TListEditorForm {
  Q_OBJECT

 public:
  explicit TFrmInst(QWidget* parent = nullptr);
  ~TFrmInst() override;

  // The list being edited and its file.
  CListEditorDocumentOf<CInst>& Document() { return document_; }
  const CInst& List() const { return document_.List; }
  // The entry whose fields are shown, -1 for none.
  int CurrentIndex() const { return current_; }

  // Event handlers, also run by the window's own controls.
  void lbComponentsClick();
  void btnAddClick() { ShowAddPopup(); }
  void miNewINSTClick() { NewList(); }
  void miOpenINSTClick() { OpenList(); }
  void btnMergeINSTClick() { MergeList(); }
  void miAddSimpleClick();
  void miAddCoordinateClick();
  void edtBlockIndexChange();
  void btnDeleteClick();
  void miSaveAsINSTClick() { document_.SaveAs(); }
  void miSaveINSTClick() { document_.Save(); }
  void btnApplyClick();
  void miExitClick() { close(); }
  void btnBrowseClick();
  void btnSearchClick() { SearchList(); }

  void EnableGroup(QWidget* control, bool enabled);
  void ShowEntryGroups(bool simple, bool coordinate);
  void RefreshComponentList();

 protected:
  void RefreshList() override { RefreshComponentList(); }
  void ListClick() override { lbComponentsClick(); }

 private:
  void Connect();
  SInstFields ReadFields() const;
  void ShowFields(const SInstFields& fields);
  // Appends `entry`, selects its line and shows it.
  void AddEntry(std::unique_ptr<CInstComponent> entry);

  CListEditorDocumentOf<CInst> document_;
  std::unique_ptr<Ui::TFrmInst> ui_;
};

// The editor, made once at start.
extern TFrmInst* FrmInst;

}  // namespace quenby
