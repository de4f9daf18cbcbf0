/*
 * Checks that rendering a new element tree updates the existing widgets rather than rebuilding
 * them. Tests render one tree, keep widgets by pointer or QPointer, render a second tree and
 * compare. An unchanged tree must keep every widget and cause no style, palette, font, child or
 * enabled-state events, and changed properties are written to the same widgets. A node of another
 * kind replaces only the widget at its position, and a canvas keeps its widget while taking the
 * new program. Deferred deletions are run before checking that replaced widgets are gone.
 */
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <set>

#include "gui/canvas_program.h"
#include "gui/qt/chart_widget.h"
#include "gui/qt/widget_box.h"
#include "gui/qt/widget_scroll.h"
#include "gui_fixture.h"
#include "views/styles.h"

namespace talvora {
namespace {

// Returns the first label, searched recursively, whose text matches exactly, or nullptr when none
// does.
QLabel* label_with(QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

// Every live widget under the host, deletions already run.
QSet<QWidget*> widgets_of(QWidget& host) {
    // Widgets the renderer has queued for deletion would otherwise still be counted, and two
    // renders of the same tree would yield different sets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> all = host.findChildren<QWidget*>();
    return QSet<QWidget*>(all.begin(), all.end());
}

// A tree with one node of every kind but Canvas, styled the way the pages style them.
Element sample_tree(std::string title, std::string path) {
    Element nav = button(text("A"), navigate(Page::Analysis));
    nav.with_button_style(nav_button_inactive);
    Element card =
        container(
            column({text(std::move(title)).with_size(13).with_color(COLOR_TEXT),
                    text_input("Path", std::move(path), path_changed).with_input_style(input_style),
                    text_editor(
                        "{}", [](std::string t) { return Message{Message::ConfigTextChanged{t}}; })
                        .with_input_style(input_style),
                    slider(0.0f, 1.0f, 0.5f, 0.1f,
                           [](float v) {
                               // The slider's handler only builds its message when it is called,
                               // so rendering this tree sends nothing, which the tests check
                               // through sent.
                               return Message{Message::SetEventSeverity{0, v}};
                           })}))
            .with_container_style(card_style)
            .with_padding(Padding::all(16));
    // nav is copied into the row, so the tree still holds exactly one button node.
    return column({row({nav, space(Length::fill(), Length::fixed(8))}).with_spacing(6),
                   scrollable(column({std::move(card), text("footer")}))});
}

// Property writes a render makes to existing widgets, seen as the events they cause.
class WriteRecorder : public QObject {
  public:
    // Records only the event types that a property or child write causes, tagged with the class
    // name of the receiving object. Returning false lets every event reach its target, so
    // recording does not change what the widgets do.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::StyleChange:
            case QEvent::PaletteChange:
            case QEvent::FontChange:
            case QEvent::ChildAdded:
            case QEvent::ChildRemoved:
            case QEvent::EnabledChange:
                seen.emplace_back(watched->metaObject()->className(), event->type());
                break;
            default:
                break;
        }
        return false;
    }
    std::vector<std::pair<std::string, QEvent::Type>> seen;
};

using RenderTest = GuiTest;

TEST_F(RenderTest, UnchangedTreeKeepsEveryWidgetAndWritesNothing) {
    renderer.render(sample_tree("Title", "a.csv"));
    show_active();
    lay_out();
    const QSet<QWidget*> before = widgets_of(host);
    // More than ten widgets shows that the tree really produced its nested widgets before the two
    // sets are compared.
    ASSERT_GT(before.size(), 10);

    WriteRecorder recorder;
    // Installing the filter on the application catches events for every widget. Posted events are
    // flushed before removal so that queued writes are recorded too.
    qApp->installEventFilter(&recorder);
    renderer.render(sample_tree("Title", "a.csv"));
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&recorder);

    EXPECT_TRUE(recorder.seen.empty())
        << recorder.seen.front().first << " got event " << recorder.seen.front().second;
    EXPECT_EQ(widgets_of(host), before);
    EXPECT_TRUE(sent.empty());
}

// The title and path change between renders, so the same widget set must remain. The program's
// write of the path must not come back as a path-changed message.
TEST_F(RenderTest, ChangedPropertiesAreWrittenInPlace) {
    renderer.render(sample_tree("Title", "a.csv"));
    const QSet<QWidget*> before = widgets_of(host);
    QLabel* title = label_with(&host, "Title");
    ASSERT_NE(title, nullptr);

    renderer.render(sample_tree("Other title", "b.csv"));

    EXPECT_EQ(widgets_of(host), before);
    EXPECT_EQ(title->text(), "Other title");
    EXPECT_EQ(host.findChild<QLineEdit*>()->text(), "b.csv");
    EXPECT_TRUE(sent.empty()) << "a text written by the program is no user edit";
}

// Three labels become an input and one label. At position 0 the kind changes, so the label is
// replaced; position 1 stays a label and is reused with its new text; position 2 has no node left
// and is deleted.
TEST_F(RenderTest, NodeOfAnotherKindReplacesTheWidgetAtItsPosition) {
    renderer.render(column({text("first"), text("second"), text("third")}));
    QPointer<QLabel> first = label_with(&host, "first");
    QPointer<QLabel> second = label_with(&host, "second");
    QPointer<QLabel> third = label_with(&host, "third");
    QPointer<QWidget> root = renderer.root_widget();

    renderer.render(column({text_input("", "typed", path_changed), text("second, again")}));
    // A QPointer only turns null once the deferred deletions have run.
    flush_deletes();

    EXPECT_TRUE(first.isNull()) << "a text input does not reuse the label";
    EXPECT_TRUE(third.isNull()) << "surplus widgets are deleted";
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->text(), "second, again");
    EXPECT_EQ(renderer.root_widget(), root.data());
    auto* input = host.findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "typed");
    auto* layout = renderer.root_widget()->layout();
    EXPECT_EQ(layout->itemAt(0)->widget(), input) << "the new widget takes the old one's place";
    EXPECT_EQ(layout->itemAt(1)->widget(), second.data());

    // The root itself is replaced the same way.
    renderer.render(text("alone"));
    flush_deletes();
    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(qobject_cast<QLabel*>(renderer.root_widget())->text(), "alone");
    // After the root is replaced, only the new label remains under the host: the old column and
    // all of its children are gone.
    EXPECT_EQ(host.findChildren<QWidget*>().size(), 1);
}

// The root stays a scrollable, so the scroll widget is reused, and only its content, which changes
// from a label to a column, is replaced.
TEST_F(RenderTest, ScrollContentOfAnotherKindIsReplaced) {
    renderer.render(scrollable(text("old content")));
    auto* scroll = dynamic_cast<ScrollWidget*>(renderer.root_widget());
    ASSERT_NE(scroll, nullptr);
    QPointer<QWidget> old = scroll->widget();

    renderer.render(scrollable(column({text("new content")})));
    flush_deletes();

    EXPECT_EQ(renderer.root_widget(), scroll);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(scroll->widget(), nullptr);
    EXPECT_NE(label_with(scroll->widget(), "new content"), nullptr);
}

// A drawing that draws nothing; programs are compared by their number.
class NumberProgram : public CanvasProgram {
  public:
    explicit NumberProgram(int n) : n_(n) {}
    void draw(Frame& /*frame*/) const override {}
    // Two programs count as the same only when both are NumberProgram and hold the same number.
    bool same_as(const CanvasProgram& other) const override {
        const auto* same = dynamic_cast<const NumberProgram*>(&other);
        return same != nullptr && same->n_ == n_;
    }

  private:
    int n_;
};

// The fill width shows up as an Ignored horizontal size policy, and the fixed height as a maximum
// height of 120.
TEST_F(RenderTest, CanvasKeepsItsWidgetAndTakesEachNewProgram) {
    auto tree = [](int n) {
        return canvas(std::make_shared<NumberProgram>(n), Length::fill(), Length::fixed(120));
    };
    renderer.render(tree(1));
    auto* chart = dynamic_cast<ChartWidget*>(renderer.root_widget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->maximumHeight(), 120);
    EXPECT_EQ(chart->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    const auto next = std::make_shared<NumberProgram>(2);
    renderer.render(canvas(next, Length::fill(), Length::fixed(120)));
    EXPECT_EQ(renderer.root_widget(), chart);
    // The reused chart must hold the very shared pointer passed in, since program 2 differs from
    // program 1.
    EXPECT_EQ(chart->program(), next);
}

// Growing a one-child row to three must keep a and append b and c after it in layout order. The
// loop skips items that are not labels.
TEST_F(RenderTest, NewChildrenAreAppendedInOrder) {
    renderer.render(row({text("a")}));
    renderer.render(row({text("a"), text("b"), text("c")}));
    auto* layout = renderer.root_widget()->layout();
    std::vector<QString> order;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) {
            order.push_back(label->text());
        }
    }
    EXPECT_EQ(order, (std::vector<QString>{"a", "b", "c"}));
}

// Labels without their own colour take the card's text colour, and a label with its own colour
// keeps it. The nested container carries no text colour, so the outer one reaches its label.
TEST_F(RenderTest, ContainerStyleColoursTextsWithoutTheirOwnColour) {
    constexpr Rgba kOwn = Rgba::rgb8(0xFF, 0x45, 0x3A);
    renderer.render(
        container(column({text("inherits"), text("own").with_color(kOwn),
                          container(text("nested")).with_container_style(status_dot_style)}))
            .with_container_style(card_style)
            .with_width(Length::fill())
            .with_height(Length::fill()));
    show_active();
    lay_out();

    const QColor text_color = QColor(0xE1, 0xE1, 0xE1);
    EXPECT_EQ(label_with(&host, "inherits")->palette().color(QPalette::WindowText), text_color);
    EXPECT_EQ(label_with(&host, "own")->palette().color(QPalette::WindowText),
              QColor(0xFF, 0x45, 0x3A));
    EXPECT_EQ(label_with(&host, "nested")->palette().color(QPalette::WindowText), text_color)
        << "a container without a text colour leaves the outer one in place";

    // The card paints its background inside its 1 px border.
    const QImage image = renderer.root_widget()->grab().toImage();
    // Three pixels up from the bottom lies inside the 1 px border, and the bottom row is the
    // border itself.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 3)), QColor(0x2D, 0x2D, 0x2D));
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() - 1)), QColor(0x3E, 0x3E, 0x3E));

    // Dropping the text colour gives the texts back the colour they had without it.
    const QColor plain = host.palette().color(QPalette::WindowText);
    renderer.render(container(column({text("inherits")})).with_width(Length::fill()));
    EXPECT_EQ(label_with(&host, "inherits")->palette().color(QPalette::WindowText), plain);
}

// Markup must show literally, size 22 must be set as a pixel size rather than a point size, and
// word wrap must be on.
TEST_F(RenderTest, TextsArePlainAndSizedInPixels) {
    renderer.render(text("<b>not bold</b>").with_size(22));
    auto* label = qobject_cast<QLabel*>(renderer.root_widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->font().pixelSize(), 22);
    EXPECT_TRUE(label->wordWrap());
}

}  // namespace
}  // namespace talvora
