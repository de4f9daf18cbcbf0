/*
 * Builds the settings page from the app's config fields: a header with load and save buttons, the
 * load status, one tab per config section, the JSON editor card and fixed data source cards. The
 * page only reads state; every user action leaves it as a message (LoadConfig, SaveConfig,
 * SelectConfigSection, ConfigTextChanged). The editor card shows a note instead of the editor
 * until config_value holds a document.
 */
#include "views/settings.h"

#include <string>
#include <utility>
#include <vector>

#include "views/parts.h"
#include "views/styles.h"

namespace talvora {

namespace {

// Every button caption and small label uses size 12.
Element label(std::string content) {
    return text(std::move(content)).with_size(12);
}

Element header(const App& app) {
    // With unsaved edits, Save is a primary button sending SaveConfig. Otherwise a ghost "Saved"
    // button is shown, carrying no message.
    Element save =
        app.config_dirty
            ? button(label("Save Config"), Message::SaveConfig{}).with_button_style(primary_button)
            : button(label("Saved"), std::nullopt).with_button_style(ghost_button);
    // The filling space pushes the two buttons to the row's right edge.
    return row({title_text("Settings", 20), space(Length::fill(), Length::shrink()),
                button(label("Load Config"), Message::LoadConfig{}).with_button_style(ghost_button),
                horizontal_gap(8), std::move(save)})
        .with_spacing(0)
        .with_align_y(AlignY::Center);
}

Element section_tabs(ConfigSection selected) {
    std::vector<Element> tabs;
    // One tab per section in ALL_CONFIG_SECTIONS order; only the selected one gets the primary
    // look.
    for (ConfigSection section : ALL_CONFIG_SECTIONS) {
        tabs.push_back(button(label(std::string(config_section_label(section))),
                              Message::SelectConfigSection{section})
                           .with_button_style(section == selected ? primary_button : ghost_button));
    }
    return row(std::move(tabs)).with_spacing(4);
}

const ConfigSectionText& texts_of(ConfigSection section) {
    for (const ConfigSectionText& entry : CONFIG_SECTION_TEXTS) {
        if (entry.section == section) return entry;
    }
    // A section with no entry in CONFIG_SECTION_TEXTS falls back to the first entry's texts.
    return CONFIG_SECTION_TEXTS[0];
}

Element editor_card(const App& app) {
    Element content;
    if (!app.config_value) {
        content =
            column({note_text("No configuration loaded.", 13), vertical_gap(8),
                    note_text("Click \"Load Config\" to load the current configuration.", 12)});
    } else {
        // The section only picks the heading and description; the editor shows the same
        // config_text for every section.
        const ConfigSectionText& texts = texts_of(app.config_section);
        // Multi-line and fixed-pitch so pretty JSON reads and edits as it is laid out; the
        // editor scrolls inside its fixed height.
        Element editor = text_editor(app.config_text,
                                     [](std::string text) -> Message {
                                         // The lambda wraps each text the editor reports in a
                                         // ConfigTextChanged message.
                                         return Message::ConfigTextChanged{std::move(text)};
                                     })
                             .with_placeholder("Edit configuration JSON...")
                             .with_size(12)
                             .with_monospace(true)
                             .with_height(Length::fixed(320))
                             .with_input_style(input_style);
        content = column({title_text(texts.heading, 14), vertical_gap(4),
                          note_text(texts.description, 11), vertical_gap(12), std::move(editor)});
    }
    // The padding goes on the content, and the container fills the width and draws the card.
    return container(std::move(content).with_padding(Padding::all(16)))
        .with_width(Length::fill())
        .with_container_style(card_style);
}

Element data_source_card(const DataSource& source) {
    Element words = column({title_text(source.title, 13), note_text(source.description, 11)})
                        .with_width(Length::fill())
                        .with_spacing(2);
    // The dot always shows the success colour and is not tied to any state.
    Element dot = text("\u25CF").with_size(12).with_color(COLOR_SUCCESS);
    return container(row({std::move(words), std::move(dot)})
                         .with_padding(Padding::xy(16, 12))
                         .with_align_y(AlignY::Center))
        .with_width(Length::fill())
        .with_container_style(card_style);
}

Element data_sources() {
    std::vector<Element> cards;
    for (const DataSource& source : DATA_SOURCES) cards.push_back(data_source_card(source));
    return column(std::move(cards)).with_spacing(6);
}

}  // namespace

Element view_settings(const App& app) {
    // The status line sits between the header and the tabs; it has height 0 when config is neither
    // loading nor in error.
    return column(
               {header(app), vertical_gap(4),
                status_text(app.config_loading, "Loading configuration...", app.config_error, 12),
                vertical_gap(12), section_tabs(app.config_section), vertical_gap(8),
                editor_card(app), vertical_gap(24), title_text("Data Sources", 16), vertical_gap(8),
                data_sources()})
        .with_spacing(4);
}

}  // namespace talvora
