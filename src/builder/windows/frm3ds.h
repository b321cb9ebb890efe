// TFrm3DS ("3DS/ASE Importer"): where a whole city is built from one scene that a modelling
// program exported as 3DS or ASE. Opening a scene reads it into the window's own model, cuts
// its names to the naming convention, sorts its objects into lists, sets the build options from
// what it found and refuses scenes with objects it cannot place (scenesort.h); the two make
// buttons then build the city (citybuild.h), the second packing it into an archive as well.
//
// The window has a compact size with the commands, the object lists and the messages, and a
// full size that also shows the build options and the advanced lists ("Advanced"/"Simple").
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>

#include "builder/citybuild.h"
#include "model/model3d.h"

class QPushButton;

namespace Ui {
class TFrm3DS;
}

namespace quenby {

class TFrm3DS : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm3DS(QWidget* parent = nullptr);
  ~TFrm3DS() override;

  // Opens and sorts a scene; the make buttons are enabled only for a scene the build can take.
  void btnOpenClick();
  // Builds the city from the open scene, asking for the prefix (while the field holds its
  // default) and the street-layout file; `sender` is the make button, whose "Tag" property 1
  // asks for the archive too.
  void btnMakeClick(QPushButton* sender);
  // Toggles between the compact and the full size.
  void btnAdvancedClick();
  // The options the controls hold, for the street-layout file `psdlPath`. The tree fields are
  // read only when trees are made; one that holds no number raises EConvertError.
  SCityBuildOptions GatherOptions(const AnsiString& psdlPath) const;

  // The scene of the last open, until the next make, open or close.
  const C3DModel& Scene() const { return scene_; }
  // The compact and full sizes of the window: at least 342 x 551 and 494 x 664, larger when the
  // user's fonts need more room.
  QSize CompactSize() const { return compactSize_; }
  QSize FullSize() const { return fullSize_; }

  std::unique_ptr<Ui::TFrm3DS> ui;

 protected:
  // Every showing starts with both make buttons disabled.
  void showEvent(QShowEvent* event) override;

 public slots:
  // Closing the window empties the scene.
  void done(int result) override;

 private:
  void SetMakeEnabled(bool enabled);
  void ClearScene();
  void ClearLists();
  // Fills the lists, the material list and the option defaults from the open scene; answers
  // whether the build can take it.
  bool ShowSortedScene();
  void bCreatePSDLClick();
  void cbClearGeometryClick();
  // Shows or hides the build options and the advanced lists.
  void ShowAdvanced(bool shown);
  // Hands the built city's game folder to the archive window; an archive that was stopped or
  // failed is added to the build's failures.
  void MakeArchive(const AnsiString& psdlPath, SCityBuildResult& result);

  C3DModel scene_;
  AnsiString lastScene_;
  AnsiString lastSave_;
  QSize fullSize_;
  QSize compactSize_;
};

extern TFrm3DS* Frm3DS;

// Where the window's frame `frame` goes on `screen` once it has grown to the full size: moved
// left to end at the screen's right edge and up to keep 50 pixels free below it, but never
// beyond the screen's top or left edge.
QPoint FullSizePlace(QRect frame, const QRect& screen);

}  // namespace quenby
