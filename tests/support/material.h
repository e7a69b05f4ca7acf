#pragma once
#include <string>

// The path of a file of generated test material (QUAVEL_MATERIAL names the
// folder; under Wine a Unix path is reached through drive Z:).
std::string Material(const std::string& name);
// A path in the test program's own scratch folder (beside the material's),
// which starts out empty.
std::string Scratch(const std::string& name);
// A file name made fit to name a parameterised test case.
std::string TestName(const std::string& file);
