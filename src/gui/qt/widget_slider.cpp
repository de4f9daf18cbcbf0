#include "gui/qt/widget_slider.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

// More positions than this make no visible difference and keep the ints far from overflow.
constexpr double kMaxSteps = 1'000'000.0;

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
    // Emitted for drags, clicks, keys and the wheel, with the new position not yet applied;
    // programmatic writes never trigger an action.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int /*action*/) {
        const int position = sliderPosition();
        if (position == value()) return;
        if (on_slide_ && sink_) sink_(on_slide_(scale_.value_at(position)));
    });
}

void SliderInput::set_on_slide(const std::function<Message(float)>& on_slide) {
    on_slide_ = on_slide;
    if (isEnabled() != static_cast<bool>(on_slide_)) setEnabled(static_cast<bool>(on_slide_));
}

void SliderInput::write(const SliderScale& scale, float value) {
    const QSignalBlocker blocker(this);
    if (!(scale == scale_)) {
        scale_ = scale;
        const int n = scale.steps();
        setRange(0, n);
        setPageStep(std::max(1, n / 10));
    }
    const int position = scale_.position_of(value);
    if (this->value() != position) setValue(position);
}

}  // namespace talvora
