/*
 * Fills two labels with the same version text and sends the three link buttons through the
 * replaceable OpenTarget, each click wrapped in Guarded.
 */
#include "mainwindow/aboutform.h"

#include "mainwindow/formplacement.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/qtext.h"
#include "ui_aboutform.h"

namespace quenby {

TFrmAbout* FrmAbout = nullptr;

// The click handlers look up OpenTarget when they run, so a function assigned after construction
// takes effect.
TFrmAbout::TFrmAbout(const AnsiString& version, const AnsiString& date, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmAbout>()), OpenTarget(OpenLink) {
  ui->setupUi(this);
  const QString versionText = ToQt("Version: " + version + " (" + date + ")");
  ui->lblVersion1->setText(versionText);
  ui->lblVersion2->setText(versionText);

  connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->btnWWW, &QPushButton::clicked, this, [this] { Guarded([this] { btnWWWClick(); }); });
  connect(ui->btnBKWC, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnBKWCClick(); }); });
  connect(ui->btnEmail, &QPushButton::clicked, this,
          [this] { Guarded([this] { btnEmailClick(); }); });
}

// Defined here because destroying the unique_ptr needs the complete Ui type, which the header only
// declares.
TFrmAbout::~TFrmAbout() = default;

void TFrmAbout::btnWWWClick() { OpenTarget(kAuthorHomepage); }
void TFrmAbout::btnBKWCClick() { OpenTarget(kFanForum); }
void TFrmAbout::btnEmailClick() { OpenTarget(kAuthorEmail); }

// Centring and focus are renewed each time the window is shown.
void TFrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
  ui->btnOk->setFocus();
}

}  // namespace quenby
