/*
 * Drives the real shader editor window as a user would and judges it mainly by the file it leaves
 * behind. A test writes a package, opens it with Edit, which runs the test's actions inside the
 * open window, and then compares the file with the bytes it started from or with a package built
 * from the expected values. Message boxes and input prompts are answered from scripted lists,
 * which also record what was shown. Because saving rewrites the file, many tests check that
 * entries and values nobody touched come out byte for byte the same.
 */
#include "tools/shadereditorform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <functional>

#include "support/activewindow.h"
#include "support/editwidth.h"
#include "support/scripted_dialogs.h"
#include "tools/shaderpackages.h"

namespace quenby {
namespace {

using test::Bytes;

// The first and third names contain "$" and the second does not, which the test for many shaders
// relies on. The shininess of 20 lies beyond the bar.
const std::vector<test::SByteShaderBytes> kByteShaders = {
    {"road$1", {200, 100, 50, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, 20.0f},
    {"grass", {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, 0.3f},
    {"$glass", {7, 7, 7, 7}, {8, 8, 8, 8}, {9, 9, 9, 9}, 0.9f},
};
// Values the bars cannot show exactly or at all.
const std::vector<test::SFloatShaderBytes> kFloatShaders = {
    {"wall",
     {0.3f, 0.5f, 1.7f, -0.2f},
     {0.5f, 0.5f, 0.5f, 1},
     {0.123f, 0, 0, 1},
     {0, 0, 0, 1},
     0.777f},
    {"roof$", {0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.25f, 0.5f, 0.75f, 1}, 20},
};

// Called with changed shaders, it gives the exact file a save should produce. The entries before
// and after the shaders show whether their neighbours survive.
Bytes BytePackage(const std::vector<test::SByteShaderBytes>& shaders = kByteShaders) {
  return test::Package({{"H", test::QuadBodyPayload()},
                        {"shaders", test::ByteShadersPayload(shaders)},
                        {"offset", test::OffsetPayload(1, 2, 3)}});
}

Bytes FloatPackage(const std::vector<test::SFloatShaderBytes>& shaders = kFloatShaders) {
  return test::Package({{"H", test::QuadBodyPayload()},
                        {"shaders", test::FloatShadersPayload(shaders)},
                        {"xrefs", test::XrefPayload(3, "tree_1")}});
}

// A package file in a fresh folder, and the editor.
class ShaderEditor : public testing::Test {
 protected:
  // Keeps a copy of the bytes, against which FileUnchanged compares the file later.
  void Write(const Bytes& bytes) {
    before_ = bytes;
    test::WriteBytes(path_, bytes);
  }
  // Opens the package in the editor and runs `actions` in the open window, as the user acts
  // there; the window is closed afterwards when the actions left it open. False when the window
  // never opened.
  bool Edit(const std::function<void()>& actions) {
    bool opened = false;
    QTimer timer;
    timer.setSingleShot(true);
    // EditFile returns only after the window has closed, so the actions are queued beforehand and
    // run from the window's own event loop. The references to locals stay valid because this call
    // is still waiting.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      opened = editor_.isVisible();
      actions();
      // Without this, a window left open by the actions would keep EditFile from returning.
      if (editor_.isVisible()) editor_.done(QDialog::Rejected);
    });
    timer.start(0);
    editor_.EditFile(path_);
    return opened;
  }
  bool FileUnchanged() const { return test::ReadBytes(path_) == before_; }

  template <class T>
  T* Find(const char* name) {
    T* widget = editor_.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* EditBox(const char* name) { return Find<QLineEdit>(name); }
  QSlider* Bar(const char* name) { return Find<QSlider>(name); }
  QString Text(const char* name) { return EditBox(name)->text(); }
  // isHidden asks about the group's own state, whereas isVisible would also depend on whether its
  // window is shown.
  bool Shown(const char* group) { return !Find<QGroupBox>(group)->isHidden(); }
  void Click(const char* button) { Find<QPushButton>(button)->click(); }
  void Select(int row) { Find<QListWidget>("lbShaders")->setCurrentRow(row); }
  QColor PanelColor(const char* panel) {
    return Find<QFrame>(panel)->palette().color(QPalette::Window);
  }
  // Sends the key straight to the widget, so it arrives even when the window does not have the
  // keyboard focus.
  static void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
  }
  // Types `text` over the edit's contents, key by key.
  void Keys(const char* name, const QString& text) {
    QLineEdit* edit = EditBox(name);
    // With everything selected, the first character replaces the old text. An empty `text` sends
    // no key and so leaves the old contents in place.
    edit->selectAll();
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit, &press);
    }
  }
  // Types `text` and presses Enter.
  void Type(const char* name, const QString& text) {
    Keys(name, text);
    Press(*EditBox(name), Qt::Key_Return);
  }

  // Reads the file again, so the tests see what was saved and not what the editor holds. The
  // result belongs to `saved_`, and the next call replaces it: references from an earlier call
  // must not be used after that.
  CPKGFileData_Shaders& SavedShaders() {
    saved_ = std::make_unique<CPKG>();
    EXPECT_TRUE(saved_->LoadFromFile(path_));
    static CPKGFileData_Shaders none;
    CPKGFileData_Shaders* shaders = FindShaders(*saved_);
    return shaders ? *shaders : none;
  }

  // The order of the members matters: `path_` is built from `dir_`, and the editor, declared after
  // the dialogs and the folder, is destroyed before them.
  test::ScriptedDialogs dialogs_;
  test::TempDir dir_;
  AnsiString path_ = dir_ / "model.pkg";
  Bytes before_;
  TFrmShaderEditor editor_;
  std::unique_ptr<CPKG> saved_;
};

TEST_F(ShaderEditor, ClickingEveryShaderAndSavingLeavesTheBytesUnchanged) {
  for (const Bytes& package : {BytePackage(), FloatPackage()}) {
    Write(package);
    dialogs_.messages.clear();
    EXPECT_TRUE(Edit([&] {
      // Selecting a shader sets its bars, and that must not write back. The 0.123 in the float
      // package sits at position 313, which would be saved as about 0.1227.
      for (int row = 0; row < 3; ++row) Select(row);
      Select(0);
      Click("btnSave");
    }));
    EXPECT_EQ(editor_.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"PKG file was updated"});
    EXPECT_TRUE(FileUnchanged());
    // No temporary file or backup stays beside the package.
    EXPECT_EQ(dir_.Names(), std::vector<AnsiString>{"model.pkg"});
    EXPECT_EQ(editor_.Package(), nullptr);
  }
}

TEST_F(ShaderEditor, SelectingAShaderShowsItsValues) {
  Write(BytePackage());
  Edit([&] {
    // Nothing is selected when the window opens: the value groups are hidden.
    EXPECT_EQ(Find<QListWidget>("lbShaders")->count(), 3);
    EXPECT_EQ(Find<QListWidget>("lbShaders")->item(2)->text(), "$glass");
    for (const char* group : {"gbAmb", "gbDif", "gbSpec", "gbEmi", "gbOther"})
      EXPECT_FALSE(Shown(group)) << group;
    EXPECT_TRUE(Find<QPushButton>("btnRename")->isHidden());

    Select(0);
    EXPECT_EQ(Text("edtAmbR"), "200.0000");
    EXPECT_EQ(Text("edtAmbA"), "255.0000");
    EXPECT_EQ(Text("edtSpecG"), "255.0000");
    EXPECT_EQ(Text("edtShine"), "255.0000");  // 20 lies beyond the bar
    EXPECT_EQ(Bar("tbAmbG")->value(), 1000);
    EXPECT_EQ(PanelColor("pnlAmb"), QColor(200, 100, 50));
    EXPECT_TRUE(Shown("gbAmb"));
    EXPECT_TRUE(Shown("gbOther"));
    EXPECT_FALSE(Shown("gbEmi"));  // byte shaders have no inverse specular
  });

  Write(FloatPackage());
  Edit([&] {
    Select(0);
    // Texts show tenths of the bar position: 0.3 x 2550 = 765 gives 76.5. Further on, 1.7 and -0.2
    // appear as the ends of the bar although the shader keeps them.
    EXPECT_EQ(Text("edtAmbR"), "76.5000");
    EXPECT_EQ(Text("edtAmbG"), "127.5000");
    EXPECT_EQ(Text("edtAmbB"), "255.0000");
    EXPECT_EQ(Text("edtAmbA"), "0.0000");
    EXPECT_EQ(Text("edtEmiA"), "255.0000");
    EXPECT_TRUE(Shown("gbEmi"));
    Select(1);
    // 0.75 x 2550 = 1912.5 is cut to 1912, so the text says 191.2. The panel below cuts once more,
    // to 191.
    EXPECT_EQ(Text("edtEmiB"), "191.2000");
    EXPECT_EQ(PanelColor("pnlEmi"), QColor(63, 127, 191));
  });
  EXPECT_TRUE(FileUnchanged());
}

TEST_F(ShaderEditor, AMovedBarWritesOnlyItsOwnValue) {
  Write(BytePackage());
  Edit([&] {
    Select(0);
    // The text shows the bar's 127.5, while the panel and the saved byte hold 127.
    Bar("tbAmbR")->setValue(1275);
    EXPECT_EQ(Text("edtAmbR"), "127.5000");
    EXPECT_EQ(PanelColor("pnlAmb"), QColor(127, 100, 50));
    Select(1);
    Bar("taShin")->setValue(2550);
    Click("btnSave");
  });
  auto shaders = kByteShaders;
  shaders[0].Ambient[0] = 127;
  shaders[1].Shininess = 1;
  // Comparing the whole file also shows that the first shader's shininess is still 20 and was not
  // limited to the bar's end.
  EXPECT_EQ(test::ReadBytes(path_), BytePackage(shaders));
}

TEST_F(ShaderEditor, TypedValuesMoveTheirBars) {
  Write(FloatPackage());
  Edit([&] {
    Select(0);
    // An accepted value is limited to the bar and then shown again in full form, so "-5" turns
    // into "0.0000". A refused text stays as typed, and its bar stays where the shader's 1.7 had
    // put it.
    Type("edtAmbR", "300");
    Type("edtAmbG", "-5");
    EXPECT_EQ(Bar("tbAmbR")->value(), 2550);
    EXPECT_EQ(Bar("tbAmbG")->value(), 0);
    EXPECT_EQ(Text("edtAmbG"), "0.0000");
    EXPECT_TRUE(dialogs_.messages.empty());
    // A value beyond every float is no number, though the bar would only go to its end.
    for (const char* bad : {"abc", "1e40", "inf"}) {
      dialogs_.messages.clear();
      Type("edtAmbB", bad);
      EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"Invalid float format"}) << bad;
      EXPECT_EQ(Bar("tbAmbB")->value(), 2550) << bad;
      EXPECT_EQ(Text("edtAmbB"), bad);
    }
    Type("edtAmbB", "12.7");
    EXPECT_EQ(Bar("tbAmbB")->value(), 127);  // as typed, not as the float nearest to 12.7
    Type("edtAmbB", "12.5");
    Type("edtShine", "25.5");
    EXPECT_TRUE(editor_.isVisible());  // Enter in an edit neither saves nor closes
    Click("btnSave");
  });
  const auto* shader = dynamic_cast<CFloatPKGShader*>(SavedShaders().Shaders[0]);
  ASSERT_NE(shader, nullptr);
  // Blue was typed as 12.5, position 125, and is stored as 125 / 2550. Alpha was not touched and
  // keeps its -0.2, which the bar cannot show.
  EXPECT_EQ(shader->Ambient, (TFloatColor{1.0f, 0.0f, 125 / 2550.0f, -0.2f}));
  EXPECT_EQ(shader->Diffuse, (TFloatColor{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(shader->Shininess, 0.1f);
}

// It moves the keyboard focus, which needs its window to stay the active one: a suite named
// ...WithFocus runs alone.
class ShaderEditorWithFocus : public ShaderEditor {};

// A refused text keeps the focus however often the user tries to leave it, changed or not.
TEST_F(ShaderEditorWithFocus, LeavingARefusedValueAsksEveryTimeAndKeepsTheFocus) {
  Write(BytePackage());
  Edit([&] {
    // A failed ASSERT leaves only the lambda, so Edit still closes the window and the test goes on
    // after it.
    ASSERT_TRUE(test::Activate(editor_));
    Select(0);
    QLineEdit* red = EditBox("edtAmbR");
    red->setFocus();
    Keys("edtAmbR", "abc");
    for (int attempt = 1; attempt <= 2; ++attempt) {
      Press(*red, Qt::Key_Tab);
      // The list grows by one message with each attempt, so the second Tab asks again although
      // nothing was typed in between.
      EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>(attempt, "Invalid float format"));
      EXPECT_TRUE(red->hasFocus()) << attempt;
      // The refused text is selected, so the next key typed replaces it.
      EXPECT_EQ(red->selectedText(), "abc") << attempt;
    }
    Keys("edtAmbR", "12.5");
    Press(*red, Qt::Key_Tab);
    EXPECT_FALSE(red->hasFocus());
    EXPECT_EQ(Bar("tbAmbR")->value(), 125);
    EXPECT_EQ(dialogs_.messages.size(), 2u);
    Click("btnSave");
  });
  auto shaders = kByteShaders;
  shaders[0].Ambient[0] = 12;
  EXPECT_EQ(test::ReadBytes(path_), BytePackage(shaders));
}

// The user tabs through every edit of every shader, then types each shown text over itself:
// values that the bars round (0.123, a shininess of 20 beyond the bar) stay as they were.
TEST_F(ShaderEditorWithFocus, PassingThroughTheValuesChangesNone) {
  const char* const edits[] = {"edtAmbR", "edtAmbG", "edtAmbB",  "edtAmbA",  "edtDifR",  "edtDifG",
                               "edtDifB", "edtDifA", "edtSpecR", "edtSpecG", "edtSpecB", "edtSpecA",
                               "edtEmiR", "edtEmiG", "edtEmiB",  "edtEmiA",  "edtShine"};
  for (const Bytes& package : {BytePackage(), FloatPackage()}) {
    Write(package);
    Edit([&] {
      ASSERT_TRUE(test::Activate(editor_));
      for (int row = 0; row < Find<QListWidget>("lbShaders")->count(); ++row) {
        Select(row);
        // The first pass only tabs through, the second types the shown text over itself. For 0.123
        // that text is "31.3000", which is position 313 again; as the bar does not move, the exact
        // float must stay.
        for (const bool retype : {false, true})
          for (const char* name : edits) {
            QLineEdit* edit = EditBox(name);
            // Byte shaders hide the inverse specular group, and a hidden edit cannot take the
            // focus.
            if (!edit->isVisible()) continue;
            edit->setFocus();
            ASSERT_TRUE(edit->hasFocus()) << name;
            if (retype) Keys(name, edit->text());
            Press(*edit, Qt::Key_Tab);
            ASSERT_FALSE(edit->hasFocus()) << name;
          }
      }
      Click("btnSave");
    });
    // The one message comes from saving: no shown text was refused when it was typed back.
    EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"PKG file was updated"});
    dialogs_.messages.clear();
    EXPECT_TRUE(FileUnchanged());
  }
}

TEST_F(ShaderEditor, RenamingATexture) {
  Write(BytePackage());
  // 254 characters are the longest name accepted. One more is refused with a message, and the list
  // keeps the old name.
  const AnsiString longest(254, 'n');
  Edit([&] {
    Select(1);
    dialogs_.inputs = {longest + "x"};
    Click("btnRename");
    EXPECT_EQ(dialogs_.messages.back(), "New texture name is too long");
    EXPECT_EQ(Find<QListWidget>("lbShaders")->item(1)->text(), "grass");
    dialogs_.inputs = {longest};
    Click("btnRename");
    EXPECT_EQ(Find<QListWidget>("lbShaders")->item(1)->text().toStdString(), longest);
    Click("btnSave");
  });
  EXPECT_EQ(SavedShaders().Shaders[1]->Texture.ToString(), longest);
  EXPECT_EQ(SavedShaders().Shaders[0]->Texture.ToString(), "road$1");
}

// The command prompts twice, first for a part of the texture name and then for the value, and
// takes the scripted inputs in that order. "$" matches "road$1" and "$glass", hence 2 of 3.
TEST_F(ShaderEditor, SettingTheShininessOfManyShaders) {
  Write(BytePackage());
  Edit([&] {
    dialogs_.inputs = {"$", "256"};
    Click("Button1");
    EXPECT_EQ(dialogs_.messages.back(), "Invalid value");
    dialogs_.inputs = {"$"};  // the value is cancelled
    Click("Button1");
    dialogs_.messages.clear();
    dialogs_.inputs = {"$", "63"};
    // A shader is selected so that the test can see its shown value follow the change, from
    // 255.0000 for the old 20 to 63.0000.
    Select(0);
    Click("Button1");
    EXPECT_EQ(dialogs_.messages.back(), "2 of 3 shaders were changed.");
    EXPECT_EQ(Text("edtShine"), "63.0000");
    Click("btnSave");
  });
  auto shaders = kByteShaders;
  shaders[0].Shininess = shaders[2].Shininess = 63 / 255.0f;
  EXPECT_EQ(test::ReadBytes(path_), BytePackage(shaders));
}

// Covers what a round trip through floats could lose: the colour bytes and a shininess beyond the
// bar. The inverse specular starts at zero and disappears again on the way back.
TEST_F(ShaderEditor, ChangingTheKindTwiceGivesTheSameBytes) {
  Write(BytePackage());
  Edit([&] {
    Select(0);
    Click("btnChangeType");
    EXPECT_TRUE(Shown("gbEmi"));
    EXPECT_EQ(Text("edtEmiR"), "0.0000");
    EXPECT_EQ(Text("edtAmbR"), "200.0000");
    Click("btnChangeType");
    EXPECT_FALSE(Shown("gbEmi"));
    Click("btnSave");
  });
  EXPECT_EQ(dialogs_.messages,
            (std::vector<AnsiString>{"Conversion completed.", "Conversion completed.",
                                     "PKG file was updated"}));
  EXPECT_TRUE(FileUnchanged());
}

TEST_F(ShaderEditor, WithoutShadersTheCommandsDoNothing) {
  Write(test::Package({{"H", test::QuadBodyPayload()}, {"offset", test::OffsetPayload(1, 2, 3)}}));
  Edit([&] {
    EXPECT_EQ(editor_.ShadersData(), nullptr);
    EXPECT_FALSE(Find<QPushButton>("Button1")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("btnChangeType")->isEnabled());
    // Called directly because click() does nothing on a disabled button, and the handlers must
    // cope with a package that has no shaders on their own.
    editor_.btnSetZeroClick();
    editor_.btnChangeTypeClick();
    editor_.btnRenameClick();
    EXPECT_TRUE(dialogs_.messages.empty());
    Click("btnSave");
  });
  EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"PKG file was updated"});
  EXPECT_TRUE(FileUnchanged());
}

TEST_F(ShaderEditor, ClosingWithoutSavingAsksEveryTime) {
  Write(BytePackage());
  Edit([&] {
    Select(0);
    Bar("tbAmbR")->setValue(0);
    // The answers are used up in order: No and Cancel both keep the window, Yes closes it. The
    // button and the close box lead to the same question.
    dialogs_.answers = {TModalResult::No, TModalResult::Cancel, TModalResult::Yes};
    Click("btnClose");
    EXPECT_TRUE(editor_.isVisible());
    editor_.close();  // the close box
    EXPECT_TRUE(editor_.isVisible());
    Click("btnClose");
    EXPECT_FALSE(editor_.isVisible());
  });
  EXPECT_EQ(
      dialogs_.messages,
      std::vector<AnsiString>(3, "Do you really want to close editor without saving changes?"));
  EXPECT_TRUE(FileUnchanged());

  dialogs_.messages.clear();
  Edit([&] {
    dialogs_.answers = {TModalResult::Yes};
    editor_.close();
  });
  EXPECT_EQ(dialogs_.messages.size(), 1u);  // asked although nothing changed
}

// The editor is stricter than the dump, which shows what could be read: saving a package read in
// part would lose the rest. The cases are a cut last entry, a file shorter than its four-letter
// tag, another tag, and extra bytes at the end.
TEST_F(ShaderEditor, APackageNotReadWholeIsNotOpened) {
  const Bytes whole = BytePackage();
  const Bytes cases[] = {
      Bytes(whole.begin(), whole.end() - 5),  // the last entry is cut
      Bytes(whole.begin(), whole.begin() + 3),
      test::ByteBuilder().Text("PKG4").Append(Bytes(whole.begin() + 4, whole.end())),
      test::ByteBuilder().Append(whole).U32(0),  // bytes after the last entry
  };
  for (const Bytes& bytes : cases) {
    Write(bytes);
    dialogs_.messages.clear();
    EXPECT_FALSE(Edit([] {}));
    EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"File cannot be read"});
    EXPECT_TRUE(FileUnchanged());
  }
  dialogs_.messages.clear();
  path_ = dir_ / "missing.pkg";
  EXPECT_FALSE(Edit([] {}));
  EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"File cannot be read"});
}

// The sizes 0, 7 and 999 do not match their payloads. Reading must find the end of each entry
// without them, and saving writes the real sizes, which gives the same bytes as BytePackage.
TEST_F(ShaderEditor, SizeFieldsOfOtherToolsAreWrittenTrue) {
  test::ByteBuilder b;
  b.Text("PKG3");
  test::PKGEntry(b, "H", test::QuadBodyPayload(), 0);
  test::PKGEntry(b, "shaders", test::ByteShadersPayload(kByteShaders), 7);
  test::PKGEntry(b, "offset", test::OffsetPayload(1, 2, 3), 999);
  Write(b);
  EXPECT_TRUE(Edit([&] {
    Select(0);
    Click("btnSave");
  }));
  EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"PKG file was updated"});
  EXPECT_EQ(test::ReadBytes(path_), BytePackage());
}

TEST_F(ShaderEditor, EveryEditShowsItsLongestValueWhole) {
  // Float shaders are needed to show every edit: four colours with four components each and the
  // shininess make 17.
  Write(FloatPackage());
  for (const double scale : test::kFontScales) {
    SCOPED_TRACE(scale);
    // Set before the window opens, so that it is laid out with the scaled font; processEvents then
    // lets the layout finish before the widths are measured.
    const test::ScopedFontScale font(scale);
    EXPECT_TRUE(Edit([&] {
      Select(0);
      QApplication::processEvents();
      const QList<QLineEdit*> edits = editor_.findChildren<QLineEdit*>();
      ASSERT_EQ(edits.size(), 17);
      for (QLineEdit* edit : edits) {
        ASSERT_TRUE(edit->isVisible()) << edit->objectName().toStdString();
        edit->setText("255.0000");
        EXPECT_TRUE(test::ShowsItsTextWhole(*edit));
      }
    }));
  }
}

TEST_F(ShaderEditor, AFailedSaveSaysSoAndKeepsTheWindowOpen) {
  Write(BytePackage());
  Edit([&] {
    Select(0);
    Bar("tbAmbR")->setValue(1275);
    {
      // Writing fails only inside this block, so the second click on the save button meets a
      // working disk.
      const TScopedWriteFailure failure(20);
      Click("btnSave");
    }
    EXPECT_EQ(dialogs_.messages, std::vector<AnsiString>{"PKG file was not updated"});
    EXPECT_TRUE(editor_.isVisible());
    // A failed save must leave the old package whole and no half-written file in the folder.
    EXPECT_TRUE(FileUnchanged());
    EXPECT_EQ(dir_.Names(), std::vector<AnsiString>{"model.pkg"});
    Click("btnSave");  // the edit is still there and saves now
  });
  EXPECT_EQ(dialogs_.messages.back(), "PKG file was updated");
  auto shaders = kByteShaders;
  shaders[0].Ambient[0] = 127;
  EXPECT_EQ(test::ReadBytes(path_), BytePackage(shaders));
}

}  // namespace
}  // namespace quenby
