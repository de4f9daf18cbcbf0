#pragma once

#include <string>

namespace talvora {

struct EnvVar {
    enum class State { NotSet, NotUnicode, Set };
    State state = State::NotSet;
    std::string value;  // only meaningful when state is Set; may be empty
};

// Reads an environment variable, telling apart unset, set but not valid UTF-8, and set.
EnvVar read_env(const char* name);

}  // namespace talvora
