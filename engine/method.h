// The argument of an operation called by name (buttons, tween callbacks).
#pragma once
#include <string>
#include <variant>

namespace eng {

/// No argument, an integer, a bool, a float or a string.
using MethodArg = std::variant<std::monostate, int, bool, float, std::string>;

}  // namespace eng
