/*
 * Reads a ProjectedOutcome and its nested records from a parsed JSON value. It reports the first
 * mismatch as a text such as "invalid type: string \"x\", expected f64" or "missing field
 * `risk_score`". Each record type lists its fields in a static table of names and reader lambdas,
 * and read_record walks that table. It accepts either an object with members by name or an array
 * holding the fields in table order. The leaf readers read_text, read_f64 and read_f64_map each
 * fill one member and return a Status. The collection readers build vectors and maps of nested
 * records through the same path. Any error stops the read at once, and no partly filled record is
 * returned.
 */
#include "api/projected_outcome.h"

#include <array>
#include <functional>

#include "api/found_text.h"

namespace talvora {

namespace {

using Status = std::expected<void, std::string>;

// The found value is named through found_text, so the message reads like "invalid type: map,
// expected a string".
std::unexpected<std::string> invalid_type(const Json& value, std::string_view expected) {
    return std::unexpected("invalid type: " + found_text(value) + ", expected " +
                           std::string(expected));
}

std::unexpected<std::string> invalid_length(std::size_t length, std::string_view expected) {
    return std::unexpected("invalid length " + std::to_string(length) + ", expected " +
                           std::string(expected));
}

Status read_text(const Json& value, std::string& out) {
    if (!value.is_string()) return invalid_type(value, "a string");
    out = value.get<std::string>();
    return {};
}

// Any JSON number is accepted. Integers are converted to double, so values above 2^53 can round:
// 9007199254740993 becomes 9007199254740992.
Status read_f64(const Json& value, double& out) {
    if (value.is_number_unsigned()) {
        out = static_cast<double>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        out = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        out = value.get<double>();
    } else {
        return invalid_type(value, "f64");
    }
    return {};
}

// Members are read in the value's own iteration order, and the first member that is not a number
// stops the read.
Status read_f64_map(const Json& value, std::map<std::string, double>& out) {
    if (!value.is_object()) return invalid_type(value, "a map");
    for (const auto& [key, member] : value.items()) {
        double number = 0.0;
        if (Status status = read_f64(member, number); !status) return status;
        out[key] = number;
    }
    return {};
}

// One field of a record: its name and how its value is read into the record.
template <typename Record>
struct Field {
    std::string_view name;
    // The reader takes the whole record, so each lambda can write to its own member of that
    // record.
    std::function<Status(const Json&, Record&)> read;
};

// A record is read from an object (members by exact name, others skipped) or from an array of
// its fields in declaration order.
template <typename Record, std::size_t N>
std::expected<Record, std::string> read_record(const Json& value, std::string_view struct_name,
                                               const std::array<Field<Record>, N>& fields) {
    Record record;
    if (value.is_object()) {
        // The seen flags record which fields were read, so a missing one can be named. Keys that
        // match no field are skipped without error.
        std::array<bool, N> seen{};
        for (const auto& [key, member] : value.items()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (key != fields[i].name) continue;
                if (Status status = fields[i].read(member, record); !status) {
                    return std::unexpected(status.error());
                }
                seen[i] = true;
            }
        }
        // Fields are checked in table order, so the first missing one in that order is reported.
        // An object holding only "day" gives "missing field `stress`".
        for (std::size_t i = 0; i < N; ++i) {
            if (!seen[i]) {
                return std::unexpected("missing field `" + std::string(fields[i].name) + "`");
            }
        }
        return record;
    }
    if (value.is_array()) {
        // In the array form, fields are read by position. A type error in an earlier element is
        // reported before the array turns out too short. For example, [1.0] gives "invalid length
        // 1, expected struct TrajectoryPoint with 2 elements".
        for (std::size_t i = 0; i < N; ++i) {
            if (i >= value.size()) {
                return invalid_length(i, "struct " + std::string(struct_name) + " with " +
                                             std::to_string(N) + " elements");
            }
            if (Status status = fields[i].read(value[i], record); !status) {
                return std::unexpected(status.error());
            }
        }
        // Extra elements are rejected only after every field has been read: [1, 2, 3] gives
        // "invalid length 3, expected fewer elements in array".
        if (value.size() > N) return invalid_length(value.size(), "fewer elements in array");
        return record;
    }
    // A value that is neither an object nor an array is rejected. For example, 5 gives "invalid
    // type: integer `5`, expected struct TrajectoryPoint".
    return invalid_type(value, "struct " + std::string(struct_name));
}

std::expected<TrajectoryPoint, std::string> read_trajectory_point(const Json& value) {
    // The table is static, so it is built once, on the first call, and shared by later calls.
    static const std::array<Field<TrajectoryPoint>, 2> fields{{
        {"day", [](const Json& v, TrajectoryPoint& r) { return read_f64(v, r.day); }},
        {"stress", [](const Json& v, TrajectoryPoint& r) { return read_f64(v, r.stress); }},
    }};
    return read_record(value, "TrajectoryPoint", fields);
}

std::expected<ComparablePeriod, std::string> read_comparable_period(const Json& value) {
    static const std::array<Field<ComparablePeriod>, 4> fields{{
        {"date_range",
         [](const Json& v, ComparablePeriod& r) { return read_text(v, r.date_range); }},
        {"description",
         [](const Json& v, ComparablePeriod& r) { return read_text(v, r.description); }},
        {"similarity_score",
         [](const Json& v, ComparablePeriod& r) { return read_f64(v, r.similarity_score); }},
        {"outcome_summary",
         [](const Json& v, ComparablePeriod& r) { return read_text(v, r.outcome_summary); }},
    }};
    return read_record(value, "ComparablePeriod", fields);
}

// Each member maps a domain name to an array of points. The series is read in array order, so the
// points keep the order the service sent.
Status read_trajectories(const Json& value,
                         std::map<std::string, std::vector<TrajectoryPoint>>& out) {
    if (!value.is_object()) return invalid_type(value, "a map");
    for (const auto& [domain, points] : value.items()) {
        if (!points.is_array()) return invalid_type(points, "a sequence");
        std::vector<TrajectoryPoint> series;
        series.reserve(points.size());
        for (const Json& point : points) {
            std::expected<TrajectoryPoint, std::string> read = read_trajectory_point(point);
            if (!read) return std::unexpected(read.error());
            series.push_back(*read);
        }
        // Assignment replaces any series already stored under the same domain in out.
        out[domain] = std::move(series);
    }
    return {};
}

// Entries are appended in array order after any already in out.
Status read_comparable_periods(const Json& value, std::vector<ComparablePeriod>& out) {
    if (!value.is_array()) return invalid_type(value, "a sequence");
    for (const Json& entry : value) {
        std::expected<ComparablePeriod, std::string> read = read_comparable_period(entry);
        if (!read) return std::unexpected(read.error());
        out.push_back(std::move(*read));
    }
    return {};
}

}  // namespace

std::expected<ProjectedOutcome, std::string> read_projected_outcome(const Json& value) {
    using O = ProjectedOutcome;
    // The table order fixes the positions in the array form and which missing field is reported
    // first. It follows ProjectedOutcome's member order, entry by entry.
    static const std::array<Field<O>, 9> fields{{
        {"scenario_name", [](const Json& v, O& r) { return read_text(v, r.scenario_name); }},
        {"probability_weighted_stress",
         [](const Json& v, O& r) { return read_f64_map(v, r.probability_weighted_stress); }},
        {"peak_stress", [](const Json& v, O& r) { return read_f64_map(v, r.peak_stress); }},
        {"risk_score", [](const Json& v, O& r) { return read_f64(v, r.risk_score); }},
        {"expected_duration_days",
         [](const Json& v, O& r) { return read_f64(v, r.expected_duration_days); }},
        {"domain_trajectories",
         [](const Json& v, O& r) { return read_trajectories(v, r.domain_trajectories); }},
        {"regime_classification",
         [](const Json& v, O& r) { return read_text(v, r.regime_classification); }},
        {"narrative", [](const Json& v, O& r) { return read_text(v, r.narrative); }},
        {"comparable_periods",
         [](const Json& v, O& r) { return read_comparable_periods(v, r.comparable_periods); }},
    }};
    return read_record(value, "ProjectedOutcome", fields);
}

}  // namespace talvora
