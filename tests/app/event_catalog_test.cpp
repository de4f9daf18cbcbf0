#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/event_catalog.h"

namespace talvora {
namespace {

bool is_snake_case(const std::string& id) {
    if (id.empty() || id.front() == '_' || id.back() == '_') return false;
    for (char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// Ids travel in projection requests and pick the entry an "Add" press copies, so each must
// be unique and stable in form; every entry needs a name, a category and a usable timing.
TEST(EventCatalog, EntriesAreWellFormedAndIdsUnique) {
    const std::vector<CatalogEvent> catalog = builtin_event_catalog();
    ASSERT_GE(catalog.size(), 24u);
    std::set<std::string> ids;
    std::set<std::string> categories;
    for (const CatalogEvent& event : catalog) {
        SCOPED_TRACE(event.id);
        EXPECT_TRUE(is_snake_case(event.id));
        EXPECT_TRUE(ids.insert(event.id).second) << "duplicate id";
        EXPECT_FALSE(event.name.empty());
        EXPECT_FALSE(event.category.empty());
        EXPECT_GT(event.default_timing_days, 0.0);
        categories.insert(event.category);
    }
    const std::set<std::string> expected = {"Regulation", "Liquidity",      "Market Structure",
                                            "Macro",      "Infrastructure", "Narrative",
                                            "Security"};
    EXPECT_EQ(categories, expected);
}

}  // namespace
}  // namespace talvora
