/*
 * Picks the view for the selected result tab and hands it only its own member of the answer; for
 * example, the Hurst tab gets result's "hurst" member.
 */
#include "views/analysis/result_tab_content.h"

#include "views/result_doc.h"

namespace talvora {

Element result_tab_content(const Json& result, ResultTab tab) {
    switch (tab) {
        case ResultTab::Overview:
            return overview_tab(member(result, "summary"));
        case ResultTab::Violations:
            return violations_tab(member(result, "evi_analysis"));
        case ResultTab::Entropy:
            return entropy_tab(member(result, "entropy"));
        case ResultTab::ChangePoints:
            return change_points_tab(member(result, "changepoints"));
        case ResultTab::Hurst:
            return hurst_tab(member(result, "hurst"));
        case ResultTab::Comparison:
            return comparison_tab(member(result, "divergence"));
    }
    // Reached only when tab holds a value outside the listed enumerators; the overview is shown
    // then.
    return overview_tab(member(result, "summary"));
}

}  // namespace talvora
