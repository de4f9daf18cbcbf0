/*
 * Declares the plain records that a projection result is read into, and the reader that builds
 * them from JSON. Each record compares member by member through a defaulted ==.
 */
#pragma once

#include <expected>
#include <map>
#include <string>
#include <vector>

#include "json/json.h"

namespace talvora {

// One sample of a trajectory: a day and the stress at that day. Both are read from any JSON
// number.
struct TrajectoryPoint {
    double day = 0.0;
    double stress = 0.0;
    bool operator==(const TrajectoryPoint&) const = default;
};

struct ComparablePeriod {
    std::string date_range;
    std::string description;
    double similarity_score = 0.0;
    std::string outcome_summary;
    bool operator==(const ComparablePeriod&) const = default;
};

// The maps keep their keys in byte order so bars and series keep their places between
// rebuilds.
struct ProjectedOutcome {
    std::string scenario_name;
    std::map<std::string, double> probability_weighted_stress;
    std::map<std::string, double> peak_stress;
    double risk_score = 0.0;
    double expected_duration_days = 0.0;
    std::map<std::string, std::vector<TrajectoryPoint>> domain_trajectories;
    std::string regime_classification;
    std::string narrative;
    std::vector<ComparablePeriod> comparable_periods;
    bool operator==(const ProjectedOutcome&) const = default;
};

// Gives either the complete outcome or the first read error as text. A failed read yields no
// partial record.
std::expected<ProjectedOutcome, std::string> read_projected_outcome(const Json& value);

}  // namespace talvora
