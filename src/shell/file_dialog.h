#pragma once

#include <functional>

#include "app/message.h"

namespace talvora {

// Opens a non-modal open-file dialog for one CSV file, without a parent window. It answers
// exactly once through dispatch: CsvPicked with the path, or with nothing when cancelled.
void pick_csv_file(std::function<void(Message)> dispatch);

}  // namespace talvora
