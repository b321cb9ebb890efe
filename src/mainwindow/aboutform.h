// TFrmAbout ("About"): the product name, its version and date, credits and links to the
// author's pages.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/ansistring.h"

namespace Ui {
class TFrmAbout;
}

namespace quenby {

// The three link targets of the about box.
inline constexpr const char* kAuthorHomepage = "https://www.example.org/";
inline constexpr const char* kFanForum = "https://forum.example.org/";
inline constexpr const char* kAuthorEmail = "mailto:author@example.org";

class TFrmAbout : public QDialog {
  Q_OBJECT

 public:
  // Both version labels read "Version: <version> (<date>)".
  TFrmAbout(const AnsiString& version, const AnsiString& date, QWidget* parent = nullptr);
  ~TFrmAbout() override;

  std::unique_ptr<Ui::TFrmAbout> ui;
  // Hands a link target to the desktop (OpenLink); the result is not checked.
  std::function<bool(const AnsiString&)> OpenTarget;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnWWWClick();
  void btnBKWCClick();
  void btnEmailClick();
};

extern TFrmAbout* FrmAbout;

}  // namespace quenby
