#pragma once

#include <QPointer>
#include <QSlider>
#include <functional>

#include "app/message.h"
#include "gui/qt/focus_frame.h"

namespace talvora {

// Maps a float range with a step onto the integer positions of the toolkit's slider.
struct SliderScale {
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.01f;

    // Number of steps from min to max; 0 for an empty or inverted range.
    int steps() const;
    int position_of(float value) const;
    // The value at a position: min + position * step, and max itself at the last position.
    float value_at(int position) const;
    bool operator==(const SliderScale&) const = default;
};

// A horizontal slider that sends its value only when the user moves it. Assistive technology
// reads and sets its value on the float scale, not the toolkit's integer positions. The wheel
// moves it only once the user has focused it; otherwise the wheel scrolls what holds it.
// Focused by the keyboard, it shows a ring around its groove and handle; focused by a click,
// none.
class SliderInput : public QSlider {
  public:
    explicit SliderInput(std::function<void(Message)> sink);
    ~SliderInput() override;
    SliderInput(const SliderInput&) = delete;
    SliderInput& operator=(const SliderInput&) = delete;

    void set_on_slide(const std::function<Message(float)>& on_slide);
    // Writes the scale and the value without sending anything.
    void write(const SliderScale& scale, float value);

    const SliderScale& scale() const { return scale_; }
    // The value the slider stands at: the one written while the slider shows it, else the
    // value of the position the user moved it to.
    float current_value() const;
    // Moves the slider to the position nearest value as the user would, sending the message.
    void move_to(float value);

  protected:
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionSlider* option) const override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // The toolkit's positions: one per step of the scale.
    void set_range();
    // Shows the focus ring while the keyboard focus is here, and only then.
    void show_focus_ring();

    std::function<void(Message)> sink_;
    std::function<Message(float)> on_slide_;
    SliderScale scale_;
    float written_ = 0.0f;
    // The style draws groove and handle nearly edge to edge, so the ring goes outside.
    QPointer<FocusFrame> ring_;
    bool keyboard_focus_ = true;  // how the focus came last
};

}  // namespace talvora
