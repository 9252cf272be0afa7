// The IDE's visual looks.
#include "ide/Looks.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One entry per look command id. The four colours are used only when window is valid, and the
// classic looks keep the style's palette.
struct SLook {
    unsigned id;
    const char* label;
    const char* style;
    QColor window;  // invalid: the style's own palette
    QColor base;
    QColor text;
    QColor highlight;
};

// Background, editing field, text and selection colours of each look.
const SLook Looks[] = {
    {210, "&Windows", "Windows", {}, {}, {}, {}},
    {211, "&Fusion", "Fusion", {}, {}, {}, {}},
    {212, "W&indows", "Windows", {}, {}, {}, {}},
    {213, "F&usion", "Fusion", {}, {}, {}, {}},
    {214, "Fu&sion", "Fusion", {}, {}, {}, {}},
    {215, "&Blue Style", "Fusion", QColor(0xD5, 0xE4, 0xF5), Qt::white, Qt::black, QColor(0x3D, 0x7E, 0xC9)},
    {216, "B&lack Style", "Fusion", QColor(0x3A, 0x3D, 0x42), QColor(0x2A, 0x2C, 0x30), QColor(0xEE, 0xEE, 0xEE),
     QColor(0xE8, 0x9A, 0x2C)},
    {217, "&Silver Style", "Fusion", QColor(0xE4, 0xE6, 0xEA), Qt::white, Qt::black, QColor(0x6B, 0x7A, 0x90)},
    {218, "&Aqua Style", "Fusion", QColor(0xD4, 0xEE, 0xEC), Qt::white, Qt::black, QColor(0x1E, 0x9A, 0x96)},
};

// Linear search over the table; an id not in it gives null.
const SLook* FindLook(unsigned id) {
    for (const SLook& look : Looks) {
        if (look.id == id) return &look;
    }
    return nullptr;
}

// Lightness runs from 0 to 255. Only Black Style counts as dark: its window colour has lightness
// (0x42 + 0x3A) / 2 = 62.
bool IsDark(const SLook& look) {
    return look.window.isValid() && look.window.lightness() < 128;
}

// Colours the table doesn't give are derived from the window colour: buttons are 6% lighter,
// alternate rows 10% lighter. Links are the highlight made 30% lighter on a dark window and 30%
// darker on a light one, so they stay readable on the page background.
QPalette PaletteOf(const SLook& look, const QPalette& standard) {
    if (!look.window.isValid()) return standard;
    QPalette palette;
    palette.setColor(QPalette::Window, look.window);
    palette.setColor(QPalette::Button, look.window.lighter(106));
    palette.setColor(QPalette::Base, look.base);
    palette.setColor(QPalette::AlternateBase, look.window.lighter(110));
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Text, look.text);
    palette.setColor(QPalette::ToolTipBase, look.base);
    palette.setColor(QPalette::ToolTipText, look.text);
    palette.setColor(QPalette::Highlight, look.highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, IsDark(look) ? look.highlight.lighter(130) : look.highlight.darker(130));
    // Disabled text is a lighter grey when the look's text is black, and a darker grey otherwise.
    const QColor disabled = look.text == Qt::black ? QColor(0x90, 0x90, 0x90) : QColor(0x80, 0x80, 0x80);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    return palette;
}

}  // namespace

QString LookLabel(unsigned look) {
    const SLook* found = FindLook(look);
    return found ? QString::fromLatin1(found->label) : QString();
}

// The style is set first, so standardPalette below is the new style's own. An unknown look gets
// Fusion and the light icon theme, and the current palette is left alone.
void ApplyLook(unsigned look) {
    const SLook* found = FindLook(look);
    QApplication::setStyle(QStyleFactory::create(found ? found->style : "Fusion"));
    // The icon theme's dark variant stays visible on a dark window.
    QIcon::setThemeName(found && IsDark(*found) ? "breeze-dark" : "breeze");
    if (found) QApplication::setPalette(PaletteOf(*found, QApplication::style()->standardPalette()));
}
