#pragma once

#include <string>

namespace talvora {

// "404 Not Found": the code, one space and its standard reason phrase, or
// "<unknown status code>" for a code without one.
std::string status_text(long code);

}  // namespace talvora
