#pragma once
// Reads authored fields from a JSON object (see fields.h). Engine-internal: includes nlohmann.

#include <set>
#include <string>

#include "engine/assets/fields.h"
#include "engine/assets/json_document.h"

namespace engine {

class Assets;

// A reference path waiting for the rest of its scene or template to be built.
struct PendingReference {
    ReferenceTarget target;
    std::string path;   // "Screens/Loading"
    std::string where;  // "file: location.field", the start of any error about it
};

class ReferenceSink {
public:
    virtual ~ReferenceSink() = default;
    virtual void Record(PendingReference reference) = 0;
};

class JsonFields final : public Fields {
public:
    // `location` names what is read, "objects[2] (Screens) Text", and may be empty for a
    // config file. `assets` serves template fields and `references` collects reference paths;
    // either may be null where they make no sense.
    JsonFields(const Json& object, std::string file, std::string location, Assets* assets,
               ReferenceSink* references, std::string prefix = {});

    // Reads `target` and then rejects every member it did not name ("type" aside when asked).
    void Read(Describable& target, bool skipType = false);

    // "file: location.prefix.name": the start of an error line about a field.
    std::string Where(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, std::string_view what) const;

protected:
    bool OnNumbers(std::string_view name, double* values, int count, bool whole) override;
    void OnOutOfBounds(std::string_view name, double value, double bound, bool below) override;
    void OnBool(std::string_view name, bool& value) override;
    void OnText(std::string_view name, std::string& value) override;
    void OnRotation(std::string_view name, glm::quat& value) override;
    void OnColour(std::string_view name, engine::Colour& value) override;
    void OnCurve(std::string_view name, engine::Curve& value) override;
    void OnEnum(std::string_view name, int& value, const EnumName* names,
                std::size_t count) override;
    void OnReference(std::string_view name, const ReferenceTarget& target) override;
    void OnOptional() override {}
    void OnReferences(std::string_view name, ReferenceList& list) override;
    void OnTemplate(std::string_view name, TemplateRef& value) override;
    void OnObject(std::string_view name, Describable& nested) override;
    void OnObjects(std::string_view name, ObjectList& list) override;

private:
    // The member of that name, or null when absent; either way the name counts as known.
    const Json* Member(std::string_view name);
    void RecordReference(std::string_view name, const Json& value, const ReferenceTarget& target);

    const Json& _object;
    std::string _file;
    std::string _location;
    Assets* _assets;
    ReferenceSink* _references;
    std::string _prefix;
    std::set<std::string, std::less<>> _named;
};

}  // namespace engine
