/*
 * Offers the companion layers found for a city and turns the user's ticks into a bit mask. One
 * table pairs each box with its bit and is walked before the modal loop to set the boxes and after
 * it to read them. The texture size lives in the button group alone, so it carries over from one
 * run to the next.
 */
#include "mainwindow/cityloaderform.h"

#include <QButtonGroup>
#include <array>

#include "mainwindow/formplacement.h"
#include "mainwindow/layermask.h"
#include "ui_cityloaderform.h"

namespace quenby {

TFrmThingsToLoad* FrmThingsToLoad = nullptr;

namespace {

using TFormBox = QCheckBox* Ui::TFrmThingsToLoad::*;

struct SLayerBox {
  TFormBox box;
  int bit;
};

// The order must match the `exists` array in Execute, which is read with the same index.
constexpr std::array<SLayerBox, 5> kLayerBoxes = {{
    {&Ui::TFrmThingsToLoad::cbInst, kLayerInst},
    {&Ui::TFrmThingsToLoad::cbProps, kLayerProps},
    {&Ui::TFrmThingsToLoad::cbDecal, kLayerDecals},
    {&Ui::TFrmThingsToLoad::cbRoam, kLayerRoam},
    {&Ui::TFrmThingsToLoad::cbBai, kLayerBai},
}};

}  // namespace

TFrmThingsToLoad::TFrmThingsToLoad(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmThingsToLoad>()) {
  ui->setupUi(this);
  sizeGroup_ = new QButtonGroup(this);
  const std::array sizes = {ui->rbSizeOriginal, ui->rbSize128, ui->rbSize64,
                            ui->rbSize32,       ui->rbSize16,  ui->rbSize8};
  // The button's id is its size index: rbSize64, third in the array, gets 2, and checkedId() later
  // answers 2.
  for (int index = 0; index < static_cast<int>(sizes.size()); ++index)
    sizeGroup_->addButton(sizes[index], index);
  connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmThingsToLoad::~TFrmThingsToLoad() = default;

int TFrmThingsToLoad::Execute(bool inst, bool props, bool decals, bool roam, bool& loadTextures,
                              int& sizeIndex, bool bai) {
  const std::array<bool, kLayerBoxes.size()> exists = {inst, props, decals, roam, bai};
  for (std::size_t i = 0; i < kLayerBoxes.size(); ++i) {
    QCheckBox* box = (*ui).*kLayerBoxes[i].box;
    box->setEnabled(exists[i]);
    box->setChecked(exists[i]);
  }
  ui->cbLoadTextures->setChecked(loadTextures);
  ui->btnOk->setFocus();

  // Leaving here keeps the caller's values. OK with no box ticked also answers 0, but has updated
  // both.
  if (exec() != QDialog::Accepted) return 0;

  int mask = 0;
  for (const SLayerBox& layer : kLayerBoxes)
    if (((*ui).*layer.box)->isChecked()) mask |= layer.bit;
  loadTextures = ui->cbLoadTextures->isChecked();
  sizeIndex = sizeGroup_->checkedId();
  return mask;
}

void TFrmThingsToLoad::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
}

}  // namespace quenby
