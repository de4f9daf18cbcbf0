#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "gui/qt/widget_input.h"
#include "gui_fixture.h"
#include "views/styles.h"

namespace talvora {
namespace {

Element path_input(std::string value) {
    return column({text("CSV"), text_input("Path to a CSV file", std::move(value), path_changed)
                                    .with_input_style(input_style)});
}

using InputTest = GuiTest;

TEST_F(InputTest, TypingSendsTheWholeTextOnceAndTheRebuildKeepsCursorAndFocus) {
    renderer.render(path_input("data.csv"));
    show_active();
    auto* input = host.findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    input->setCursorPosition(4);

    QTest::keyClicks(input, "X");
    ASSERT_EQ(sent, std::vector<Message>{path_changed("dataX.csv")});

    renderer.render(path_input("dataX.csv"));
    EXPECT_EQ(host.findChild<QLineEdit*>(), input);
    EXPECT_EQ(input->cursorPosition(), 5);
    EXPECT_TRUE(input->hasFocus());

    input->setSelection(0, 5);
    renderer.render(path_input("dataX.csv"));
    EXPECT_EQ(input->selectedText(), "dataX") << "an unchanged text keeps its selection";
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(InputTest, TheStateDecidesTheText) {
    renderer.render(path_input("kept"));
    show_active();
    auto* input = host.findChild<QLineEdit*>();
    input->setFocus();
    QTest::keyClicks(input, "ab");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], path_changed("kepta"));
    EXPECT_EQ(sent[1], path_changed("keptab"));

    // The update ignored the edit: the input shows the state's text again, and writing it
    // sends nothing.
    renderer.render(path_input("kept"));
    EXPECT_EQ(input->text(), "kept");
    renderer.render(path_input("replaced by the program"));
    EXPECT_EQ(input->text(), "replaced by the program");
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_TRUE(input->hasFocus());
}

TEST_F(InputTest, EditorSendsUserEditsOnly) {
    auto tree = [](std::string value) {
        return text_editor(std::move(value), config_changed).with_input_style(input_style);
    };
    renderer.render(tree("{\n}"));
    show_active();
    auto* editor = host.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), "{\n}");
    renderer.render(tree("{\"a\": 1}"));
    EXPECT_EQ(editor->toPlainText(), "{\"a\": 1}");
    EXPECT_TRUE(sent.empty()) << "the program's writes are no edits";

    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(1);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_Space);
    ASSERT_EQ(sent, std::vector<Message>{config_changed("{ \"a\": 1}")});

    renderer.render(tree("{ \"a\": 1}"));
    EXPECT_EQ(editor->textCursor().position(), 2);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(sent.size(), 1u);
}

Element config_editor(std::string value) {
    return text_editor(std::move(value), config_changed)
        .with_input_style(input_style)
        .with_placeholder("Edit configuration JSON...")
        .with_monospace(true)
        .with_size(12)
        .with_height(Length::fixed(120));
}

// Enter adds a line; the rebuild that follows each edit leaves the cursor, the selection, the
// scroll offset and the focus where the user had them.
TEST_F(InputTest, EditorKeepsCursorSelectionScrollAndFocusAcrossRebuilds) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "  \"line" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    renderer.render(config_editor(text));
    show_active();
    auto* editor = host.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(static_cast<int>(text.size()) - 1);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1u);
    const std::string edited = text.substr(0, text.size() - 1) + "\n\n";
    EXPECT_EQ(sent[0], config_changed(edited)) << "Enter adds a line";
    const int scrolled = editor->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0) << "the editor scrolls inside its fixed height";

    renderer.render(config_editor(edited));
    EXPECT_EQ(host.findChild<QPlainTextEdit*>(), editor);
    EXPECT_EQ(editor->textCursor().position(), static_cast<int>(text.size()));
    EXPECT_EQ(editor->verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(editor->hasFocus());

    cursor.setPosition(2);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    renderer.render(config_editor(edited));
    EXPECT_EQ(editor->textCursor().selectedText(), "\"line0");

    // A state that did not take the edit puts its own text back.
    renderer.render(config_editor(text));
    EXPECT_EQ(editor->toPlainText().toStdString(), text);
    EXPECT_EQ(sent.size(), 1u);
}

// The texts of the configuration edits sent, which a failure prints as text rather than bytes.
std::vector<std::string> config_texts(const std::vector<Message>& messages) {
    std::vector<std::string> texts;
    for (const Message& m : messages) {
        const auto* edit = std::get_if<Message::ConfigTextChanged>(&m.value);
        texts.push_back(edit != nullptr ? edit->text : "(another message)");
    }
    return texts;
}

// A shown configuration editor with the keyboard focus, into which each case writes its text.
class EditorCharactersTest : public GuiTest {
  protected:
    void SetUp() override {
        renderer.render(config_editor(""));
        show_active();
        editor = host.findChild<QPlainTextEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
    }

    // Writes text as the program does, with nothing sent so far, and puts the cursor at a
    // character offset of the editor's document.
    void write_with_cursor_at(std::string text, int position) {
        sent.clear();
        renderer.render(config_editor(std::move(text)));
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(position);
        editor->setTextCursor(cursor);
    }

    QPlainTextEdit* editor = nullptr;
};

// Characters the toolkit shows as spaces or line breaks but reads back as others come back
// byte for byte once a typed character is deleted again.
TEST_F(EditorCharactersTest, WrittenCharactersComeBackAfterAnEditIsUndone) {
    struct Case {
        const char* name;
        std::string written;
        int cursor;  // in characters of the editor's document
        std::string typed;
    };
    const Case cases[] = {
        {"no-break space and line separator in a string", "\"deep\u00a0book\u2028two\"", 5,
         "\"deepx\u00a0book\u2028two\""},
        {"paragraph separator and tab", "a\u2029b\tc\u2028", 6, "a\u2029b\tc\u2028x"},
        {"carriage returns, alone and before a line feed", "x\r\ny\rz\n", 2, "x\rx\ny\rz\n"},
        {"frame marks", "\ufdd0a\ufdd1", 1, "\ufdd0xa\ufdd1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_with_cursor_at(c.written, c.cursor);
        QTest::keyClick(editor, Qt::Key_X);
        QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(config_texts(sent), (std::vector<std::string>{c.typed, c.written}));
    }
}

// Enter, Backspace and Delete beside line breaks that were written as other characters: the
// edit lands at the cursor, and a typed line break comes back as a line feed.
TEST_F(EditorCharactersTest, EditsBesideWrittenLineBreaksKeepThemInPlace) {
    struct Case {
        const char* name;
        std::string written;
        int cursor;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string sent;
    };
    const Case cases[] = {
        {"Enter in plain text", "ab", 1, Qt::Key_Return, Qt::NoModifier, "a\nb"},
        {"Shift+Enter in plain text", "ab", 1, Qt::Key_Return, Qt::ShiftModifier, "a\nb"},
        {"Enter before a paragraph separator", "a\u2029b", 1, Qt::Key_Return, Qt::NoModifier,
         "a\n\u2029b"},
        {"Enter after a paragraph separator", "a\u2029b", 2, Qt::Key_Return, Qt::NoModifier,
         "a\u2029\nb"},
        {"Backspace over a line feed before a paragraph separator", "a\n\u2029b", 2,
         Qt::Key_Backspace, Qt::NoModifier, "a\u2029b"},
        {"Delete of a paragraph separator after a line feed", "a\n\u2029b", 2, Qt::Key_Delete,
         Qt::NoModifier, "a\nb"},
        {"Backspace over the carriage return of a pair", "a\r\nb", 2, Qt::Key_Backspace,
         Qt::NoModifier, "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_with_cursor_at(c.written, c.cursor);
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(config_texts(sent), std::vector<std::string>{c.sent});
    }
}

TEST_F(InputTest, EditorIsMonospacedWithItsPlaceholderWhileEmpty) {
    renderer.render(config_editor(""));
    show_active();
    auto* editor = dynamic_cast<EditorInput*>(renderer.root_widget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->height(), 120);
    EXPECT_EQ(editor->font().pixelSize(), 12);
    // Every character as wide as the next, whichever monospaced face the system picks (some
    // report themselves as not fixed-pitch for a few wide glyphs).
    const QFontMetricsF metrics(editor->font());
    for (QChar c : QStringLiteral("W{ :.\"0")) {
        EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('i')))
            << c.toLatin1();
    }
    EXPECT_EQ(editor->placeholder(), "Edit configuration JSON...");
    // Inside the border, which takes the same grey while the pointer is over the editor.
    auto count_of = [&](QColor color) {
        const QImage image = editor->grab().toImage();
        int n = 0;
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) n += QColor(image.pixel(x, y)) == color;
        }
        return n;
    };
    EXPECT_GT(count_of(QColor(0x99, 0x99, 0x99)), 0);
    renderer.render(config_editor(" "));  // no glyph of its own to tell apart
    EXPECT_EQ(count_of(QColor(0x99, 0x99, 0x99)), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(InputTest, InputWithoutHandlerTakesNoTyping) {
    renderer.render(text_input("", "fixed", nullptr));
    show_active();
    auto* input = host.findChild<QLineEdit*>();
    input->setFocus();
    QTest::keyClicks(input, "xyz");
    EXPECT_EQ(input->text(), "fixed");
    EXPECT_TRUE(sent.empty());
}

// The border of the input style follows the input's status: hovered, focused or idle.
TEST_F(InputTest, BorderColourFollowsHoverAndFocus) {
    renderer.render(column({text_input("Search events...", "", path_changed)
                                .with_input_style(input_style)
                                .with_width(Length::fixed(200)),
                            text_input("", "other", path_changed).with_input_style(input_style)}));
    show_active();
    const QList<QLineEdit*> inputs = host.findChildren<QLineEdit*>();
    ASSERT_EQ(inputs.size(), 2);
    QLineEdit* input = inputs[0];
    auto border = [&] {
        const QImage image = input->grab().toImage();
        return QColor(image.pixel(0, image.height() / 2));
    };

    // Wherever the platform put the pointer, it is not over the input.
    input->setAttribute(Qt::WA_UnderMouse, false);
    inputs[1]->setFocus();
    EXPECT_EQ(border(), QColor(0x3E, 0x3E, 0x3E));
    input->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(border(), QColor(0x99, 0x99, 0x99));
    input->setFocus();
    EXPECT_EQ(border(), QColor(0x14, 0x73, 0xE6)) << "focus outranks hover";
    input->setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(border(), QColor(0x14, 0x73, 0xE6));
}

TEST_F(InputTest, PlaceholderShowsInItsOwnColourWhileTheInputIsEmpty) {
    auto tree = [](std::string value) {
        return text_input("Search events...", std::move(value), path_changed)
            .with_input_style(input_style)
            .with_width(Length::fixed(200))
            .with_height(Length::fixed(30));
    };
    renderer.render(tree(""));
    show_active();
    auto* input = dynamic_cast<LineInput*>(renderer.root_widget());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->placeholder(), "Search events...");
    // Focused, the border is blue whether or not the pointer rests on the input; hovered, it
    // would share the placeholder's colour.
    input->setFocus();
    auto count_of = [&](QColor color) {
        const QImage image = input->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += QColor(image.pixel(x, y)) == color;
        }
        return n;
    };
    EXPECT_GT(count_of(QColor(0x99, 0x99, 0x99)), 0);
    renderer.render(tree("typed"));
    EXPECT_EQ(count_of(QColor(0x99, 0x99, 0x99)), 0);
}

}  // namespace
}  // namespace talvora
