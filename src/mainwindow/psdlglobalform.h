// TFrmPSDLGlobal ("PSDL Informations"): the whole street layout's vertex pool and texture
// names; selecting a vertex line highlights that vertex in the main window's 3D view.
#pragma once

#include <QDialog>
#include <memory>

#include "formats/psdlfile.h"

namespace Ui {
class TFrmPSDLGlobal;
}

namespace quenby {

class TFrmPSDLGlobal : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmPSDLGlobal(QWidget* parent = nullptr);
  ~TFrmPSDLGlobal() override;

  // One line per vertex, "<index>  <x y z>", then no vertex highlighted.
  void ShowVertices(const CPSDL& layout);
  // One line per texture name, "<index>  <name>".
  void ShowTextures(const CPSDL& layout);
  // Both lists emptied and no vertex highlighted: the layout they showed is gone.
  void Clear();
  // A click in either list: the vertex list's current line becomes the highlighted vertex.
  void lbVertexsClick();

  std::unique_ptr<Ui::TFrmPSDLGlobal> ui;
};

extern TFrmPSDLGlobal* FrmPSDLGlobal;

}  // namespace quenby
