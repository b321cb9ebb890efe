// TFrmBaiSettings ("BAI Settings"): what the road-network text made from a street layout holds,
// before its route map is compiled. The states of its controls are the settings; they last for
// the run. The window offers no way to cancel: once shown, the compile goes on.
#pragma once

#include <QDialog>
#include <memory>

#include "builder/routemapcommands.h"

namespace Ui {
class TFrmBaiSettings;
}

namespace quenby {

// Items of the "How to identify intersections" group, in order.
enum TIntersectionSearch : int { kIntersectionByBlockType = 0, kIntersectionByCrosswalk = 1 };

class TFrmBaiSettings : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmBaiSettings(QWidget* parent = nullptr);
  ~TFrmBaiSettings() override;

  // The chosen item of `rgIntersection`.
  int IntersectionIndex() const;
  // The states of the controls as the road-text export takes them.
  SRoadTextSettings Settings() const;

  std::unique_ptr<Ui::TFrmBaiSettings> ui;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFrmBaiSettings* FrmBaiSettings;

}  // namespace quenby
