// A long seeded run of editing commands on the objects and police cars, as a user might give
// them in any order; after every command the records, meshes, rows and flags must still
// correspond by index and every object's entry must hold its mesh's placement.
#include <random>

#include "editingfixture.h"
#include "platform/random.h"

namespace quenby {
namespace {

using test::EditingTown;

// Each step draws a page, gives one random command there and then checks the whole state, so a
// mismatch shows at the command that caused it. RunOne picks the command and works on whatever
// selection earlier steps left, which may be empty. All choices come from the fixture's generator
// with its fixed seed, so adding or removing a single Draw changes every command after it. After
// the last step the objects are saved and compared with those in memory.
constexpr int kCommands = 1000;
// A brake and not a hard limit: a list of exactly 40 may still be duplicated and so grow past it.
constexpr int kMaxRecords = 40;
// Below this count about half the steps add models, so that deletions don't leave the run with
// nothing to edit.
constexpr int kFewRecords = 6;

class RandomEditing : public EditingTown {
 protected:
  // Yields 0 to range - 1. The range must be at least 1, so callers that draw a row check for an
  // empty list first.
  int Draw(int range) { return std::uniform_int_distribution<int>(0, range - 1)(random); }

  void SelectSome(const char* list) {
    TListView* view = List(list);
    if (view->Count() == 0) return;
    // The first click starts a new selection and up to two Control-clicks toggle rows in it.
    // Drawing the same row twice deselects it, so the selection can end up empty.
    const int clicks = 1 + Draw(3);
    for (int i = 0; i < clicks; ++i)
      ClickItem(view, view->topLevelItem(Draw(view->Count())),
                i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  }

  void RunOne(int page) {
    static const char* const kNudges[] = {"btnMoveXP", "btnMoveXM", "btnMoveYP",  "btnMoveYM",
                                          "btnMoveZP", "btnMoveZM", "btnRotateM", "btnRotateP",
                                          "btnScaleM", "btnScaleP"};
    const char* list = page == 0 ? "lvInsts" : "lvPolices";
    const bool crowded = List(list)->Count() > kMaxRecords;
    // A layer that runs low is filled again from the model picker.
    if (List(list)->Count() < kFewRecords && Draw(2) == 0) {
      // The broken package stands between two good ones, so a load also fails in the middle of a
      // batch.
      WillChoose(Draw(2) ? std::vector<AnsiString>{"lamp.pkg", "box.pkg"}
                         : std::vector<AnsiString>{"box.pkg", "broken.pkg", "lamp.pkg"});
      Choose(page == 0 ? "miAddNew" : "miPoliceAdd");
      return;
    }
    // Selecting and deleting have two numbers each and so come up twice as often as the others.
    // Only 11 reaches the default, where select-all runs on the objects page once in 48 draws.
    switch (Draw(12)) {
      case 0:
      case 1:
        SelectSome(list);
        break;
      case 2:
        // The bound must match the number of entries in kNudges.
        Click(kNudges[Draw(10)]);
        break;
      case 3:
        Type("edtDX", IntToStr(Draw(21) - 10));
        Type("edtDY", "0.5");
        Type("edtDZ", IntToStr(Draw(21) - 10));
        Click(Draw(2) ? "btnMove" : "btnMoveTo");
        break;
      case 4:
        Type("edtAngle", IntToStr(Draw(360)));
        Click(Draw(2) ? "btnRotate" : "btnRotateTo");
        Type("edtScale", Draw(2) ? "1.5" : "0.75");
        Click(Draw(2) ? "btnScale" : "btnScaleTo");
        break;
      case 5:
        if (!crowded) Choose(page == 0 ? "miDuplicate" : "miPoliceDuplicate");
        break;
      case 6:
      case 7:
        // Assigned, not appended, so that answers don't pile up if a deletion asks nothing.
        dialogs.answers = {TModalResult::Yes};
        Choose(page == 0 ? "miDelete" : "miPoliceDelete");
        break;
      case 8:
        // Adds in 1 of 4 draws; otherwise a second draw replaces in 3/4 x 1/4 = 3 of 16. A crowded
        // list can only get the replacement.
        if (Draw(4) == 0 && !crowded) {
          WillChoose(Draw(2) ? std::vector<AnsiString>{"lamp.pkg"}
                             : std::vector<AnsiString>{"box.pkg", "broken.pkg", "lamp.pkg"});
          Choose(page == 0 ? (Draw(2) ? "miAddNew" : "miAddNewPosition")
                           : (Draw(2) ? "miPoliceAdd" : "miPoliceAddUsePosition"));
        } else if (Draw(4) == 0) {
          WillChoose({Draw(2) ? "box.pkg" : "lamp.pkg"});
          Choose(page == 0 ? "miReplace" : "miPoliceReplace");
        }
        break;
      case 9:
        if (List(list)->Count() > 0) ToggleCheck(list, Draw(List(list)->Count()));
        break;
      case 10:
        if (page == 0) Choose(Draw(2) ? "miRandomRotate" : "miAutoBlocks");
        break;
      default:
        if (page == 0 && Draw(4) == 0) Choose("miSelectAll");
        break;
    }
  }

  // Every Simple entry holds its mesh's position; a Coordinate entry its origin.
  void ExpectEntriesHoldTheirPlacements() {
    for (int i = 0; i < Frm3D->Inst.Count(); ++i) {
      const CVertex& at = Frm3D->InstScene.Meshes[i]->Transformation.Position;
      const CInstComponent& entry = *Frm3D->Inst.Get(i);
      const CVertex3D stored = entry.IsSimple()
                                   ? CVertex3D(static_cast<const CInstSimpleComponent&>(entry).X,
                                               static_cast<const CInstSimpleComponent&>(entry).Y,
                                               static_cast<const CInstSimpleComponent&>(entry).Z)
                                   : static_cast<const CInstCoordinateComponent&>(entry).Origin;
      // Compared exactly, without a tolerance: the entry must hold the very same value as the
      // mesh. Only x and z are compared.
      ASSERT_EQ(stored.x, at.x) << i;
      ASSERT_EQ(stored.z, at.z) << i;
    }
    for (int i = 0; i < Frm3D->Aimap.Police.Count(); ++i) {
      const CTransformation& placement = Frm3D->PoliceScene.Meshes[i]->Transformation;
      ASSERT_EQ(Frm3D->Aimap.Police[i]->X, placement.Position.x) << i;
      // The car stores its angle with the opposite sign: an Angle of 90 belongs to a mesh rotation
      // of -90.
      ASSERT_EQ(Frm3D->Aimap.Police[i]->Angle, -placement.RotationAngle) << i;
    }
  }

  std::mt19937 random{20060426};
};

TEST_F(RandomEditing, AThousandCommandsKeepEveryLayerInStep) {
  // Must exist before the first step, which may already pick it; it ends two bytes after its
  // opening letters.
  test::WriteBytes(town / "geometry/broken.pkg", {'P', 'K', 'G', '3', 1, 2});
  // This generator is separate from the fixture's; both need a fixed start for the run to repeat.
  RandomSeed(7);
  for (int step = 0; step < kCommands; ++step) {
    SCOPED_TRACE(step);
    const int page = Draw(4) == 0 ? 3 : 0;
    ShowPage(page);
    RunOne(page);
    TakeMessages();
    // An ASSERT inside a helper only leaves the helper; this wrapper ends the test at the first
    // bad step.
    ASSERT_NO_FATAL_FAILURE(ExpectLayersInStep());
    ASSERT_NO_FATAL_FAILURE(ExpectEntriesHoldTheirPlacements());
    // Every command must have cleared the flag again, also one that met the broken package.
    ASSERT_FALSE(Frm3D->Busy);
  }
  // What is held is what is saved.
  const std::unique_ptr<CInst> saved = SavedInst();
  ASSERT_EQ(saved->Count(), Frm3D->Inst.Count());
  for (int i = 0; i < saved->Count(); ++i)
    EXPECT_TRUE(saved->Get(i)->Equals(*Frm3D->Inst.Get(i))) << i;
}

}  // namespace
}  // namespace quenby
