// TFrmPaths: the stand-alone editor of one path set (".pathset"). It lists the paths, shows and
// changes the parameters of the selected one, lists its points in rows that fit its Type, and
// adds, moves, changes and deletes points; it also merges another file in, joins duplicate
// directed paths and saves. Typed values reach the set only through the Apply buttons; the
// enabled state of "&Save PATHSET" records unsaved changes.
#pragma once

#include <memory>

#include "formats/pathsetfile.h"
#include "tools/listeditorform.h"
#include "tools/pathrows.h"

namespace Ui {
class TFrmPaths;
}

namespace quenby {

class TFrmPaths : public TListEditorForm {
  Q_OBJECT

 public:
  explicit TFrmPaths(QWidget* parent = nullptr);
  ~TFrmPaths() override;

  CListEditorDocumentOf<CPathset>& Document() { return document_; }
  const CPathset& Set() const { return document_.List; }
  // The path whose parameters are shown, -1 for none.
  int CurrentIndex() const { return current_; }

  // Event handlers, also run by the window's own controls.
  void lbPathsClick();
  void lvPositionsClick();
  void lvPositionsChange();
  void btnAddPathsetClick() { ShowAddPopup(); }
  void miAddPointClick();
  void miAddLineClick();
  void miAddStripClick();
  void btnDeletePathsetClick();
  void edtPathNameChange();
  void btnApplyPathsetClick();
  void btnAddPointClick();
  void btnMoveUpClick();
  void btnMoveDownClick();
  void btnDeletePointClick();
  void edtSimpleXChange();
  void btnApplyPointClick();
  void cbSeparateClick();
  void btnSetAngleClick();
  void btnSearchClick() { SearchList(); }
  void miOptimizeClick();
  void miNewClick() { NewList(); }
  void miOpenClick() { OpenList(); }
  void btnMergeClick() { MergeList(); }
  void miSaveClick() { document_.Save(); }
  void miSaveAsClick() { document_.SaveAs(); }
  void miExitClick() { close(); }
  void RefreshPathList();
  void ShowPathPoints();

 protected:
  void RefreshList() override { RefreshPathList(); }
  void ListClick() override { lbPathsClick(); }

 private:
  void Connect();
  CPath* CurrentPath() const;
  SPathView View() const;
  int SelectedPoint() const;
  void SelectPoint(int row);
  // The point buttons and the point group by the selected row.
  void UpdatePointButtons();
  // Without a path: nothing to edit.
  void ClearPathControls();
  SPathFields ReadPathFields() const;
  SPointFields ReadPointFields() const;
  void ShowPointFields(const SPointFields& fields);
  // The current path's line after its points changed.
  void UpdatePathLine();
  // After a change of the current path's points: the list refilled, `row` selected and shown.
  void PointsChanged(int row);
  void MovePoint(int delta);
  void AddPath(std::uint8_t type);

  CListEditorDocumentOf<CPathset> document_;
  std::unique_ptr<Ui::TFrmPaths> ui_;
  // The angle typed last into Set angle.
  AnsiString lastAngle_ = "0";
};

// The editor, made once at start.
extern TFrmPaths* FrmPaths;

}  // namespace quenby
