#pragma once

#include "ui/message_box.h"

#include <functional>
#include <vector>

namespace test {

// The real backend and services, installed for the whole program. Message
// boxes are recorded instead of shown.
std::vector<ui::MessageBoxRequest> TakeMessageBoxes();
// Processes messages until `done` answers true or limitMs passes.
bool RunUntil(const std::function<bool()>& done, unsigned limitMs);

} // namespace test
