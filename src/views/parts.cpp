/*
 * Builds small view pieces shared across pages: the stress colour, muted and title texts, cards,
 * gaps and a task status line. All colours come from the page palette.
 */
#include "views/parts.h"

#include "views/styles.h"

namespace talvora {

Rgba stress_color(double value) {
    // The thresholds are checked from highest down, so exactly 0.66 is red, 0.5 is amber and
    // anything below 0.33 is teal.
    if (value >= STRESS_HIGH) return COLOR_DANGER;
    if (value >= STRESS_MEDIUM) return COLOR_WARNING;
    return COLOR_TEAL;
}

Element note_text(std::string content, float size) {
    return text(std::move(content)).with_size(size).with_color(COLOR_MUTED);
}

Element title_text(std::string content, float size) {
    return text(std::move(content)).with_size(size).with_color(COLOR_TEXT);
}

Element card(Element content, float padding) {
    return container(std::move(content))
        .with_padding(Padding::all(padding))
        .with_container_style(card_style);
}

}  // namespace talvora

namespace talvora {

Element vertical_gap(float height) {
    return space(Length::shrink(), Length::fixed(height));
}

Element status_text(bool running, std::string_view running_text,
                    const std::optional<std::string>& error, float size) {
    if (running) return text(std::string(running_text)).with_size(size).with_color(COLOR_PRIMARY);
    if (error) return text("Error: " + *error).with_size(size).with_color(COLOR_DANGER);
    // A zero-height gap, so callers can always place the result in a column, even with nothing to
    // report.
    return vertical_gap(0);
}

Element horizontal_gap(float width) {
    // It shrinks vertically, so the gap adds width to a row without making it taller.
    return space(Length::fixed(width), Length::shrink());
}

}  // namespace talvora
