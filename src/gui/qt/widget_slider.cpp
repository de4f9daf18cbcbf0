#include "gui/qt/widget_slider.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "gui/qt/focus_ring.h"
#include "gui/qt/qcolor.h"

namespace talvora {

namespace {

// More positions than this make no visible difference and keep the ints far from overflow.
constexpr double kMaxSteps = 1'000'000.0;

// The toolkit's own slider interface speaks in integer positions; this one in the values the
// page set.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SliderAccessible(SliderInput* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(slider()->current_value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override {
        return static_cast<double>(slider()->current_value());
    }
    void setCurrentValue(const QVariant& value) override {
        if (slider()->isEnabled()) slider()->move_to(value.toFloat());
    }
    QVariant minimumValue() const override { return static_cast<double>(slider()->scale().min); }
    QVariant maximumValue() const override { return static_cast<double>(slider()->scale().max); }
    QVariant minimumStepSize() const override {
        return static_cast<double>(slider()->scale().step);
    }

  private:
    SliderInput* slider() const { return static_cast<SliderInput*>(widget()); }
};

QAccessibleInterface* slider_accessible(const QString& /*class_name*/, QObject* object) {
    if (auto* slider = dynamic_cast<SliderInput*>(object)) return new SliderAccessible(slider);
    return nullptr;
}

}  // namespace

int SliderScale::steps() const {
    const double span = static_cast<double>(max) - static_cast<double>(min);
    if (!(span > 0.0) || !std::isfinite(span)) return 0;
    if (!(step > 0.0f) || !std::isfinite(step)) return 1;
    // The last step may be shorter than the others, so that max itself can be reached; a
    // quotient a rounding error away from a whole number counts as that number.
    const double quotient = span / step;
    const double whole = std::round(quotient);
    const double n = std::abs(quotient - whole) <= 1e-6 * whole ? whole : std::ceil(quotient);
    return static_cast<int>(std::clamp(n, 1.0, kMaxSteps));
}

int SliderScale::position_of(float value) const {
    const int n = steps();
    if (n == 0 || std::isnan(value)) return 0;
    if (value >= max) return n;
    const double t = (static_cast<double>(value) - min) / (n == 1 ? max - min : step);
    return static_cast<int>(std::clamp(std::round(t), 0.0, static_cast<double>(n)));
}

float SliderScale::value_at(int position) const {
    const int n = steps();
    if (n == 0 || position <= 0) return min;
    if (position >= n) return max;
    const double value = static_cast<double>(min) + static_cast<double>(step) * position;
    return static_cast<float>(std::min(value, static_cast<double>(max)));
}

SliderInput::SliderInput(std::function<void(Message)> sink)
    : QSlider(Qt::Horizontal), sink_(std::move(sink)) {
    static const bool accessible_installed = [] {
        QAccessible::installFactory(&slider_accessible);
        return true;
    }();
    (void)accessible_installed;
    // A click or Tab focuses it, the wheel never: sliders pass under the pointer while a list
    // scrolls, and one the wheel focused would take the rest of the scroll. Set here rather
    // than left to the style, which may pick a policy with the wheel in it.
    setFocusPolicy(Qt::StrongFocus);
    // The positions of the scale it starts with, which a page's scale may equal: write() sets
    // the range only when the scale changes, and the toolkit's own range is not the scale's.
    set_range();
    // Emitted for drags, clicks, keys and the wheel, with the new position not yet applied;
    // programmatic writes never trigger an action.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int /*action*/) {
        const int position = sliderPosition();
        if (position == value()) return;
        if (on_slide_ && sink_) sink_(on_slide_(scale_.value_at(position)));
    });
}

SliderInput::~SliderInput() {
    delete ring_;
}

void SliderInput::set_on_slide(const std::function<Message(float)>& on_slide) {
    on_slide_ = on_slide;
    if (isEnabled() != static_cast<bool>(on_slide_)) setEnabled(static_cast<bool>(on_slide_));
}

void SliderInput::write(const SliderScale& scale, float value) {
    const QSignalBlocker blocker(this);
    if (!(scale == scale_)) {
        scale_ = scale;
        set_range();
    }
    written_ = value;
    const int position = scale_.position_of(value);
    if (this->value() != position) setValue(position);
}

void SliderInput::set_range() {
    const int n = scale_.steps();
    setRange(0, n);
    setPageStep(std::max(1, n / 10));
}

float SliderInput::current_value() const {
    const int position = sliderPosition();
    const bool shown = written_ >= scale_.min && written_ <= scale_.max &&
                       position == scale_.position_of(written_);
    return shown ? written_ : scale_.value_at(position);
}

void SliderInput::wheelEvent(QWheelEvent* event) {
    // Unfocused, the wheel is the page's: ignored, it goes on to the scroll area around.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSlider::wheelEvent(event);
}

bool SliderInput::event(QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Unlike a button, a click focuses a slider; that focus shows no ring, even once the
        // keyboard has moved the focus elsewhere in the window. Focus handed back (a window
        // activated again) keeps the way it came before.
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
                keyboard_focus_ = false;
                break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                keyboard_focus_ = true;
                break;
            default:
                break;
        }
    }
    const bool handled = QSlider::event(event);
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::PaletteChange:
            show_focus_ring();
            break;
        default:
            break;
    }
    return handled;
}

void SliderInput::initStyleOption(QStyleOptionSlider* option) const {
    QSlider::initStyleOption(option);
    // The style marks the focused handle once the keyboard has moved the focus in the window;
    // a slider a click focused shows no mark.
    if (!keyboard_focus_) option->state &= ~QStyle::State_KeyboardFocusChange;
}

void SliderInput::show_focus_ring() {
    if (!keyboard_focus_ || !shows_focus_ring(*this) || !isVisible()) {
        delete ring_;
        return;
    }
    if (ring_ == nullptr) ring_ = new FocusFrame(this);
    ring_->set_color(
        focus_ring_color(std::nullopt, from_qcolor(palette().color(QPalette::WindowText)),
                         from_qcolor(palette().color(QPalette::Highlight)), backdrop_of(*this)));
}

void SliderInput::move_to(float value) {
    // A move through the slider's own action path, so it sends like a key or a drag does.
    setSliderPosition(scale_.position_of(value));
}

}  // namespace talvora
