/*
 * Holds the built-in catalogue of market events as a constant table and copies it into owned
 * CatalogEvent values on request. Each entry carries an id, a display name, a category and a
 * default timing in days. builtin_event_catalog keeps the table order, so the entries of each
 * category stay together as listed.
 */
#include "app/event_catalog.h"

#include <string_view>

namespace talvora {

namespace {

// Views of string literals let the table be constexpr with no allocation. Owned strings are made
// only when the catalogue is copied out.
struct CatalogEntry {
    std::string_view id;
    std::string_view name;
    std::string_view category;
    // Written as whole numbers in the table, which convert to double here.
    double default_timing_days;
};

// Ids are stable: projection requests carry them to the service.
constexpr CatalogEntry CATALOG[] = {
    {"exchange_enforcement", "Enforcement action against a major exchange", "Regulation", 14},
    {"stablecoin_legislation", "Stablecoin legislation passed", "Regulation", 30},
    {"spot_etf_approval", "Spot ETF approval", "Regulation", 7},
    {"trading_ban", "Major jurisdiction bans crypto trading", "Regulation", 21},
    {"licensing_deadline", "Exchange licensing deadline", "Regulation", 45},
    {"stablecoin_depeg", "Major stablecoin depeg", "Liquidity", 3},
    {"withdrawal_freeze", "Exchange halts withdrawals", "Liquidity", 2},
    {"market_maker_exit", "Large market maker withdraws liquidity", "Liquidity", 5},
    {"lending_liquidations", "DeFi lending liquidation cascade", "Liquidity", 2},
    {"leverage_flush", "Derivatives leverage flush", "Market Structure", 1},
    {"basis_collapse", "Futures basis collapse", "Market Structure", 7},
    {"options_expiry", "Quarterly options expiry", "Market Structure", 1},
    {"whale_distribution", "Large holder distribution", "Market Structure", 10},
    {"miner_capitulation", "Miner capitulation", "Market Structure", 14},
    {"rate_hike_surprise", "Unexpected central bank rate hike", "Macro", 1},
    {"rate_cut", "Central bank rate cut", "Macro", 1},
    {"inflation_surprise", "Inflation print above expectations", "Macro", 1},
    {"dollar_squeeze", "US dollar liquidity squeeze", "Macro", 14},
    {"equity_selloff", "Broad equity market sell-off", "Macro", 5},
    {"bank_failure", "Regional bank failure", "Macro", 3},
    {"chain_halt", "Layer-1 network halt", "Infrastructure", 1},
    {"exchange_outage", "Exchange outage at peak volume", "Infrastructure", 1},
    {"protocol_upgrade", "Major protocol upgrade", "Infrastructure", 30},
    {"block_reward_halving", "Block reward halving", "Infrastructure", 60},
    {"institutional_adoption", "Institutional adoption announcement", "Narrative", 7},
    {"memecoin_mania", "Memecoin speculative mania", "Narrative", 21},
    {"ai_token_rally", "AI token narrative rally", "Narrative", 14},
    {"negative_press", "Negative media campaign", "Narrative", 5},
    {"exchange_hack", "Major exchange hack", "Security", 1},
    {"bridge_exploit", "Cross-chain bridge exploit", "Security", 1},
    {"contract_exploit", "DeFi smart contract exploit", "Security", 1},
    {"custodian_key_compromise", "Custodian key compromise", "Security", 2},
    {"oracle_manipulation", "Price oracle manipulation", "Security", 1},
};

}  // namespace

// Returns a fresh vector of all 33 entries on each call. The reserve is sized from the table, so
// no regrowth happens while it is filled.
std::vector<CatalogEvent> builtin_event_catalog() {
    std::vector<CatalogEvent> catalog;
    catalog.reserve(std::size(CATALOG));
    for (const CatalogEntry& entry : CATALOG) {
        // Ids are copied unchanged, since projection requests carry them to the service.
        catalog.push_back(CatalogEvent{std::string(entry.id), std::string(entry.name),
                                       std::string(entry.category), entry.default_timing_days});
    }
    return catalog;
}

}  // namespace talvora
