// The program's windows, each created once at start and kept for the run. The main window is
// created first, so it is the main form; the others follow in their fixed order (each window
// reached through its global instance) and live hidden until a command shows them.
#pragma once

#include <memory>

namespace quenby {

class TFrm3D;
class TFrmAbout;
class TFrmTxtViewer;
class TFrmThingsToLoad;
class TFrm3DSelection;
class TFrmPKGSelect;
class TFrmPSDLDetails;
class TFrmPSDLGlobal;
class TFrmVertexEdit;
class TFrmScale;

class TQuenbyForms {
 public:
  // Creates every window and sets its global instance.
  TQuenbyForms();
  // Destroys them in the reverse order and clears the global instances.
  ~TQuenbyForms();
  TQuenbyForms(const TQuenbyForms&) = delete;
  TQuenbyForms& operator=(const TQuenbyForms&) = delete;

 private:
  std::unique_ptr<TFrm3D> main_;
  std::unique_ptr<TFrmAbout> about_;
  std::unique_ptr<TFrmTxtViewer> txtViewer_;
  std::unique_ptr<TFrmThingsToLoad> thingsToLoad_;
  std::unique_ptr<TFrmPSDLDetails> psdlDetails_;
  std::unique_ptr<TFrmPSDLGlobal> psdlGlobal_;
  std::unique_ptr<TFrmVertexEdit> vertexEdit_;
  std::unique_ptr<TFrmPKGSelect> pkgSelect_;
  std::unique_ptr<TFrm3DSelection> selection_;
  std::unique_ptr<TFrmScale> scale_;
};

// The program's entry behind main: the application title, the windows, the message loop until
// the main window closes. An error that escapes creating the windows is shown in an error box
// (one outside the tool kit's family with an empty text), and the program ends. Answers 0.
int RunQuenby(int& argc, char** argv);

}  // namespace quenby
