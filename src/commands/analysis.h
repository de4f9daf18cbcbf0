#pragma once

#include <expected>
#include <string>

#include "api/context.h"
#include "json/json.h"

namespace talvora {

// Checks the CSV, reads the data files, uploads the CSV and runs the analysis.
std::expected<Json, std::string> run_analysis(const std::string& csv_path,
                                              const AppContext& context);

}  // namespace talvora
