// The decals and police pages: selecting decals by texture, moving and turning police cars,
// their four values, and adding, replacing, duplicating and deleting cars; then saving the
// police map and reading it back.
#include "editingfixture.h"

namespace quenby {
namespace {

using test::EditingTown;

class EditingPolice : public EditingTown {
 protected:
  void SetUp() override {
    EditingTown::SetUp();
    ShowPage(3);
  }
  // A click on rows of the police list; its panels follow the click.
  std::unique_ptr<CAIMAP> SavedAimap() {
    Choose("miSaveAimap");
    EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"AIMAP file was saved"});
    auto saved = std::make_unique<CAIMAP>();
    saved->LoadFromFile(town.AimapFile());
    return saved;
  }
  const CPoliceItem& Car(int i) const { return *Frm3D->Aimap.Police[i]; }
};

TEST_F(EditingPolice, CarsMoveAndTurnAndTheirValuesAreTyped) {
  SelectRows("lvPolices", {0});
  for (const char* panel : {"gbPositions", "gbRotationAndScale", "gpInformations", "gbPoliceOther"})
    EXPECT_TRUE(Control<QWidget>(panel)->isVisible()) << panel;
  EXPECT_FALSE(Control<QWidget>("pnlScale")->isVisible());
  EXPECT_FALSE(Control<QWidget>("pnlInstSettings")->isVisible());
  EXPECT_TRUE(Control<QPushButton>("btnMoveTo")->isEnabled());
  EXPECT_EQ(Label("lblAngle"), "90.0000");
  EXPECT_EQ(FromQt(Control<QLineEdit>("edtStartMode")->text()), "15");
  EXPECT_EQ(FromQt(Control<QLineEdit>("edtPatrolRoute")->text()), "50.0000");
  EXPECT_EQ(Label("lblPoliceInfo"), "Count: 2 Sel: 0");

  // Turning by +10 with the nudge button lowers the stored Angle by 10.
  Type("edtAngle", "0");
  Frm3D->HeldKeys = [] { return Qt::ShiftModifier; };
  for (int i = 0; i < 10; ++i) Click("btnRotateM");
  Frm3D->HeldKeys = [] { return Qt::KeyboardModifiers(); };
  EXPECT_NEAR(Car(0).Angle, 80, 1e-3);
  Type("edtDX", "1");
  Type("edtDY", "2");
  Type("edtDZ", "3");
  Click("btnMoveTo");

  // A whole number is needed for the start distance; the same text is a start lane.
  Enter("edtStartDist", "2.5");
  EXPECT_EQ(TakeMessages(), std::vector<AnsiString>{"Wrong number format."});
  Enter("edtStartLane", "2.5");
  Enter("edtStartDist", "7");
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(Car(0).StartDist, 7);
  EXPECT_EQ(Car(0).StartLane, 2.5f);

  // Two cars: both get the patrol route and both spheres its radius; they turn about the first.
  SelectRows("lvPolices", {0, 1});
  Enter("edtPatrolRoute", "120");
  for (int i : {0, 1}) {
    EXPECT_EQ(Car(i).PatrolRoute, 120) << i;
    EXPECT_EQ(Frm3D->PoliceScene.Meshes[i]->SphereRadius, 120) << i;
  }
  Type("edtAngle", "90");
  Click("btnRotate");
  EXPECT_NEAR(Car(1).X, 1 + 32, 1e-3);  // (100, 35) about (1, 3): dx 99, dz 32
  EXPECT_NEAR(Car(1).Z, 3 - 99, 1e-3);
  EXPECT_NEAR(Car(1).Angle, 0, 1e-3);

  const std::unique_ptr<CAIMAP> saved = SavedAimap();
  ASSERT_EQ(saved->Police.Count(), 2);
  EXPECT_EQ(saved->Police[0]->ToText(), Car(0).ToText());
  EXPECT_EQ(saved->Police[1]->ToText(), Car(1).ToText());
  EXPECT_NEAR(saved->Police[0]->X, 1, 1e-4);
  EXPECT_NEAR(saved->Police[0]->Angle, -10, 1e-3);
  EXPECT_EQ(saved->Police[0]->StartDist, 7);
}

// It moves the keyboard focus, which needs its window to stay the active one: a suite named
// ...WithFocus runs alone.
class EditingPoliceWithFocus : public EditingPolice {
 protected:
  // Types into the edit and leaves it with Tab.
  void TypeAndLeave(const char* edit, const AnsiString& text) {
    Type(edit, text);
    Leave(edit);
  }
};

// The user leaves an edit whose value the first car already has: the second car gets it too.
TEST_F(EditingPoliceWithFocus, LeavingAnUnchangedValueStoresItIntoEverySelectedCar) {
  SelectRows("lvPolices", {0});
  TypeAndLeave("edtPatrolRoute", "120");
  TypeAndLeave("edtStartMode", "3");
  ASSERT_EQ(Car(0).PatrolRoute, 120);
  // Control-click on the second one: the edits keep what they show.
  ClickItem(List("lvPolices"), List("lvPolices")->topLevelItem(1), Qt::ControlModifier);
  ASSERT_EQ(Car(1).PatrolRoute, 50);
  Leave("edtPatrolRoute");
  Leave("edtStartMode");
  EXPECT_TRUE(TakeMessages().empty());
  for (int i : {0, 1}) {
    EXPECT_EQ(Car(i).PatrolRoute, 120) << i;
    EXPECT_EQ(Frm3D->PoliceScene.Meshes[i]->SphereRadius, 120) << i;
    EXPECT_EQ(Car(i).StartMode, 3) << i;
  }
}

// Cars whose values have more digits than the edits show (four decimals, seven significant
// digits): a value that shows as 0, one that shows rounded up to the next whole number, and
// whole numbers, which show whole.
struct SFineCar {
  std::int32_t StartDist;
  std::int32_t StartMode;
  float StartLane;
  float PatrolRoute;
};
const SFineCar kFineCars[] = {
    {0, 15, 0.123456f, 12.345678f},
    {-7, 3, 0.00004f, 999.99995f},
    {2147483647, -2147483647, -2.718281f, 0.000001f},
};
constexpr const char* kPoliceEdits[] = {"edtStartDist", "edtStartMode", "edtStartLane",
                                        "edtPatrolRoute"};

// The user only tabs through the edits: every car keeps its values to the last digit, also the
// cars that a value is copied to; a typed value is stored.
TEST_F(EditingPoliceWithFocus, PassingThroughTheValuesChangesNone) {
  CAIMAP fine;
  fine.Lines.Add("[Ambient]");
  fine.Lines.Add("0");
  for (const SFineCar& values : kFineCars) {
    auto car = std::make_unique<CPoliceItem>();
    car->Name = "box";
    car->StartDist = values.StartDist;
    car->StartMode = values.StartMode;
    car->StartLane = values.StartLane;
    car->PatrolRoute = values.PatrolRoute;
    fine.Police.Add(std::move(car));
  }
  fine.SaveToFile(town.AimapFile());
  const test::Bytes before = test::ReadBytes(town.AimapFile());
  OpenCity(town.PSDLFile());
  ShowPage(3);
  TakeMessages();  // the town's object without a package
  const int cars = static_cast<int>(std::size(kFineCars));
  ASSERT_EQ(Frm3D->Aimap.Police.Count(), cars);

  for (int i = 0; i < cars; ++i) {
    SelectRows("lvPolices", {i});
    for (const char* edit : kPoliceEdits) Leave(edit);
  }
  EXPECT_TRUE(TakeMessages().empty());
  SavedAimap();
  EXPECT_EQ(test::ReadBytes(town.AimapFile()), before);

  // Shown for the first car, left with all three selected: each gets the first car's values.
  SelectRows("lvPolices", {0, 1, 2});
  for (const char* edit : kPoliceEdits) Leave(edit);
  for (int i = 0; i < cars; ++i) {
    EXPECT_EQ(Car(i).StartDist, kFineCars[0].StartDist) << i;
    EXPECT_EQ(Car(i).StartMode, kFineCars[0].StartMode) << i;
    EXPECT_EQ(Car(i).StartLane, kFineCars[0].StartLane) << i;
    EXPECT_EQ(Car(i).PatrolRoute, kFineCars[0].PatrolRoute) << i;
    EXPECT_EQ(Frm3D->PoliceScene.Meshes[i]->SphereRadius, kFineCars[0].PatrolRoute) << i;
  }

  // A typed text is read, also one that only adds a digit to the shown text.
  SelectRows("lvPolices", {1});
  TypeAndLeave("edtStartLane", "0.5");
  TypeAndLeave("edtPatrolRoute", "12.34568");
  EXPECT_EQ(Car(1).StartLane, 0.5f);
  EXPECT_EQ(Car(1).PatrolRoute, 12.34568f);
  EXPECT_EQ(Car(0).StartLane, kFineCars[0].StartLane);
}

TEST_F(EditingPolice, CarsAreAddedReplacedDuplicatedAndDeleted) {
  SelectRows("lvPolices", {1});
  WillChoose({"lamp.pkg", "box.pkg"});
  Choose("miPoliceAddUsePosition");
  ExpectLayersInStep();
  ASSERT_EQ(Frm3D->Aimap.Police.Count(), 4);
  EXPECT_EQ(Car(2).Name, "box");  // in the picker's order
  EXPECT_EQ(Car(2).X, 100);
  EXPECT_EQ(Car(3).Name, "lamp");
  EXPECT_EQ(Car(3).X, 100);
  EXPECT_TRUE(Frm3D->PoliceScene.Meshes[3]->ShowSphere);

  SelectRows("lvPolices", {0});
  WillChoose({"lamp.pkg"});
  Choose("miPoliceReplace");
  ExpectLayersInStep();
  EXPECT_EQ(Car(0).Name, "lamp");
  EXPECT_EQ(Car(0).X, 20);
  EXPECT_TRUE(Frm3D->PoliceScene.Meshes[0]->ShowSphere);  // the marker stays
  EXPECT_EQ(Frm3D->PoliceScene.Meshes[0]->SphereRadius, 50);

  SelectRows("lvPolices", {0, 2});
  Choose("miPoliceDuplicate");
  ExpectLayersInStep();
  EXPECT_EQ(List("lvPolices")->SelectedRows(), (std::vector<int>{4, 5}));
  EXPECT_EQ(Car(5).Name, "box");

  SelectRows("lvPolices", {1, 2});
  dialogs.answers = {TModalResult::Yes};
  Choose("miPoliceDelete");
  TakeMessages();
  ExpectLayersInStep();
  const std::unique_ptr<CAIMAP> saved = SavedAimap();
  std::vector<AnsiString> names;
  for (const CPoliceItem* car : saved->Police) names.push_back(car->Name);
  EXPECT_EQ(names, (std::vector<AnsiString>{"lamp", "lamp", "lamp", "box"}));
  EXPECT_EQ(saved->Lines.Count(), 2);  // the other sections stay
}

TEST_F(EditingPolice, DecalsAreSelectedByTexture) {
  ShowPage(2);
  dialogs.inputs = {"trip", "STRIPE"};
  Click("btnSelectDecals");
  EXPECT_EQ(List("lvDecals")->SelectedRows(), std::vector<int>{0});
  EXPECT_TRUE(Frm3D->DecalsSelected[0]);
  EXPECT_EQ(Label("lblDecalsInfo"), "Count: 1 Sel: 0");
  Click("btnSelectDecals");
  EXPECT_EQ(TakeMessages().back(), "Texture not found");
  EXPECT_EQ(List("lvDecals")->SelectedRows(), std::vector<int>{0});
  for (const char* panel : {"gbPositions", "pnlInstSettings", "gbPoliceOther"})
    EXPECT_FALSE(Control<QWidget>(panel)->isVisible()) << panel;
}

}  // namespace
}  // namespace quenby
