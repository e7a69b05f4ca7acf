/*
 * Compares, checks and upper-cases names by ASCII ranges alone, so the locale has no effect and
 * other bytes stay as they are.
 */
#include "ui/identifiers.h"

namespace ui {

namespace {
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
// Counts the underscore as a letter, so "_1" is a valid name while "1a" fails on its first
// character.
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
} // namespace

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool IsValidIdent(const std::string& name) {
    if (name.empty() || !IsAlpha(name[0])) return false;
    for (char c : name)
        if (!IsAlpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string UpperCaseAscii(std::string text) {
    for (char& c : text)
        c = Upper(c);
    return text;
}

} // namespace ui
