#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace lg {

struct Sprite;

// The kinds of value a scene file can give a component field.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Node,   // NodeHandle: a node of the scene by unique name or "path/to/node"
    Sprite, // const Sprite*: a sprite name of the atlas
    IntList,
    FloatList,
    StringList,
    NodeList,
    SpriteList,
};

// A pointer to a member of some component class, kept as bytes beside the one function that
// knows the class: a std::function for each class and field type would bring its own copy,
// destroy and type-info code for each of the few hundred of them.
using MemberBytes = std::array<unsigned char, sizeof(void (Component::*)(int))>;

template <class Member> MemberBytes memberBytes(Member member) {
    static_assert(sizeof(Member) <= sizeof(MemberBytes));
    MemberBytes bytes{};
    std::memcpy(bytes.data(), &member, sizeof member);
    return bytes;
}

template <class Member> Member memberFrom(const MemberBytes& bytes) {
    Member member;
    std::memcpy(&member, bytes.data(), sizeof member);
    return member;
}

struct FieldInfo {
    std::string name;
    FieldKind kind;
    void* (*find)(Component&, const MemberBytes&);
    MemberBytes member;

    // Address of the field inside a component of the described class.
    void* address(Component& c) const { return find(c, member); }
};

// A public method a button can be bound to in a scene file, with no argument or one int.
struct MethodInfo {
    std::string name;
    bool takesInt;
    void (*invoke)(Component&, const MemberBytes&, int);
    MemberBytes member;

    void call(Component& c, int arg) const { invoke(c, member, arg); }
};

template <class T> struct FieldKindOf;
template <> struct FieldKindOf<int> { static constexpr FieldKind value = FieldKind::Int; };
template <> struct FieldKindOf<float> { static constexpr FieldKind value = FieldKind::Float; };
template <> struct FieldKindOf<bool> { static constexpr FieldKind value = FieldKind::Bool; };
template <> struct FieldKindOf<std::string> { static constexpr FieldKind value = FieldKind::String; };
template <> struct FieldKindOf<Vec2> { static constexpr FieldKind value = FieldKind::Vec2; };
template <> struct FieldKindOf<Vec3> { static constexpr FieldKind value = FieldKind::Vec3; };
template <> struct FieldKindOf<Color> { static constexpr FieldKind value = FieldKind::Color; };
template <> struct FieldKindOf<NodeHandle> { static constexpr FieldKind value = FieldKind::Node; };
template <> struct FieldKindOf<const Sprite*> { static constexpr FieldKind value = FieldKind::Sprite; };
template <> struct FieldKindOf<std::vector<int>> { static constexpr FieldKind value = FieldKind::IntList; };
template <> struct FieldKindOf<std::vector<float>> {
    static constexpr FieldKind value = FieldKind::FloatList;
};
template <> struct FieldKindOf<std::vector<std::string>> {
    static constexpr FieldKind value = FieldKind::StringList;
};
template <> struct FieldKindOf<std::vector<NodeHandle>> {
    static constexpr FieldKind value = FieldKind::NodeList;
};
template <> struct FieldKindOf<std::vector<const Sprite*>> {
    static constexpr FieldKind value = FieldKind::SpriteList;
};

// The editable fields and bindable methods of one component class. Each class lists them
// once, next to its declaration:
//
//   class Decor : public Component {
//   public:
//       static constexpr const char* kTypeName = "Decor";
//       static void describe(FieldList<Decor>& f) {
//           f.field("doneButton", &Decor::doneButton);
//           f.method("decorButtons", &Decor::decorButtons);
//       }
//       ...
template <class T> class FieldList {
  public:
    template <class V> void field(const char* name, V T::*member) {
        fields_.push_back({name, FieldKindOf<V>::value, &fieldOf<V>, memberBytes(member)});
    }
    void method(const char* name, void (T::*fn)()) {
        methods_.push_back({name, false, &callPlain, memberBytes(fn)});
    }
    void method(const char* name, void (T::*fn)(int)) {
        methods_.push_back({name, true, &callWithInt, memberBytes(fn)});
    }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }

  private:
    template <class V> static void* fieldOf(Component& c, const MemberBytes& member) {
        return &(static_cast<T&>(c).*memberFrom<V T::*>(member));
    }
    static void callPlain(Component& c, const MemberBytes& fn, int) {
        (static_cast<T&>(c).*memberFrom<void (T::*)()>(fn))();
    }
    static void callWithInt(Component& c, const MemberBytes& fn, int arg) {
        (static_cast<T&>(c).*memberFrom<void (T::*)(int)>(fn))(arg);
    }

    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

} // namespace lg
