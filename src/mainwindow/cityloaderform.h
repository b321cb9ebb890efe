// TFrmThingsToLoad ("City Loader"): the dialog that Open PSDL shows to choose which companion
// layers of the city to load and whether, and at which size, to load textures.
#pragma once

#include <QDialog>
#include <memory>

class QButtonGroup;

namespace Ui {
class TFrmThingsToLoad;
}

namespace quenby {

class TFrmThingsToLoad : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmThingsToLoad(QWidget* parent = nullptr);
  ~TFrmThingsToLoad() override;

  // Each layer box is enabled and ticked exactly when its file exists (its argument), so a
  // missing file can be neither chosen nor forced. "Load textures" starts from `loadTextures`;
  // "Textures size" keeps the choice of the last use. Answers the LayerMask of the ticked
  // boxes and sets `loadTextures` and `sizeIndex` (0 to 5) when the user chose OK; answers 0
  // and leaves both alone when the window was closed any other way.
  int Execute(bool inst, bool props, bool decals, bool roam, bool& loadTextures, int& sizeIndex,
              bool bai);

  std::unique_ptr<Ui::TFrmThingsToLoad> ui;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The "Textures size" items by index: 0 original, then 128 down to 8 pixels.
  QButtonGroup* sizeGroup_;
};

extern TFrmThingsToLoad* FrmThingsToLoad;

}  // namespace quenby
