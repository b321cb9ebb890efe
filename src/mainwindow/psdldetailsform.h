// TFrmPSDLDetails ("Block Details"): the street block selected in the main window's block list,
// beside the main window: its attributes with the description of the selected one, and its
// perimeter points with their neighbour blocks. From here the user highlights perimeter
// vertices in the 3D view, moves one or several of them, and jumps to a neighbour block.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "formats/psdlblock.h"
#include "model/mesh.h"

class QMenu;

namespace Ui {
class TFrmPSDLDetails;
}

namespace quenby {

class TFrmPSDLDetails : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPSDLDetails(QWidget* parent = nullptr);
  ~TFrmPSDLDetails() override;

  // Shows a block of the main window's layout with its mesh in the street-layout scene (whose
  // vertex list is numbered like the layout's) and its number; with none, none and -1 the
  // window is emptied. Clears the main window's highlighted perimeter vertices.
  void ShowBlock(CPSDLBlock* block, CMesh* mesh, int number);
  // The average position of the vertices of the selected perimeter lines (each vertex once).
  CVertex GetSelectionCenter() const;

  // The block and mesh shown; the window owns neither. The main window empties the window
  // before either can be destroyed.
  CPSDLBlock* ShownBlock = nullptr;
  CMesh* ShownMesh = nullptr;

  std::unique_ptr<Ui::TFrmPSDLDetails> ui;
  QMenu* pmPerimeter = nullptr;

  void lbAttrsClick();
  void lbPerimetersClick();
  // One selected line: asks for the vertex's new position. Several (or none): the vertex
  // editing dialog, applied to every selected line's vertex once.
  void lbPerimetersDblClick();
  void miFindNClick();
  void pmPerimeterPopup();

 private:
  // The selected perimeter lines, in list order.
  std::vector<int> SelectedLines() const;
};

extern TFrmPSDLDetails* FrmPSDLDetails;

}  // namespace quenby
