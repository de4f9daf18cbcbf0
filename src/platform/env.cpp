/*
 * Reads an environment variable and tells apart unset, set but not valid UTF-8, and set, keeping
 * the value only when set.
 */
#include "platform/env.h"

#include "platform/utf8.h"

#include <cstdlib>

namespace talvora {

EnvVar read_env(const char* name) {
    const char* raw = std::getenv(name);
    if (raw == nullptr) return {EnvVar::State::NotSet, {}};
    std::string value(raw);
    if (!is_valid_utf8(value)) return {EnvVar::State::NotUnicode, {}};
    return {EnvVar::State::Set, std::move(value)};
}

}  // namespace talvora
