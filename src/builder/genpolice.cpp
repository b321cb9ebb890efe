#include "builder/genpolice.h"

#include <unordered_map>

#include "formats/aimapfile.h"
#include "platform/dialogs.h"
#include "platform/random.h"

namespace quenby {

namespace {

constexpr std::string_view kPolicePrefix = "COP";
constexpr int kFullCircle = 360;
constexpr const char* kSecondMapSuffix = "_p";

bool IsPolice(const AnsiString& name) {
  return name.size() > kPolicePrefix.size() && StartsWith(name, kPolicePrefix);
}

AnsiString AskCarModel(const AnsiString& object) {
  AnsiString car = kDefaultPoliceCar;
  if (!InputQuery("Police car name", "Type object name for " + object + ":", car))
    return kDefaultPoliceCar;
  // A car line starts with the model's name; without one it would not read back.
  car = Trim(car);
  return car.empty() ? AnsiString(kDefaultPoliceCar) : car;
}

}  // namespace

void CreateRoamAIMap(const C3DModel& scene, const AnsiString& aimapPath) {
  Randomize();
  // The answers of this call: one question per distinct object name.
  std::unordered_map<AnsiString, AnsiString> answers;
  CAIMAP map;
  for (const CMesh* object : scene.Meshes) {
    if (!IsPolice(object->Name())) continue;
    auto answer = answers.find(object->Name());
    if (answer == answers.end())
      answer = answers.emplace(object->Name(), AskCarModel(object->Name())).first;
    CPoliceItem* car = map.Police.Emplace();
    car->Name = answer->second;
    car->X = object->Center.x;
    car->Y = object->Center.y;
    car->Z = object->Center.z;
    car->Angle = static_cast<float>(RandomDraw() % kFullCircle);
  }
  map.SaveToFile(aimapPath);
  map.SaveToFile(aimapPath + kSecondMapSuffix);
}

}  // namespace quenby
