// Keys typed into a widget as a user types them: characters as they stand, named keys in
// braces: {Enter} {Tab} {Up} {Down} {Left} {Right} {End} {Home} {Esc} {Backspace} {Delete}
// {Shift+Down} {Shift+Home} (selecting) {Ctrl+Home} {Undo} (Ctrl+Z) {Redo} (Ctrl+Y) {Ctrl+Shift+Z}
// {Cut} (Ctrl+X) {Paste} (Ctrl+V). A brace that does not begin a key name is typed.
#pragma once

#include <QString>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <tuple>

inline void TypeKeys(QWidget* widget, const QString& keys) {
    static const std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers> named[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},
        {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Right", Qt::Key_Right, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
        {"Delete", Qt::Key_Delete, Qt::NoModifier},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
        {"Undo", Qt::Key_Z, Qt::ControlModifier},
        {"Redo", Qt::Key_Y, Qt::ControlModifier},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier},
        {"Cut", Qt::Key_X, Qt::ControlModifier},
        {"Paste", Qt::Key_V, Qt::ControlModifier},
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype close = keys[i] == '{' ? keys.indexOf('}', i) : -1;
        const QString name = close < 0 ? QString() : keys.mid(i + 1, close - i - 1);
        const auto found = std::find_if(std::begin(named), std::end(named),
                                        [&](const auto& entry) { return name == std::get<0>(entry); });
        if (found == std::end(named)) {
            QTest::keyClick(widget, keys[i].toLatin1());
            continue;
        }
        QTest::keyClick(widget, std::get<1>(*found), std::get<2>(*found));
        i = close;
    }
}
