#pragma once
// Authored fields. A class that is read from JSON (a behaviour, or a plain config record)
// names every field once, in Describe:
//
//     void Describe(engine::Fields& fields) override {
//         Behaviour::Describe(fields);                       // a base class's fields first
//         fields.Number("scaleFactor", _scaleFactor).Min(0);
//         fields.Reference("progressBar", _progressBar).Optional();
//     }
//
// Defaults come from member initialisers: an absent field keeps its value. Reading is strict:
// an unknown field, a wrong type or a value outside its bound throws AssetError with the file
// and the path to the field. The same Describe also serves the other passes over fields (the
// check for required references after a whole scene or template is built).

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/draw_list.h"

namespace engine {

class Curve;
class Fields;
class ObjectRef;
class SceneObject;
class Template;
template <class T>
class Ref;

// A loaded template asset, shared by everything that spawns it.
using TemplateRef = std::shared_ptr<const Template>;

class Describable {
public:
    virtual ~Describable() = default;
    virtual void Describe(Fields& fields) = 0;
};

// One named value of an enum field: {"PointerUp", 0}.
struct EnumName {
    const char* name;
    int value;
};

// What a reference field points at, without knowing its behaviour type.
struct ReferenceTarget {
    ObjectRef* ref = nullptr;
    bool (*accepts)(const SceneObject&) = nullptr;  // the object holds a behaviour of the type
    const std::type_info* type = nullptr;
};

// Adapters that let the non-template reader fill a std::vector of any element type.
class ReferenceList {
public:
    virtual ~ReferenceList() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t count) = 0;
    virtual ReferenceTarget at(std::size_t index) = 0;
};

class ObjectList {
public:
    virtual ~ObjectList() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t count) = 0;  // fresh default records
    virtual Describable& at(std::size_t index) = 0;
};

// Returned by Number and Vector so bounds can follow: .Min(0).Max(1). A bound is checked on
// authored values only (a default is the programmer's business), per component for vectors.
class NumberField {
public:
    NumberField& Min(double bound);
    NumberField& Max(double bound);

private:
    friend class Fields;
    NumberField(Fields& fields, std::string_view name, bool authored)
        : _fields(fields), _name(name), _authored(authored) {}

    Fields& _fields;
    std::string_view _name;
    bool _authored;
    std::array<double, 3> _values{};
    int _count = 0;
};

// Returned by Reference: references are required unless marked optional.
class ReferenceField {
public:
    ReferenceField& Optional();

private:
    friend class Fields;
    explicit ReferenceField(Fields& fields) : _fields(fields) {}
    Fields& _fields;
};

class Fields {
public:
    virtual ~Fields() = default;

    NumberField Number(std::string_view name, float& value);
    NumberField Number(std::string_view name, double& value);
    NumberField Number(std::string_view name, int& value);  // the JSON value must be whole
    Fields& Bool(std::string_view name, bool& value);
    Fields& Text(std::string_view name, std::string& value);
    NumberField Vector(std::string_view name, glm::vec2& value);  // [x, y]
    NumberField Vector(std::string_view name, glm::vec3& value);  // [x, y, z]
    Fields& Rotation(std::string_view name, glm::quat& value);    // Euler degrees [x, y, z]
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1; hex digits map straight to 0..1.
    Fields& Colour(std::string_view name, engine::Colour& value);
    Fields& Curve(std::string_view name, engine::Curve& value);

    template <class E>
    Fields& Enum(std::string_view name, E& value, std::initializer_list<EnumName> names) {
        int number = static_cast<int>(value);
        OnEnum(name, number, names.begin(), names.size());
        value = static_cast<E>(number);
        return *this;
    }

    // A path to another object of the same scene or template, "Screens/Loading"; the object
    // must hold a behaviour of type T. Needs engine/scene/ref.h where it is used.
    template <class T>
    ReferenceField Reference(std::string_view name, Ref<T>& ref) {
        OnReference(name, ReferenceTarget{&ref.target(), &Ref<T>::Accepts, &typeid(T)});
        return ReferenceField(*this);
    }

    // A path to any object of the same scene or template, whatever it holds: a spot in the
    // world, or a part to show and hide. Needs engine/scene/ref.h where it is used.
    ReferenceField Reference(std::string_view name, ObjectRef& ref);
    Fields& References(std::string_view name, std::vector<ObjectRef>& refs);

    template <class T>
    Fields& References(std::string_view name, std::vector<Ref<T>>& refs) {
        struct List final : ReferenceList {
            explicit List(std::vector<Ref<T>>& refs) : values(refs) {}
            std::size_t size() const override { return values.size(); }
            void resize(std::size_t count) override { values.assign(count, Ref<T>()); }
            ReferenceTarget at(std::size_t i) override {
                return ReferenceTarget{&values[i].target(), &Ref<T>::Accepts, &typeid(T)};
            }
            std::vector<Ref<T>>& values;
        };
        List list(refs);
        OnReferences(name, list);
        return *this;
    }

    // A template asset by its path under the assets folder, "templates/button.json".
    Fields& Template(std::string_view name, TemplateRef& value);

    // A nested plain record, or a list of them; T derives from Describable.
    Fields& Object(std::string_view name, Describable& nested);

    template <class T>
    Fields& Objects(std::string_view name, std::vector<T>& values) {
        struct List final : ObjectList {
            explicit List(std::vector<T>& records) : values(records) {}
            std::size_t size() const override { return values.size(); }
            void resize(std::size_t count) override { values.assign(count, T()); }
            Describable& at(std::size_t i) override { return values[i]; }
            std::vector<T>& values;
        };
        List list(values);
        OnObjects(name, list);
        return *this;
    }

protected:
    // Each pass over fields implements these. Number-like fields hand over `count` doubles and
    // return true when the value was authored (and then written back).
    virtual bool OnNumbers(std::string_view name, double* values, int count, bool whole) = 0;
    virtual void OnOutOfBounds(std::string_view name, double value, double bound, bool below) = 0;
    virtual void OnBool(std::string_view name, bool& value) = 0;
    virtual void OnText(std::string_view name, std::string& value) = 0;
    virtual void OnRotation(std::string_view name, glm::quat& value) = 0;
    virtual void OnColour(std::string_view name, engine::Colour& value) = 0;
    virtual void OnCurve(std::string_view name, engine::Curve& value) = 0;
    virtual void OnEnum(std::string_view name, int& value, const EnumName* names,
                        std::size_t count) = 0;
    virtual void OnReference(std::string_view name, const ReferenceTarget& target) = 0;
    virtual void OnOptional() = 0;  // the reference just named may stay empty
    virtual void OnReferences(std::string_view name, ReferenceList& list) = 0;
    virtual void OnTemplate(std::string_view name, TemplateRef& value) = 0;
    virtual void OnObject(std::string_view name, Describable& nested) = 0;
    virtual void OnObjects(std::string_view name, ObjectList& list) = 0;

private:
    friend class NumberField;
    friend class ReferenceField;
    NumberField Numbers(std::string_view name, float* values, int count);
};

}  // namespace engine
