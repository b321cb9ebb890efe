/*
 * Binds each ASE tag to a class member through a pair of plain functions, one that reads the value
 * text into the member and one that gives the member's text. Field builds such an entry from a
 * member pointer, and the ReadValue and ValueText overloads pick the conversion from the member's
 * type. The tables are constant and hold no scene data: the object to read or write is passed in
 * at each call.
 */
#include "model/asefields.h"

namespace quenby::ASEUnit {

namespace {

// The int and float overloads win over the template for exactly those types; a class type goes to
// its own Read. A double field would pick the template and not compile.
void ReadValue(int& field, std::string_view value) { field = ReadInt(value); }
void ReadValue(float& field, std::string_view value) { field = ReadFloat(value); }
template <class T>
void ReadValue(T& field, std::string_view value) {
  field.Read(value);
}

// Mirrors ReadValue, so a type added to one set needs its counterpart in the other. A Shine of
// 0.25 is written as 0.2500.
AnsiString ValueText(int value) { return IntToASEText(value); }
AnsiString ValueText(float value) { return FloatToASEText(value); }
template <class T>
AnsiString ValueText(const T& value) {
  return value.ToText();
}

// Takes the owning class out of a member pointer's type: for &CScene::FirstFrame, an int
// CScene::*, Owner is CScene.
template <class Member>
struct MemberOf;
template <class Owner_, class Value>
struct MemberOf<Value Owner_::*> {
  using Owner = Owner_;
};

// The table entry of the field `Member`, tagged `tag`.
template <auto Member>
constexpr SField<typename MemberOf<decltype(Member)>::Owner> Field(std::string_view tag) {
  using Owner = typename MemberOf<decltype(Member)>::Owner;
  // Member is a template argument, so the lambdas capture nothing and convert to the plain
  // function pointers that SField holds.
  return {tag, [](Owner& owner, std::string_view value) { ReadValue(owner.*Member, value); },
          [](const Owner& owner) { return ValueText(owner.*Member); }};
}

// FindField compares tags exactly, so each one keeps its leading asterisk and its case. Moving an
// entry moves its line in the written file.
const SField<CScene> kSceneFields[] = {
    Field<&CScene::FileName>("*SCENE_FILENAME"),
    Field<&CScene::FirstFrame>("*SCENE_FIRSTFRAME"),
    Field<&CScene::LastFrame>("*SCENE_LASTFRAME"),
    Field<&CScene::FrameSpeed>("*SCENE_FRAMESPEED"),
    Field<&CScene::TicksPerFrame>("*SCENE_TICKSPERFRAME"),
    Field<&CScene::BackgroundStatic>("*SCENE_BACKGROUND_STATIC"),
    Field<&CScene::AmbientStatic>("*SCENE_AMBIENT_STATIC"),
};

const SField<CMaterial> kMaterialFields[] = {
    Field<&CMaterial::Name>("*MATERIAL_NAME"),
    Field<&CMaterial::Class>("*MATERIAL_CLASS"),
    Field<&CMaterial::Ambient>("*MATERIAL_AMBIENT"),
    Field<&CMaterial::Diffuse>("*MATERIAL_DIFFUSE"),
    Field<&CMaterial::Specular>("*MATERIAL_SPECULAR"),
    Field<&CMaterial::Shine>("*MATERIAL_SHINE"),
    Field<&CMaterial::ShineStrength>("*MATERIAL_SHINESTRENGTH"),
    Field<&CMaterial::Transparency>("*MATERIAL_TRANSPARENCY"),
    Field<&CMaterial::WireSize>("*MATERIAL_WIRESIZE"),
};

// Kept apart from the common table because a material with submaterials does not write these
// lines.
const SField<CMaterial> kPlainMaterialFields[] = {
    Field<&CMaterial::Shading>("*MATERIAL_SHADING"),
    Field<&CMaterial::XPFalloff>("*MATERIAL_XP_FALLOFF"),
    Field<&CMaterial::SelfIllum>("*MATERIAL_SELFILLUM"),
    Field<&CMaterial::Falloff>("*MATERIAL_FALLOFF"),
    Field<&CMaterial::XPType>("*MATERIAL_XP_TYPE"),
};

const SField<CMap> kMapFields[] = {
    Field<&CMap::MapName>("*MAP_NAME"),
    Field<&CMap::MapClass>("*MAP_CLASS"),
    Field<&CMap::SubNo>("*MAP_SUBNO"),
    Field<&CMap::Amount>("*MAP_AMOUNT"),
    Field<&CMap::Bitmap>("*BITMAP"),
    Field<&CMap::MapType>("*MAP_TYPE"),
    Field<&CMap::UOffset>("*UVW_U_OFFSET"),
    Field<&CMap::VOffset>("*UVW_V_OFFSET"),
    Field<&CMap::UTiling>("*UVW_U_TILING"),
    Field<&CMap::VTiling>("*UVW_V_TILING"),
    Field<&CMap::Angle>("*UVW_ANGLE"),
    Field<&CMap::Blur>("*UVW_BLUR"),
    Field<&CMap::BlurOffset>("*UVW_BLUR_OFFSET"),
    Field<&CMap::NoiseAmount>("*UVW_NOUSE_AMT"),
    Field<&CMap::NoiseSize>("*UVW_NOISE_SIZE"),
    Field<&CMap::NoiseLevel>("*UVW_NOISE_LEVEL"),
    Field<&CMap::NoisePhase>("*UVW_NOISE_PHASE"),
    Field<&CMap::BitmapFilter>("*BITMAP_FILTER"),
};

const SField<CNodeTM> kNodeTMFields[] = {
    Field<&CNodeTM::NodeName>("*NODE_NAME"),
    Field<&CNodeTM::InheritPos>("*INHERIT_POS"),
    Field<&CNodeTM::InheritRot>("*INHERIT_ROT"),
    Field<&CNodeTM::InheritScl>("*INHERIT_SCL"),
    Field<&CNodeTM::Row0>("*TM_ROW0"),
    Field<&CNodeTM::Row1>("*TM_ROW1"),
    Field<&CNodeTM::Row2>("*TM_ROW2"),
    Field<&CNodeTM::Row3>("*TM_ROW3"),
    Field<&CNodeTM::Pos>("*TM_POS"),
    Field<&CNodeTM::RotAxis>("*TM_ROTAXIS"),
    Field<&CNodeTM::RotAngle>("*TM_ROTANGLE"),
    Field<&CNodeTM::Scale>("*TM_SCALE"),
    Field<&CNodeTM::ScaleAxis>("*TM_SCALEAXIS"),
    Field<&CNodeTM::ScaleAxisAngle>("*TM_SCALEAXISANG"),
};

// NodeName, NodeTM and Mesh have no entry here, so walking this table alone does not cover the
// whole object.
const SField<CGeomObject> kGeomObjectFields[] = {
    Field<&CGeomObject::MotionBlur>("*PROP_MOTIONBLUR"),
    Field<&CGeomObject::CastShadow>("*PROP_CASTSHADOW"),
    Field<&CGeomObject::RecvShadow>("*PROP_RECVSHADOW"),
    Field<&CGeomObject::MaterialRef>("*MATERIAL_REF"),
};

}  // namespace

// The spans view arrays with static storage, so they and the entries that FindField points to stay
// valid for the whole run.
std::span<const SField<CScene>> SceneFields() { return kSceneFields; }
std::span<const SField<CMaterial>> MaterialFields() { return kMaterialFields; }
std::span<const SField<CMaterial>> PlainMaterialFields() { return kPlainMaterialFields; }
std::span<const SField<CMap>> MapFields() { return kMapFields; }
std::span<const SField<CNodeTM>> NodeTMFields() { return kNodeTMFields; }
std::span<const SField<CGeomObject>> GeomObjectFields() { return kGeomObjectFields; }

}  // namespace quenby::ASEUnit
