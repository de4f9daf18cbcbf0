#pragma once

#include <string>

namespace talvora {

// The per-machine text that seals and opens the data files: the operating system's machine
// id, else the host name, else the empty text.
std::string machine_password();

}  // namespace talvora
