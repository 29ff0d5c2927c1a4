#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace Color {
namespace {
struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indices, in their numeric order, mapped to the palette entry that plays the
// same part on this desktop.
constexpr std::array<std::optional<SystemColor>, 31> SystemColors{{
    SystemColor{QPalette::Active, QPalette::Button},          // scroll bar
    SystemColor{QPalette::Active, QPalette::Window},          // desktop background
    SystemColor{QPalette::Active, QPalette::Highlight},       // active caption
    SystemColor{QPalette::Inactive, QPalette::Mid},           // inactive caption
    SystemColor{QPalette::Active, QPalette::Window},          // menu
    SystemColor{QPalette::Active, QPalette::Base},            // window
    SystemColor{QPalette::Active, QPalette::Shadow},          // window frame
    SystemColor{QPalette::Active, QPalette::WindowText},      // menu text
    SystemColor{QPalette::Active, QPalette::Text},            // window text
    SystemColor{QPalette::Active, QPalette::HighlightedText}, // caption text
    SystemColor{QPalette::Active, QPalette::Window},          // active border
    SystemColor{QPalette::Inactive, QPalette::Window},        // inactive border
    SystemColor{QPalette::Active, QPalette::Mid},             // application workspace
    SystemColor{QPalette::Active, QPalette::Highlight},       // highlight
    SystemColor{QPalette::Active, QPalette::HighlightedText}, // highlight text
    SystemColor{QPalette::Active, QPalette::Button},          // button face
    SystemColor{QPalette::Active, QPalette::Dark},            // button shadow
    SystemColor{QPalette::Disabled, QPalette::Text},          // grey text
    SystemColor{QPalette::Active, QPalette::ButtonText},      // button text
    SystemColor{QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    SystemColor{QPalette::Active, QPalette::Light},           // button highlight
    SystemColor{QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    SystemColor{QPalette::Active, QPalette::Midlight},        // 3D light
    SystemColor{QPalette::Active, QPalette::ToolTipText},     // info text
    SystemColor{QPalette::Active, QPalette::ToolTipBase},     // info background
    std::nullopt,                                             // unused index
    SystemColor{QPalette::Active, QPalette::Link},            // hot light
    SystemColor{QPalette::Active, QPalette::Highlight},       // gradient active caption
    SystemColor{QPalette::Inactive, QPalette::Mid},           // gradient inactive caption
    SystemColor{QPalette::Active, QPalette::Highlight},       // menu highlight
    SystemColor{QPalette::Active, QPalette::Window},          // menu bar
}};
} // namespace

TColor ColorToRGB(TColor color, const QPalette& palette) {
    if (color >= 0)
        return color;
    const auto index = static_cast<std::size_t>(color & 0xFF);
    // An index with no palette entry resolves to black, so a skin with a stray index still draws.
    if (index >= SystemColors.size() || !SystemColors[index])
        return 0;
    return FromQColor(palette.color(SystemColors[index]->group, SystemColors[index]->role));
}

TColor ColorToRGB(TColor color) {
    if (color >= 0)
        return color;
    return ColorToRGB(color, qGuiApp ? QGuiApplication::palette() : QPalette());
}

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(Red(rgb), Green(rgb), Blue(rgb));
}

TColor FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace Color
