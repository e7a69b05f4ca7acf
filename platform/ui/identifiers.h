#pragma once

#include <string>

namespace ui {

// Compares two names, ignoring the case of the letters a to z only.
bool SameText(const std::string& a, const std::string& b);
// A name of letters a-z/A-Z, digits and underscores, not starting with a digit.
bool IsValidIdent(const std::string& name);
// Upper-cases a to z only.
std::string UpperCaseAscii(std::string text);

} // namespace ui
