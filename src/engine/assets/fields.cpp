/*
 * Turns the fields a Describe names into calls on virtual hooks, so the pass behind Fields decides
 * what happens to each value. Numbers and vectors cross to that pass as doubles, and the caller's
 * variable changes only when the hook reports an authored value. Numbers and references return a
 * small field object, through which a chained bound or optional mark reaches the same pass.
 */
#include "engine/assets/fields.h"

#include "engine/scene/ref.h"

namespace engine {

// Stops at the first component under the bound, so a vector gives at most one report per call even
// if the pass returns from OnOutOfBounds. The bound itself is allowed: with Min(0), 0 passes and
// -0.5 is reported.
NumberField& NumberField::Min(double bound) {
    if (!_authored) return *this;
    for (int i = 0; i < _count; ++i) {
        if (_values[i] < bound) {
            _fields.OnOutOfBounds(_name, _values[i], bound, true);
            break;
        }
    }
    return *this;
}

NumberField& NumberField::Max(double bound) {
    if (!_authored) return *this;
    for (int i = 0; i < _count; ++i) {
        if (_values[i] > bound) {
            _fields.OnOutOfBounds(_name, _values[i], bound, false);
            break;
        }
    }
    return *this;
}

// Chain this straight onto its Reference call: OnOptional carries no name, so it can only mean the
// reference named last.
ReferenceField& ReferenceField::Optional() {
    _fields.OnOptional();
    return *this;
}

NumberField Fields::Numbers(std::string_view name, float* values, int count) {
    double numbers[3];
    for (int i = 0; i < count; ++i) numbers[i] = values[i];
    const bool authored = OnNumbers(name, numbers, count, false);
    NumberField field(*this, name, authored);
    field._count = count;
    for (int i = 0; i < count; ++i) {
        if (authored) values[i] = float(numbers[i]);
        field._values[i] = numbers[i];
    }
    return field;
}

NumberField Fields::Number(std::string_view name, float& value) {
    return Numbers(name, &value, 1);
}

NumberField Fields::Number(std::string_view name, double& value) {
    const bool authored = OnNumbers(name, &value, 1, false);
    NumberField field(*this, name, authored);
    field._count = 1;
    field._values[0] = value;
    return field;
}

NumberField Fields::Number(std::string_view name, int& value) {
    double number = value;
    // The last argument asks for a whole number, because the cast below would drop a fraction and
    // turn 2.7 into 2.
    const bool authored = OnNumbers(name, &number, 1, true);
    if (authored) value = int(number);
    NumberField field(*this, name, authored);
    field._count = 1;
    field._values[0] = number;
    return field;
}

NumberField Fields::Vector(std::string_view name, glm::vec2& value) {
    float values[2] = {value.x, value.y};
    NumberField field = Numbers(name, values, 2);
    value = glm::vec2(values[0], values[1]);
    return field;
}

NumberField Fields::Vector(std::string_view name, glm::vec3& value) {
    float values[3] = {value.x, value.y, value.z};
    NumberField field = Numbers(name, values, 3);
    value = glm::vec3(values[0], values[1], values[2]);
    return field;
}

Fields& Fields::Bool(std::string_view name, bool& value) {
    OnBool(name, value);
    return *this;
}

Fields& Fields::Text(std::string_view name, std::string& value) {
    OnText(name, value);
    return *this;
}

Fields& Fields::Rotation(std::string_view name, glm::quat& value) {
    OnRotation(name, value);
    return *this;
}

Fields& Fields::Colour(std::string_view name, engine::Colour& value) {
    OnColour(name, value);
    return *this;
}

Fields& Fields::Curve(std::string_view name, engine::Curve& value) {
    OnCurve(name, value);
    return *this;
}

namespace {
bool AnyObject(const SceneObject&) {
    return true;
}
}  // namespace

ReferenceField Fields::Reference(std::string_view name, ObjectRef& ref) {
    OnReference(name, ReferenceTarget{&ref, &AnyObject, &typeid(SceneObject)});
    return ReferenceField(*this);
}

Fields& Fields::References(std::string_view name, std::vector<ObjectRef>& refs) {
    struct List final : ReferenceList {
        explicit List(std::vector<ObjectRef>& refs) : values(refs) {}
        std::size_t size() const override { return values.size(); }
        // assign also clears entries already there, so default references never mix with authored
        // ones. Size the list before calling at, whose pointers into the vector may dangle after a
        // later resize.
        void resize(std::size_t count) override { values.assign(count, ObjectRef()); }
        ReferenceTarget at(std::size_t i) override {
            return ReferenceTarget{&values[i], &AnyObject, &typeid(SceneObject)};
        }
        std::vector<ObjectRef>& values;
    };
    List list(refs);
    OnReferences(name, list);
    return *this;
}

Fields& Fields::Template(std::string_view name, TemplateRef& value) {
    OnTemplate(name, value);
    return *this;
}

Fields& Fields::Object(std::string_view name, Describable& nested) {
    OnObject(name, nested);
    return *this;
}

}  // namespace engine
