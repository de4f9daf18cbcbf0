#pragma once

#include <optional>
#include <string>

#include "app/config_section.h"
#include "app/message.h"
#include "app/state.h"
#include "app/task.h"
#include "json/json.h"

namespace talvora {

// The only code that changes the state. Returns the task to run for the five messages that
// start long work, nothing otherwise.
std::optional<BackgroundTask> update(App& app, Message message);

}  // namespace talvora
