#pragma once

namespace talvora {

// Builds one visitor for std::visit from several lambdas.
template <typename... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};

}  // namespace talvora
