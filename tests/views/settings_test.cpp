/*
 * Checks the settings page built by view_settings against App states set up by hand or by sending
 * a ConfigLoaded message through update. The states covered are a fresh App, a config loaded from
 * DEFAULT_CONFIG, the unsaved flag, and the loading and error flags. Elements are found by kind,
 * button label, text or container style, and then their sizes, colours, styles and the Message
 * each control emits are compared. One test also goes through view to check that the page sits
 * inside the frame's single scroll area.
 */
#include <gtest/gtest.h>

#include "app/update.h"
#include "commands/default_config.h"
#include "tree.h"
#include "views/settings.h"
#include "views/styles.h"
#include "views/view.h"

namespace talvora {
namespace {

// Sets the section before the load and then passes the parsed default document through update, so
// the App is in the same state as after a successful load. Tests should build loaded states this
// way instead of filling config fields by hand.
App loaded(ConfigSection section) {
    App app;
    app.config_section = section;
    update(app, Message::ConfigLoaded{parse_json_text(DEFAULT_CONFIG)});
    return app;
}

// Returns the first TextEditor in layout order, or nullptr when the page shows none, which is the
// case before any config is loaded.
const Element* editor_of(const Element& page) {
    const auto editors = find_all_kind(page, Element::Kind::TextEditor);
    return editors.empty() ? nullptr : editors[0];
}

TEST(Settings, StartShowsSavedEmptyStateAndTheFirstTab) {
    // A default App has nothing loaded and nothing unsaved, and its selected section is Envelopes,
    // as the tab styles checked below show.
    const Element page = view_settings(App{});
    ASSERT_EQ(page.kind, Element::Kind::Column);
    EXPECT_EQ(page.spacing, 4.0f);
    EXPECT_EQ(page.width, Length::fill());

    const Element* saved = find_button(page, "Saved");
    ASSERT_NE(saved, nullptr);
    // On a clean page, "Saved" is shown instead of "Save Config", and it has no press message, so
    // it is disabled.
    EXPECT_FALSE(saved->on_press) << "disabled";
    EXPECT_EQ(saved->button_style, &ghost_button);
    EXPECT_EQ(find_button(page, "Save Config"), nullptr);

    const std::pair<const char*, float> empty_texts[] = {
        {"No configuration loaded.", 13},
        {"Click \"Load Config\" to load the current configuration.", 12}};
    for (const auto& [content, size] : empty_texts) {
        const Element* t = find_text(page, content);
        ASSERT_NE(t, nullptr) << content;
        EXPECT_EQ(t->text_size, size);
        EXPECT_EQ(t->text_color, COLOR_MUTED);
    }
    EXPECT_EQ(editor_of(page), nullptr);
    EXPECT_EQ(find_text(page, "Loading configuration..."), nullptr);

    // Tabs in order; only the selected one is primary, and every one can be pressed.
    const auto buttons = find_all_kind(page, Element::Kind::Button);
    std::vector<std::string> labels;
    // Takes each button's first text as its label, so the list also fixes the order: Load Config,
    // then the save button, then one tab per section.
    for (const Element* b : buttons) labels.push_back(texts_in(*b).at(0));
    EXPECT_EQ(labels, (std::vector<std::string>{"Load Config", "Saved", "Envelopes", "Domains",
                                                "Thresholds"}));
    for (ConfigSection section : ALL_CONFIG_SECTIONS) {
        const Element* tab = find_button(page, config_section_label(section));
        ASSERT_TRUE(tab->on_press);
        // Each tab selects its own section, including the one already selected.
        EXPECT_EQ(*tab->on_press, Message(Message::SelectConfigSection{section}));
        EXPECT_EQ(tab->button_style,
                  section == ConfigSection::Envelopes ? &primary_button : &ghost_button);
        EXPECT_EQ(find_text(*tab, config_section_label(section))->text_size, 12.0f);
        // The tab label has no colour of its own, so its colour comes from the button style.
        EXPECT_FALSE(find_text(*tab, config_section_label(section))->text_color);
    }
    const Element* load = find_button(page, "Load Config");
    EXPECT_EQ(load->button_style, &ghost_button);
    EXPECT_EQ(*load->on_press, Message(Message::LoadConfig{}));

    // The page always scrolls in the frame.
    App app;
    app.page = Page::Settings;
    // Rendering through view instead of view_settings checks the framed page. Exactly one
    // Scrollable may exist, and it must hold the settings content.
    const Element root = view(app);
    const auto scrolls = find_all_kind(root, Element::Kind::Scrollable);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_NE(find_button(*scrolls[0], "Load Config"), nullptr);
}

TEST(Settings, SaveButtonFollowsTheUnsavedMark) {
    for (bool dirty : {false, true}) {
        App app = loaded(ConfigSection::Domains);
        app.config_dirty = dirty;
        const Element page = view_settings(app);
        // The label switches with config_dirty, so the test looks for the expected label and then
        // checks that the other label is absent.
        const Element* save = find_button(page, dirty ? "Save Config" : "Saved");
        ASSERT_NE(save, nullptr) << dirty;
        EXPECT_EQ(save->button_style, dirty ? &primary_button : &ghost_button);
        EXPECT_EQ(save->on_press,
                  dirty ? std::optional<Message>(Message::SaveConfig{}) : std::nullopt);
        EXPECT_EQ(find_button(page, dirty ? "Saved" : "Save Config"), nullptr);
    }
}

TEST(Settings, StatusLineLoadingBeforeErrorBeforeNothing) {
    struct Case {
        bool loading;
        std::optional<std::string> error;
        const char* shown;  // nullptr: no status text
        Rgba color;
    };
    // The first case has both flags set and expects the loading line, so loading takes priority
    // over a pending error. The error text is shown with an "Error: " prefix.
    const Case cases[] = {
        {true, "disk gone", "Loading configuration...", COLOR_PRIMARY},
        {true, std::nullopt, "Loading configuration...", COLOR_PRIMARY},
        {false, "Config parse error: x", "Error: Config parse error: x", COLOR_DANGER},
        {false, std::nullopt, nullptr, {}},
    };
    for (const Case& c : cases) {
        App app;
        app.config_loading = c.loading;
        app.config_error = c.error;
        const Element page = view_settings(app);
        // The status line is taken from the column's third child. When there is nothing to show, a
        // zero-height Space stays in that slot, so the index stays valid in every case.
        const Element* status = page.children.size() > 2 ? &page.children[2] : nullptr;
        ASSERT_NE(status, nullptr);
        if (c.shown == nullptr) {
            EXPECT_EQ(status->kind, Element::Kind::Space);
            EXPECT_EQ(status->height, Length::fixed(0));
            for (const std::string& t : texts_in(page)) EXPECT_FALSE(t.starts_with("Error: "));
            continue;
        }
        const Element* line = find_text(page, c.shown);
        ASSERT_NE(line, nullptr) << c.shown;
        EXPECT_EQ(line->text_size, 12.0f);
        EXPECT_EQ(line->text_color, c.color);
    }
}

// The built-in default names its sections `envelope` and `stress_thresholds`: every tab shows
// its section's text in a multi-line, fixed-pitch editor.
TEST(Settings, EditorShowsTheSectionOfTheDefaultDocument) {
    const Json config = *parse_json_text(DEFAULT_CONFIG);
    struct Case {
        ConfigSection section;
        const char* heading;
        const char* key;
    };
    const Case cases[] = {
        {ConfigSection::Envelopes, "Envelope Configuration", "envelope"},
        {ConfigSection::Domains, "Domain Configuration", "domains"},
        {ConfigSection::Thresholds, "Threshold Configuration", "stress_thresholds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const Element page = view_settings(loaded(c.section));
        const Element* heading = find_text(page, c.heading);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text_size, 14.0f);
        EXPECT_EQ(heading->text_color, COLOR_TEXT);
        // Looks up the section's heading and description text in CONFIG_SECTION_TEXTS. A later
        // match would override an earlier one, and the pointer is used without a null check, so
        // every tested section must have an entry.
        const ConfigSectionText* texts = nullptr;
        for (const auto& entry : CONFIG_SECTION_TEXTS) {
            if (entry.section == c.section) texts = &entry;
        }
        const Element* description = find_text(page, texts->description);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->text_size, 11.0f);
        EXPECT_EQ(description->text_color, COLOR_MUTED);

        const Element* editor = editor_of(page);
        ASSERT_NE(editor, nullptr);
        // The editor must hold the pretty-printed value stored under the section's key in the
        // default document, not the whole document.
        EXPECT_EQ(editor->text, pretty_json(config.at(c.key)));
        EXPECT_EQ(editor->placeholder, "Edit configuration JSON...");
        EXPECT_EQ(editor->text_size, 12.0f);
        EXPECT_TRUE(editor->monospace);
        EXPECT_EQ(editor->height, Length::fixed(320));
        EXPECT_EQ(editor->width, Length::fill());
        EXPECT_EQ(editor->padding, Padding::all(5));
        EXPECT_EQ(editor->input_style, &input_style);
        ASSERT_TRUE(editor->on_input);
        // Typed text is wrapped into ConfigTextChanged unchanged, newline included.
        EXPECT_EQ(editor->on_input("{\n}"), Message(Message::ConfigTextChanged{"{\n}"}));
        EXPECT_EQ(find_text(page, "No configuration loaded."), nullptr);
    }
}

TEST(Settings, EditorCardAndDataSources) {
    const Element page = view_settings(loaded(ConfigSection::Domains));
    // Cards are returned in layout order. The editor card comes first, followed by one card per
    // data source in DATA_SOURCES order, which the loop below depends on.
    const auto cards = styled(page, card_style);
    ASSERT_EQ(cards.size(), 4u) << "the editor card and three data sources";
    EXPECT_EQ(cards[0]->width, Length::fill());
    EXPECT_NE(editor_of(*cards[0]), nullptr);
    // The editor card's 16 padding sits on its first child, not on the card itself.
    EXPECT_EQ(cards[0]->children.at(0).padding, Padding::all(16));

    const Element* heading = find_text(page, "Data Sources");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text_size, 16.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        const Element& card = *cards[i + 1];
        EXPECT_EQ(card.width, Length::fill());
        EXPECT_EQ(texts_in(card),
                  (std::vector<std::string>{DATA_SOURCES[i].title, DATA_SOURCES[i].description,
                                            "\u25CF"}));
        EXPECT_EQ(find_text(card, DATA_SOURCES[i].title)->text_size, 13.0f);
        EXPECT_EQ(find_text(card, DATA_SOURCES[i].description)->text_color, COLOR_MUTED);
        EXPECT_EQ(find_text(card, "\u25CF")->text_color, COLOR_SUCCESS);
        EXPECT_TRUE(find_all_kind(card, Element::Kind::Button).empty()) << "nothing to press";
    }
    // The data source cards share a parent with spacing 6, so they form one stacked group.
    EXPECT_EQ(parent_of(page, cards[1])->spacing, 6.0f);
}

}  // namespace
}  // namespace talvora
