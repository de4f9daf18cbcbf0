#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace talvora {

// Keeps the keyboard focus's place when a rebuild disables the control that has it, such as
// a button that is disabled while its work runs. The toolkit would hand the focus to the next
// control, where Space presses something the user never chose. Instead the focus rests on
// the host, which presses nothing; Tab and Shift+Tab go on from the control's place, and the
// control gets the focus back when a rebuild enables it again, unless the user moved it.
class FocusKeeper : public QObject {
  public:
    // tab_order holds the controls Tab visits, in order, as the renderer keeps it.
    FocusKeeper(QWidget* host, const std::vector<QPointer<QWidget>>& tab_order);
    ~FocusKeeper() override;
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

    // Around each rebuild.
    void before_render();
    void after_render();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The next control after (or before) the parked one that Tab can focus, if any.
    QWidget* neighbour(bool forward) const;

    QPointer<QWidget> host_;
    const std::vector<QPointer<QWidget>>& tab_order_;
    QPointer<QWidget> had_focus_;  // before the rebuild
    QPointer<QWidget> parked_;     // disabled while it had the focus
};

}  // namespace talvora
