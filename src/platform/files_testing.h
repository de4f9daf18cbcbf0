#pragma once

#include <cstddef>
#include <functional>

namespace talvora {

// Seam for tests: lets a whole-file write fail at a chosen step as a full disk or a lost
// device would.
enum class WriteStep { Write, Sync, Rename };

// Called before each step; returns an errno value to fail that step with, or 0 to go on.
// bytes_written is what the temporary file holds so far.
using WriteFaultHook = std::function<int(WriteStep step, std::size_t bytes_written)>;

// An empty hook removes the current one.
void set_write_fault_hook(WriteFaultHook hook);

}  // namespace talvora
