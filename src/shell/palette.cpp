/*
 * Builds a Qt palette from the theme's background, text, primary and danger colours and applies it
 * application-wide under the Fusion style with a 16-pixel font. The in-between shades come from
 * mixing background towards text at fixed fractions, so they stay between the two whether the
 * theme is light or dark.
 */
#include "shell/palette.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "gui/qt/qcolor.h"

namespace talvora {

namespace {

// Mixes a towards b by t.
QColor mix(QColor a, QColor b, float t) {
    // Linear per channel on Qt's 0 to 1 floats with alpha forced opaque; t 0 gives a and 1 gives
    // b. Example: black towards white at 0.25 gives 0.25 on each channel.
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), 1.0f);
}

}  // namespace

QPalette palette_from_theme(const Theme& theme) {
    const QColor background = to_qcolor(theme.colors.background);
    const QColor text = to_qcolor(theme.colors.text);
    const QColor primary = to_qcolor(theme.colors.primary);
    const QColor danger = to_qcolor(theme.colors.danger);
    const QColor weak = mix(background, text, 0.1f);     // raised surfaces, buttons
    const QColor strong = mix(background, text, 0.25f);  // borders, sliders' grooves
    // More than halfway to the text colour, so placeholder and disabled text sit closer to the
    // text than the 0.25 border shade does.
    const QColor muted = mix(background, text, 0.55f);

    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::AlternateBase, weak);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, weak);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, danger);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::ToolTipBase, weak);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Light, strong);
    palette.setColor(QPalette::Midlight, strong);
    palette.setColor(QPalette::Mid, weak);
    // darker(130) divides the background's brightness by 1.3.
    palette.setColor(QPalette::Dark, background.darker(130));
    palette.setColor(QPalette::Shadow, QColor(Qt::black));
    // setColor without a group sets every group, so these disabled overrides must come after the
    // calls above or they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, muted);
    }
    return palette;
}

void apply_client_look(const Theme& theme) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette_from_theme(theme));
    QFont font = QApplication::font();
    font.setPixelSize(16);
    QApplication::setFont(font);
}

}  // namespace talvora
