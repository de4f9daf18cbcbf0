/*
 * Parks the focus on the host when a rebuild disabled the widget that had it, and hands it back
 * later. before_render records the focused widget. after_render first settles an earlier parking:
 * it returns the focus once that widget is enabled and visible, or drops it if the focus left the
 * host. It then parks anew if the recorded widget is now disabled. While a widget is parked, the
 * host's filter turns Tab and Shift+Tab into a step through tab_order from the parked widget's
 * place.
 */
#include "gui/qt/focus_keeper.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace talvora {

FocusKeeper::FocusKeeper(QWidget* host, const std::vector<QPointer<QWidget>>& tab_order)
    : host_(host), tab_order_(tab_order) {
    host_->installEventFilter(this);
}

FocusKeeper::~FocusKeeper() {
    if (host_ != nullptr) host_->removeEventFilter(this);
}

void FocusKeeper::before_render() {
    had_focus_ = host_->window()->focusWidget();
}

void FocusKeeper::after_render() {
    // The earlier parking is settled before a new one is made, so a widget parked by this rebuild
    // is not handed the focus in the same call.
    if (parked_ != nullptr) {
        if (host_->window()->focusWidget() != host_) {
            parked_ = nullptr;  // the user moved the focus meanwhile
        } else if (parked_->isEnabled() && parked_->isVisible()) {
            parked_->setFocus(Qt::OtherFocusReason);
            parked_ = nullptr;
        }
    }
    QWidget* had = had_focus_;
    had_focus_ = nullptr;
    // Only a disabled widget inside the host is parked, never the host itself.
    if (had != nullptr && had != host_ && !had->isEnabled() && host_->isAncestorOf(had)) {
        parked_ = had;
        host_->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* FocusKeeper::neighbour(bool forward) const {
    const auto at = std::find(tab_order_.begin(), tab_order_.end(), parked_);
    if (at == tab_order_.end()) return nullptr;
    const auto size = static_cast<std::ptrdiff_t>(tab_order_.size());
    const std::ptrdiff_t start = at - tab_order_.begin();
    // Steps stop short of size, so the parked widget itself is never returned.
    for (std::ptrdiff_t step = 1; step < size; ++step) {
        // Adding size before the second modulo keeps the index non-negative when stepping back.
        // With size 4, start 0 and one step back, ((-1 % 4) + 4) % 4 = 3.
        const std::ptrdiff_t index = ((start + (forward ? step : -step)) % size + size) % size;
        QWidget* w = tab_order_[static_cast<std::size_t>(index)];
        if (w != nullptr && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            return w;
        }
    }
    return nullptr;
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != host_ || parked_ == nullptr || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool backward = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backward && key->key() != Qt::Key_Tab) return false;
    // Tab with Control or Alt is left to the toolkit.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    QWidget* next = neighbour(!backward);
    if (next == nullptr) return false;
    parked_ = nullptr;
    // The key is consumed so the toolkit does not move the focus a second time from the host.
    next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

}  // namespace talvora
