// TFrmCityStructure ("Creating City Directories Structure"): creates the folders and starter
// files of a new city (citystructure.h) in a workspace folder, showing each step in its console.
#pragma once

#include <QDialog>
#include <memory>

#include "platform/ansistring.h"

namespace Ui {
class TFrmCityStructure;
}

namespace quenby {

class TFrmCityStructure : public QDialog {
  Q_OBJECT

 public:
  // The workspace starts as `programFolder`, the folder of the program's own file.
  explicit TFrmCityStructure(const AnsiString& programFolder, QWidget* parent = nullptr);
  ~TFrmCityStructure() override;

  std::unique_ptr<Ui::TFrmCityStructure> ui;
  // The workspace folder, always ending in a separator; kept for the run.
  AnsiString WorkPath;

 private:
  void edtWorkPathChange();
  void btnBrowseClick();
  void btnCreateClick();
};

extern TFrmCityStructure* FrmCityStructure;

}  // namespace quenby
