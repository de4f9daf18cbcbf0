#pragma once

#include <optional>
#include <string>

#include "app/message.h"
#include "app/state.h"
#include "app/task.h"
#include "json/json.h"

namespace talvora {

// The only code that changes the state. Returns the task to run for the five messages that
// start long work, nothing otherwise.
std::optional<BackgroundTask> update(App& app, Message message);

// The text the configuration editor shows for one section: the pretty form of the top-level
// member the section names, or the empty text.
std::string section_text(const Json& config, ConfigSection section);

}  // namespace talvora
