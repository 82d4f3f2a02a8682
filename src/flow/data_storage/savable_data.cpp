/*
 * Turns a stored variant into a 32-bit integer, a boolean or an enum number, or throws
 * ConversionError. Each conversion tests the variant's alternatives one by one, so a final
 * std::get<std::string> is reached only once the others are ruled out. Integers, rounded fractions
 * and parsed text all pass through InRange before they are narrowed.
 */
#include "flow/data_storage/savable_data.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace Core::DataStorage {
namespace {

std::string_view Trimmed(std::string_view text) {
    // std::isspace is undefined for a negative char, which a non-ASCII byte can be, hence the
    // cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A decimal integer with an optional sign, or nothing.
std::optional<int64_t> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At most 18 digits keeps the result below 10^18, so neither the loop nor the negation can
    // overflow int64_t. Leading zeros count towards the 18, and a lone sign is refused.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        result = result * 10 + (c - '0');
    }
    return negative ? -result : result;
}

int32_t InRange(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ConversionError("value " + std::to_string(value) + " is outside the 32-bit range");
    return int32_t(value);
}

}  // namespace

int32_t ToInt32(const StoredValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return 0;
    if (const auto* integer = std::get_if<int64_t>(&value)) return InRange(*integer);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    if (const auto* number = std::get_if<double>(&value)) {
        // Tested before the cast, since converting a NaN or a double too big for int64_t is
        // undefined. The exact limit is left to InRange: 3.0e9 passes here and throws there.
        if (!std::isfinite(*number) || std::fabs(*number) > 4.0e9)
            throw ConversionError("number is outside the 32-bit range");
        return InRange(int64_t(std::nearbyint(*number)));  // the default rounding: half to even
    }
    const auto& text = std::get<std::string>(value);
    if (auto parsed = ParseDecimal(text)) return InRange(*parsed);
    throw ConversionError("\"" + text + "\" is not an integer");
}

bool ToBool(const StoredValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* integer = std::get_if<int64_t>(&value)) return *integer != 0;
    if (const auto* number = std::get_if<double>(&value)) return *number != 0.0;
    // Only the copy is lowered, so the error quotes the original text. Blanks aren't trimmed and
    // digits aren't read: " true" and "1" both throw.
    std::string lower = std::get<std::string>(value);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw ConversionError("\"" + std::get<std::string>(value) + "\" is not a boolean");
}

// Unlike the other two conversions, null, booleans and fractions throw here. A name is looked up
// before the text is tried as a number.
int32_t ToEnum(const StoredValue& value, std::optional<int32_t> (*fromName)(std::string_view)) {
    if (const auto* integer = std::get_if<int64_t>(&value)) return InRange(*integer);
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (auto named = fromName(*text)) return *named;
        if (auto parsed = ParseDecimal(*text)) return InRange(*parsed);
        throw ConversionError("\"" + *text + "\" names no member");
    }
    throw ConversionError("an enum is stored as a number or a member name");
}

}  // namespace Core::DataStorage
