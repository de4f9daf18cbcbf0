#include "platform/machine.h"

#include <gtest/gtest.h>

namespace talvora {
namespace {

TEST(MachinePassword, IsTheSameTextOnEveryCall) {
    // The data files open only if every run on this machine supplies the same text.
    const std::string first = machine_password();
    EXPECT_EQ(machine_password(), first);
}

}  // namespace
}  // namespace talvora
