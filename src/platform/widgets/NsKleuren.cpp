/*
 * Converts stored colour numbers to QColor and back. NaarQColor splits the bytes, or asks the
 * palette through rolVan when the top byte is set; VanQColor writes plain RGB, so a system colour
 * sent both ways comes back fixed at the colour it had at that moment.
 */
#include "platform/widgets/NsKleuren.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// An index without a case of its own takes the window colour, so the lookup has no failure to
// report.
QPalette::ColorRole rolVan(int index)
{
    switch (index) {
    case 5: return QPalette::Base;               // window
    case 8: return QPalette::Text;               // window text
    case 2:
    case 13: return QPalette::Highlight;         // active caption, selection
    case 9:
    case 14: return QPalette::HighlightedText;   // caption text, selected text
    case 16: return QPalette::Mid;               // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;             // 3D highlight
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 15: return QPalette::Button;            // button face
    default: return QPalette::Window;
    }
}

} // namespace

namespace NsKleuren {

QColor NaarQColor(int32_t kleurwaarde)
{
    const auto waarde = static_cast<uint32_t>(kleurwaarde);
    if ((waarde & 0xFF000000u) != 0)
        return QGuiApplication::palette().color(rolVan(static_cast<int>(waarde & 0xFFu)));
    // 0x000080FF gives red 255, green 128 and blue 0.
    return QColor(static_cast<int>(waarde & 0xFFu), static_cast<int>((waarde >> 8) & 0xFFu),
                  static_cast<int>((waarde >> 16) & 0xFFu));
}

int32_t VanQColor(const QColor& kleur)
{
    return Rgb(kleur.red(), kleur.green(), kleur.blue());
}

} // namespace NsKleuren
