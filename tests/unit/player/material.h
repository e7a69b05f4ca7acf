#pragma once

#include <string>

namespace test {

// The path of a file of generated test material (QUAVEL_MATERIAL names the
// folder; under Wine a Unix path is reached through drive Z:).
std::string Material(const std::string& name);
// A path in this program's own scratch folder, which starts out empty.
std::string Scratch(const std::string& name);

} // namespace test
