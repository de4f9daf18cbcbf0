#pragma once

#include <string>
#include <string_view>

namespace talvora {

struct EnvVar {
    enum class State { NotSet, NotUnicode, Set };
    State state = State::NotSet;
    std::string value;  // only meaningful when state is Set; may be empty
};

// Reads an environment variable, telling apart unset, set but not valid UTF-8, and set.
EnvVar read_env(const char* name);

// True when bytes form valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

}  // namespace talvora
