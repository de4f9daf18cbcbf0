#include "gui/qt/renderer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontDatabase>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "gui/qt/chart_widget.h"
#include "gui/qt/qcolor.h"
#include "gui/qt/style_sheet.h"
#include "gui/qt/widget_box.h"
#include "gui/qt/widget_button.h"
#include "gui/qt/widget_input.h"
#include "gui/qt/widget_scroll.h"
#include "gui/qt/widget_slider.h"
#include "gui/qt/widget_text.h"

namespace talvora {

// A live widget with the node properties it was last written from.
struct Renderer::Live {
    // What a node says about its own widget; handlers and children are kept elsewhere.
    struct Props {
        Length width;
        Length height;
        Padding padding;
        float spacing = 0.0f;
        AlignX align_x = AlignX::Left;
        AlignY align_y = AlignY::Top;
        std::string text;
        std::string placeholder;
        float text_size = 0.0f;
        std::optional<Rgba> text_color;
        bool wrap = true;
        bool monospace = false;
        ContainerStyleFn container_style = nullptr;
        TextInputStyleFn input_style = nullptr;
        std::string accessible_name;
        bool operator==(const Props&) const = default;
    };

    Element::Kind kind = Element::Kind::Space;
    QWidget* widget = nullptr;     // owned by its Qt parent
    std::optional<Props> written;  // none until the first write
    std::vector<Live> children;
};

namespace {

using Live = Renderer::Live;
using Props = Renderer::Live::Props;

Props props_of(const Element& node) {
    return Props{node.width,
                 node.height,
                 node.padding,
                 node.spacing,
                 node.align_x,
                 node.align_y,
                 node.text,
                 node.placeholder,
                 node.text_size,
                 node.text_color,
                 node.wrap,
                 node.monospace,
                 node.container_style,
                 node.input_style,
                 accessible_name_of(node)};
}

int pixels(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::lround(v), 0L, static_cast<long>(QWIDGETSIZE_MAX)));
}

Qt::Alignment horizontal(AlignX a) {
    switch (a) {
        case AlignX::Left:
            return Qt::AlignLeft;
        case AlignX::Center:
            return Qt::AlignHCenter;
        case AlignX::Right:
            return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

Qt::Alignment vertical(AlignY a) {
    switch (a) {
        case AlignY::Top:
            return Qt::AlignTop;
        case AlignY::Center:
            return Qt::AlignVCenter;
        case AlignY::Bottom:
            return Qt::AlignBottom;
    }
    return Qt::AlignTop;
}

// Filling lengths ignore the size hint so that stretch factors alone share the room (fill
// portions come out exact); shrinking ones never grow past their hint.
QSizePolicy::Policy policy_of(Length length) {
    switch (length.kind) {
        case Length::Kind::Fill:
        case Length::Kind::FillPortion:
            return QSizePolicy::Ignored;
        case Length::Kind::Shrink:
            return QSizePolicy::Maximum;
        case Length::Kind::Fixed:
            return QSizePolicy::Fixed;
    }
    return QSizePolicy::Maximum;
}

void write_lengths(QWidget* w, Length width, Length height) {
    QSizePolicy policy = w->sizePolicy();
    policy.setHorizontalPolicy(policy_of(width));
    policy.setVerticalPolicy(policy_of(height));
    if (policy != w->sizePolicy()) w->setSizePolicy(policy);
    if (width.kind == Length::Kind::Fixed) {
        w->setFixedWidth(pixels(width.value));
    } else {
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (height.kind == Length::Kind::Fixed) {
        w->setFixedHeight(pixels(height.value));
    } else {
        w->setMinimumHeight(0);
        w->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void write_font(QWidget* w, float size, bool monospace) {
    QFont font =
        monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QApplication::font(w);
    font.setPixelSize(std::max(1, pixels(size)));
    w->setFont(font);
}

QColor placeholder_color(const QWidget* input, TextInputStyleFn style) {
    return style != nullptr ? to_qcolor(style(InputStatus::Active).placeholder)
                            : input->palette().color(QPalette::PlaceholderText);
}

// How a child sits in its parent's layout: its stretch along the layout's direction and its
// alignment on the axes along which it does not fill (none where it fills the cell).
struct Placement {
    int stretch = 0;
    Qt::Alignment align;
};

Placement placement(const Element& parent, const Element& child) {
    const Qt::Alignment x = child.width.fills() ? Qt::Alignment() : horizontal(parent.align_x);
    const Qt::Alignment y = child.height.fills() ? Qt::Alignment() : vertical(parent.align_y);
    switch (parent.kind) {
        case Element::Kind::Column:
            return {child.height.stretch(), x};
        case Element::Kind::Row:
            return {child.width.stretch(), y};
        case Element::Kind::Container:
            return {child.height.stretch(), x | y};
        default:  // a button puts its content at the top left, inside its padding
            return {child.height.stretch(),
                    (child.width.fills() ? Qt::Alignment() : Qt::AlignLeft) |
                        (child.height.fills() ? Qt::Alignment() : Qt::AlignTop)};
    }
}

void place(QBoxLayout* box, int index, QWidget* w, Placement p) {
    if (box->stretch(index) != p.stretch) box->setStretch(index, p.stretch);
    if (box->itemAt(index)->alignment() != p.align) box->setAlignment(w, p.align);
}

// A widget that leaves the tree. Deletion waits for the event loop: the widget may be the
// one whose signal led to this render.
void retire(QWidget* w) {
    w->blockSignals(true);
    w->hide();
    w->deleteLater();
}

class Writer {
  public:
    explicit Writer(const Renderer::Dispatch& dispatch) : dispatch_(dispatch) {}

    Live create(const Element& node) {
        Live live;
        live.kind = node.kind;
        live.widget = make_widget(node.kind);
        write(live, node);
        return live;
    }

    void write(Live& live, const Element& node) {
        Props props = props_of(node);
        const Props* old = live.written ? &*live.written : nullptr;
        auto changed = [&](auto Props::*field) {
            return old == nullptr || !(old->*field == props.*field);
        };

        if (changed(&Props::width) || changed(&Props::height)) {
            write_lengths(live.widget, props.width, props.height);
        }
        if (changed(&Props::accessible_name) &&
            (old != nullptr || !props.accessible_name.empty())) {
            live.widget->setAccessibleName(QString::fromStdString(props.accessible_name));
        }
        switch (node.kind) {
            case Element::Kind::Column:
            case Element::Kind::Row:
            case Element::Kind::Container:
            case Element::Kind::Button:
                write_box(live, node, changed(&Props::padding), changed(&Props::spacing));
                break;
            case Element::Kind::Text:
                write_text(static_cast<TextWidget*>(live.widget), props, old);
                break;
            case Element::Kind::TextInput:
                write_line_input(static_cast<LineInput*>(live.widget), node, props, old);
                break;
            case Element::Kind::TextEditor:
                write_editor(static_cast<EditorInput*>(live.widget), node, props, old);
                break;
            case Element::Kind::Slider: {
                auto* slider = static_cast<SliderInput*>(live.widget);
                slider->write(SliderScale{node.range_min, node.range_max, node.step}, node.value);
                slider->set_on_slide(node.on_slide);
                break;
            }
            case Element::Kind::Scrollable:
                write_scrollable(live, node);
                break;
            case Element::Kind::Canvas:
                static_cast<ChartWidget*>(live.widget)->set_program(node.program);
                break;
            case Element::Kind::Space:
                break;
        }
        if (old == nullptr || !(*old == props)) live.written = std::move(props);
    }

  private:
    QWidget* make_widget(Element::Kind kind) {
        switch (kind) {
            case Element::Kind::Column:
            case Element::Kind::Row:
            case Element::Kind::Container: {
                auto* w = new BoxWidget();
                QBoxLayout* box = new QBoxLayout(
                    kind == Element::Kind::Row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                    w);
                // Rows and columns pack their children at the start; the room that no child
                // fills stays empty at the end.
                if (kind != Element::Kind::Container) box->addStretch(0);
                return w;
            }
            case Element::Kind::Button: {
                auto* w = new ButtonWidget(dispatch_);
                new QBoxLayout(QBoxLayout::TopToBottom, w);
                return w;
            }
            case Element::Kind::Text:
                return new TextWidget();
            case Element::Kind::TextInput:
                return new LineInput(dispatch_);
            case Element::Kind::TextEditor:
                return new EditorInput(dispatch_);
            case Element::Kind::Slider:
                return new SliderInput(dispatch_);
            case Element::Kind::Scrollable:
                return new ScrollWidget();
            case Element::Kind::Canvas:
                return new ChartWidget();
            case Element::Kind::Space:
                return new BoxWidget();
        }
        return new BoxWidget();
    }

    void write_box(Live& live, const Element& node, bool padding_changed, bool spacing_changed) {
        auto* box = static_cast<QBoxLayout*>(live.widget->layout());
        if (padding_changed) {
            box->setContentsMargins(pixels(node.padding.left), pixels(node.padding.top),
                                    pixels(node.padding.right), pixels(node.padding.bottom));
        }
        if (spacing_changed) box->setSpacing(pixels(node.spacing));
        if (node.kind == Element::Kind::Button) {
            auto* button = static_cast<ButtonWidget*>(live.widget);
            button->set_style(node.button_style);
            button->set_on_press(node.on_press);
        } else if (node.kind == Element::Kind::Container) {
            static_cast<BoxWidget*>(live.widget)->set_style(node.container_style);
        }
        write_children(live, node, box);
        // A box that shrinks holding wrapped text must be free to grow past its size hint to
        // the height its width needs: that hint counts each text as a single line.
        if (node.height.kind == Length::Kind::Shrink) {
            QSizePolicy policy = live.widget->sizePolicy();
            policy.setVerticalPolicy(box->hasHeightForWidth() ? QSizePolicy::Preferred
                                                              : QSizePolicy::Maximum);
            if (policy != live.widget->sizePolicy()) live.widget->setSizePolicy(policy);
        }
    }

    void write_children(Live& live, const Element& node, QBoxLayout* box) {
        const bool in_button = node.kind == Element::Kind::Button;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const Element& child = node.children[i];
            const int index = static_cast<int>(i);
            if (i == live.children.size()) {
                live.children.push_back(create(child));
                box->insertWidget(index, live.children.back().widget);
            } else if (live.children[i].kind != child.kind) {
                Live fresh = create(child);
                delete box->replaceWidget(live.children[i].widget, fresh.widget);
                retire(live.children[i].widget);
                live.children[i] = std::move(fresh);
            } else {
                write(live.children[i], child);
            }
            QWidget* w = live.children[i].widget;
            // The content of a button must leave the clicks to the button.
            if (in_button && !w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            place(box, index, w, placement(node, child));
        }
        while (live.children.size() > node.children.size()) {
            QWidget* w = live.children.back().widget;
            box->removeWidget(w);
            retire(w);
            live.children.pop_back();
        }
    }

    void write_scrollable(Live& live, const Element& node) {
        auto* scroll = static_cast<ScrollWidget*>(live.widget);
        if (node.children.empty()) {
            if (!live.children.empty()) {
                retire_content(scroll, scroll->takeWidget());
                live.children.clear();
            }
            return;
        }
        const Element& child = node.children.front();
        if (!live.children.empty() && live.children.front().kind == child.kind) {
            write(live.children.front(), child);
            return;
        }
        Live fresh = create(child);
        retire_content(scroll, scroll->replace_content(fresh.widget));
        live.children.clear();
        live.children.push_back(std::move(fresh));
    }

    // The scroll area gives its old content up; it stays owned until it is deleted.
    static void retire_content(ScrollWidget* scroll, QWidget* old) {
        if (old == nullptr) return;
        old->setParent(scroll);
        retire(old);
    }

    static void write_text(TextWidget* label, const Props& props, const Props* old) {
        auto changed = [&](auto Props::*field) {
            return old == nullptr || !(old->*field == props.*field);
        };
        if (changed(&Props::text)) label->setText(QString::fromStdString(props.text));
        if (changed(&Props::text_size)) label->set_text_size(props.text_size);
        if (changed(&Props::text_color)) {
            // A fresh palette inherits every role, so a text without its own colour takes the
            // one of the container or button around it.
            QPalette palette;
            if (props.text_color) {
                palette.setColor(QPalette::WindowText, to_qcolor(*props.text_color));
            }
            if (old != nullptr || props.text_color) label->setPalette(palette);
        }
        if (changed(&Props::wrap)) label->setWordWrap(props.wrap);
        // A wrapped text's height follows its width. Where it shrinks it must still be free
        // to grow past the one-line height of its size hint, which would otherwise cap it.
        if (props.height.kind == Length::Kind::Shrink) {
            QSizePolicy policy = label->sizePolicy();
            policy.setVerticalPolicy(props.wrap ? QSizePolicy::Preferred : QSizePolicy::Maximum);
            if (policy != label->sizePolicy()) label->setSizePolicy(policy);
        }
        if (changed(&Props::align_x) || changed(&Props::align_y)) {
            label->setAlignment(horizontal(props.align_x) | vertical(props.align_y));
        }
    }

    static void write_line_input(LineInput* input, const Element& node, const Props& props,
                                 const Props* old) {
        auto changed = [&](auto Props::*field) {
            return old == nullptr || !(old->*field == props.*field);
        };
        // An input already showing the node's text is left alone, so its cursor, selection
        // and focus survive the rebuild that follows each keystroke.
        const QString text = QString::fromStdString(node.text);
        if (input->text() != text) {
            const QSignalBlocker blocker(input);
            input->setText(text);
        }
        if (changed(&Props::text_size) || changed(&Props::monospace)) {
            write_font(input, props.text_size, props.monospace);
        }
        if (changed(&Props::input_style) || changed(&Props::padding)) {
            input->setStyleSheet(input_style_sheet("QLineEdit", props.input_style, props.padding));
        }
        if (changed(&Props::placeholder) || changed(&Props::input_style)) {
            input->set_placeholder(QString::fromStdString(props.placeholder),
                                   placeholder_color(input, props.input_style));
        }
        if (changed(&Props::placeholder)) {
            input->setAccessibleDescription(QString::fromStdString(props.placeholder));
        }
        input->set_on_input(node.on_input);
    }

    static void write_editor(EditorInput* editor, const Element& node, const Props& props,
                             const Props* old) {
        auto changed = [&](auto Props::*field) {
            return old == nullptr || !(old->*field == props.*field);
        };
        // Compared as bytes: a large document is neither converted nor read back from the
        // widget on each keystroke, and an editor already showing the text keeps its cursor,
        // selection, scroll offset and focus.
        if (editor->current_text() != node.text) editor->write_text(node.text);
        if (changed(&Props::text_size) || changed(&Props::monospace)) {
            write_font(editor, props.text_size, props.monospace);
        }
        if (changed(&Props::input_style) || changed(&Props::padding)) {
            editor->setStyleSheet(
                input_style_sheet("QPlainTextEdit", props.input_style, props.padding));
        }
        if (changed(&Props::placeholder) || changed(&Props::input_style)) {
            editor->set_placeholder(QString::fromStdString(props.placeholder),
                                    placeholder_color(editor, props.input_style));
        }
        if (changed(&Props::placeholder)) {
            editor->setAccessibleDescription(QString::fromStdString(props.placeholder));
        }
        editor->set_on_input(node.on_input);
    }

    const Renderer::Dispatch& dispatch_;
};

// The widgets that Tab visits, in reading order: the order of the tree.
void collect_focusable(const Live& live, std::vector<QPointer<QWidget>>& out) {
    switch (live.kind) {
        case Element::Kind::Button:
        case Element::Kind::TextInput:
        case Element::Kind::TextEditor:
        case Element::Kind::Slider:
            out.emplace_back(live.widget);
            break;
        default:
            break;
    }
    for (const Live& child : live.children) collect_focusable(child, out);
}

}  // namespace

Renderer::Renderer(QWidget* host, Dispatch dispatch)
    : host_(host), dispatch_(std::move(dispatch)), focus_(host, tab_order_) {
    if (host_->layout() == nullptr) {
        auto* box = new QBoxLayout(QBoxLayout::TopToBottom, host_);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    // The focus starts on the host rather than on the first widget that takes it, so the
    // first Tab lands on that widget and Space presses nothing unseen.
    if (host_->window()->focusWidget() == nullptr) host_->setFocus(Qt::OtherFocusReason);
}

Renderer::~Renderer() {
    // A host that is already gone took the widgets with it.
    if (host_ != nullptr && root_) delete root_->widget;
}

QWidget* Renderer::root_widget() const {
    return root_ ? root_->widget : nullptr;
}

void Renderer::render(const Element& root) {
    focus_.before_render();
    Writer writer(dispatch_);
    auto* box = static_cast<QBoxLayout*>(host_->layout());
    if (root_ && root_->kind == root.kind) {
        writer.write(*root_, root);
    } else {
        auto fresh = std::make_unique<Live>(writer.create(root));
        if (root_) {
            delete box->replaceWidget(root_->widget, fresh->widget);
            retire(root_->widget);
        } else {
            box->addWidget(fresh->widget);
        }
        root_ = std::move(fresh);
    }
    const int index = box->indexOf(root_->widget);
    // The host places the root like a button its content: at the top left where it shrinks.
    const Qt::Alignment align = (root.width.fills() ? Qt::Alignment() : Qt::AlignLeft) |
                                (root.height.fills() ? Qt::Alignment() : Qt::AlignTop);
    place(box, index, root_->widget, Placement{0, align});
    write_tab_order();
    focus_.after_render();
}

void Renderer::write_tab_order() {
    // The toolkit orders Tab by when widgets were made, and a replaced widget is made last.
    std::vector<QPointer<QWidget>> order;
    collect_focusable(*root_, order);
    if (order == tab_order_) return;
    if (!order.empty()) {
        // Tab from the host starts at the first widget. The toolkit moves a widget only
        // after one that takes the focus, so the host does for this one call.
        const Qt::FocusPolicy policy = host_->focusPolicy();
        host_->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(host_, order.front());
        host_->setFocusPolicy(policy);
    }
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    tab_order_ = std::move(order);
}

}  // namespace talvora
