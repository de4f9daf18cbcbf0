/*
 * Tests data_table, stat_card and upper_case by searching the elements they return. data_table
 * takes column titles with widths, rows of cell strings and optional per-row colours. It returns a
 * bordered frame with a fixed header and one scrollable region that holds the row containers in
 * alternating styles. The tests check row striping and colours, how cells line up with columns
 * when a row is too long or too short, the card's figure and caption, and the Unicode upper-casing
 * used for captions.
 */
#include <gtest/gtest.h>

#include "element_search.h"
#include "views/stat_card.h"
#include "views/styles.h"
#include "views/table.h"
#include "views/upper_case.h"

namespace talvora {
namespace {

// The containers styled as table rows, in order.
std::vector<const Element*> body_rows(const Element& table) {
    std::vector<const Element*> rows;
    // Only containers in the even or odd row style count, so header and cell containers are
    // skipped and the result keeps row order.
    for (const Element* c : find_all_kind(table, Element::Kind::Container)) {
        if (c->container_style == &table_row_even_style ||
            c->container_style == &table_row_odd_style) {
            rows.push_back(c);
        }
    }
    return rows;
}

// The portion widths 3, 2, 2 and 4 split the row width in those proportions. The cell test
// compares each cell's width to these values.
const std::vector<TableColumn> FOUR = {{"Scenario", Length::portion(3)},
                                       {"Status", Length::portion(2)},
                                       {"Severity", Length::portion(2)},
                                       {"Stressed Domains", Length::portion(4)}};

TEST(DataTable, RowsAlternateBackgroundsAndTakeTheirColours) {
    const std::vector<std::vector<std::string>> rows = {
        {"a", "b", "c", "d"}, {"e", "f", "g", "h"}, {"i", "j", "k", "l"}};
    struct Case {
        std::optional<std::vector<Rgba>> colors;
        std::vector<Rgba> expected;
    };
    // The row colours are optional and may be shorter than the row list. Any row without a colour,
    // or all rows when the colours are absent or empty, falls back to COLOR_TEXT. In the second
    // case, row 3 has no colour and so gets COLOR_TEXT.
    const Case cases[] = {
        {std::nullopt, {COLOR_TEXT, COLOR_TEXT, COLOR_TEXT}},
        {std::vector<Rgba>{COLOR_DANGER, COLOR_SUCCESS}, {COLOR_DANGER, COLOR_SUCCESS, COLOR_TEXT}},
        {std::vector<Rgba>{}, {COLOR_TEXT, COLOR_TEXT, COLOR_TEXT}},
    };
    for (const Case& c : cases) {
        const Element table = data_table(FOUR, rows, c.colors);
        EXPECT_EQ(table.container_style, &table_frame_style);
        const auto found = body_rows(table);
        ASSERT_EQ(found.size(), 3u);
        // Striping starts with the even style at row index 0 and then alternates.
        EXPECT_EQ(found[0]->container_style, &table_row_even_style);
        EXPECT_EQ(found[1]->container_style, &table_row_odd_style);
        EXPECT_EQ(found[2]->container_style, &table_row_even_style);
        for (std::size_t j = 0; j < 3; ++j) {
            for (const Element* cell : find_all_kind(*found[j], Element::Kind::Text)) {
                EXPECT_EQ(cell->text_color, c.expected[j]) << cell->text;
                EXPECT_EQ(cell->text_size, 12.0f);
            }
        }
        for (const TableColumn& column : FOUR) {
            const Element* title = find_text(table, column.title);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text_color, COLOR_MUTED);
            EXPECT_EQ(title->text_size, 11.0f);
        }
    }
    EXPECT_EQ(table_row_even_style().background, Rgba::rgb8(0x2D, 0x2D, 0x2D));
    EXPECT_EQ(table_row_odd_style().background, Rgba::rgb8(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(table_header_style().background, Rgba::rgb8(50, 50, 50));
    EXPECT_EQ(table_frame_style().border, (Border{Rgba::rgb8(0x3E, 0x3E, 0x3E), 1.0f, 4.0f}));
    EXPECT_FALSE(table_frame_style().background.has_value());
}

TEST(DataTable, CellsLineUpWithTheirColumnsAndExtraCellsFill) {
    // The first row has five cells for four columns. The second row has a single cell.
    const Element table = data_table(FOUR, {{"a", "b", "c", "d", "extra"}, {"short"}});
    const auto rows = body_rows(table);
    ASSERT_EQ(rows.size(), 2u);
    // A cell is the innermost container around its text; a row's cells sit in one Row.
    const Element* cells = find_holding(*rows[0], Element::Kind::Row, "a");
    ASSERT_NE(cells, nullptr);
    // The extra cell is kept, not dropped.
    ASSERT_EQ(find_all_kind(*cells, Element::Kind::Text).size(), 5u);
    const char* const lined_up[] = {"a", "b", "c", "d"};
    for (std::size_t k = 0; k < 4; ++k) {
        const Element* cell = find_holding(*cells, Element::Kind::Container, lined_up[k]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->width, FOUR[k].width);
    }
    const Element* extra = find_holding(*cells, Element::Kind::Container, "extra");
    ASSERT_NE(extra, nullptr);
    // A cell beyond the last column gets a fill width instead of a column's width.
    EXPECT_EQ(extra->width, Length::fill());
    EXPECT_EQ(find_holding(*cells, Element::Kind::Container, "a")->padding, (Padding{4, 8, 4, 8}));
    // A short row is not padded out with empty cells; it holds only the one text it was given.
    EXPECT_EQ(find_all_kind(*rows[1], Element::Kind::Text).size(), 1u);

    // The header stays out of the scrolling region; the rows scroll, filling the height.
    const auto regions = find_all_kind(table, Element::Kind::Scrollable);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->height, Length::fill());
    // The header titles must lie outside the scroll region, while the row cells lie inside it.
    EXPECT_EQ(find_text(*regions[0], "Scenario"), nullptr);
    EXPECT_NE(find_text(*regions[0], "extra"), nullptr);
    EXPECT_EQ(table.width, Length::fill());
    EXPECT_EQ(table.padding, Padding::all(1)) << "the content stays inside the border";
}

TEST(StatCard, FigureOverCapitalisedCaption) {
    // The caption is given in mixed case and the value as a string. The card shows the value
    // first, then the caption upper-cased.
    const Element card = stat_card("Crisis Events", "12");
    EXPECT_EQ(card.container_style, &card_style);
    // A width of portion(1) lets several stat cards share a row evenly.
    EXPECT_EQ(card.width, Length::portion(1));
    const auto texts = find_all_kind(card, Element::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "12");
    EXPECT_EQ(texts[0]->text_size, 22.0f);
    EXPECT_EQ(texts[0]->text_color, COLOR_TEXT);
    EXPECT_EQ(texts[1]->text, "CRISIS EVENTS");
    EXPECT_EQ(texts[1]->text_size, 10.0f);
    EXPECT_EQ(texts[1]->text_color, COLOR_MUTED);
}

TEST(UpperCase, FullUnicodeRules) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Upper-casing follows full Unicode mappings, so one character can become several, as the
    // sharp s and the ligature show. No Turkish-specific mapping is used, the empty string maps to
    // itself, and digits, spaces and symbols pass through unchanged.
    const Case cases[] = {
        {"Entropy Regime", "ENTROPY REGIME"},
        {"Straße", "STRASSE"},
        {"ﬁx", "FIX"},
        {"istanbul", "ISTANBUL"},  // no Turkish dotted capital I
        {"Ämter ó", "ÄMTER Ó"},
        {"", ""},
        {"42 %", "42 %"},
    };
    for (const Case& c : cases) EXPECT_EQ(upper_case(c.in), c.out) << c.in;
    // A byte that is not valid UTF-8 is replaced by the three bytes given here, while the letter
    // before it is still upper-cased.
    EXPECT_EQ(upper_case(std::string_view("a\xff", 2)), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace talvora
