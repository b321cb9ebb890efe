// TFrmTxtViewer ("Text Viewer"): a sizeable tool window holding one read-through text memo.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmTxtViewer;
}

namespace quenby {

class TFrmTxtViewer : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmTxtViewer(QWidget* parent = nullptr);
  ~TFrmTxtViewer() override;

  std::unique_ptr<Ui::TFrmTxtViewer> ui;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFrmTxtViewer* FrmTxtViewer;

}  // namespace quenby
