#pragma once
// The colour-tagged debug log: every message is written as
// <color=#RRGGBB>message</color>, white by default, yellow for warnings, red for errors.

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

class Dbg {
public:
    using Colour = glm::vec4;  // red, green, blue, alpha in 0..1; alpha is never written

    static const Colour White, Yellow, Red, Green, Cyan, Magenta;

    static void Log(std::string_view message) { Log(message, White); }
    static void Log(std::string_view message, const Colour& style);
    static void LogWarning(std::string_view message) { LogWarning(message, Yellow); }
    static void LogWarning(std::string_view message, const Colour& style);
    static void LogError(std::string_view message) { LogError(message, Red); }
    static void LogError(std::string_view message, const Colour& style);
    static void LogYellow(std::string_view message) { Log(message, Yellow); }
    static void LogGreen(std::string_view message) { Log(message, Green); }
    static void LogCyan(std::string_view message) { Log(message, Cyan); }
    static void LogMagenta(std::string_view message) { Log(message, Magenta); }

    // "<color=#" + six upper-case hexadecimal digits + ">" + message + "</color>".
    static std::string Tagged(std::string_view message, const Colour& style);
};
