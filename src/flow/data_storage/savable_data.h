#pragma once
// The components that take part in save records, and the lenient conversions of stored values.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Core::DataStorage {

// A member value as read from a record: null, a JSON integer, a number with a fraction or an
// exponent, a string or a boolean. A component gives back an integer or a boolean.
using StoredValue = std::variant<std::monostate, int64_t, double, std::string, bool>;

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISavableData {
public:
    virtual StoredValue GetValue() const = 0;
    // Stores the value converted to the field's type; throws ConversionError when it can't be.
    virtual void SetValue(const StoredValue& value) = 0;

protected:
    ~ISavableData() = default;
};

// Integers: in range as they are; fractions to the nearest, a half to the even; true/false as
// 1/0; a decimal string with optional sign and blanks; null as 0.
int32_t ToInt32(const StoredValue& value);
// Booleans: as they are; numbers as non-zero; "true"/"false" in any case; null as false.
bool ToBool(const StoredValue& value);
// Enums: a member name (exact case) or a decimal number, also one that names no member.
int32_t ToEnum(const StoredValue& value, std::optional<int32_t> (*fromName)(std::string_view));

}  // namespace Core::DataStorage
