// The police maps "roam.aimap" and "roam.aimap_p" from the police-car objects of a scene
// (names longer than three characters that begin "COP").
#pragma once

#include "model/model3d.h"
#include "platform/ansistring.h"

namespace quenby {

// The car model a police object stands for until the user names another.
constexpr const char* kDefaultPoliceCar = "vpcop";

// Writes `aimapPath`, and identically `aimapPath` + "_p", holding only the police section: one
// car per police object, in scene order, at the object's centre with a random whole-degree
// heading (the generator is seeded with the time). The car model is asked once per distinct
// object name (input box "Police car name"); cancelling, or an empty answer, keeps "vpcop".
// Raises EFCreateError when a file cannot be written, the old one then staying.
void CreateRoamAIMap(const C3DModel& scene, const AnsiString& aimapPath);

}  // namespace quenby
