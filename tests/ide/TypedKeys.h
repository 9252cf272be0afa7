// Keys typed into a widget as a user types them: characters as they stand, named keys in
// braces: {Enter} {Tab} {Up} {Down} {Left} {End} {Home} {Esc} {Undo} (Ctrl+Z). A brace that
// does not begin a key name is typed.
#pragma once

#include <QString>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <utility>

inline void TypeKeys(QWidget* widget, const QString& keys) {
    static const std::pair<const char*, Qt::Key> named[] = {
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},    {"End", Qt::Key_End}, {"Home", Qt::Key_Home}, {"Esc", Qt::Key_Escape},
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qsizetype close = keys[i] == '{' ? keys.indexOf('}', i) : -1;
        const QString name = close < 0 ? QString() : keys.mid(i + 1, close - i - 1);
        if (name == "Undo") {
            QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
            i = close;
            continue;
        }
        const auto found =
            std::find_if(std::begin(named), std::end(named), [&](const auto& entry) { return name == entry.first; });
        if (found == std::end(named)) {
            QTest::keyClick(widget, keys[i].toLatin1());
            continue;
        }
        QTest::keyClick(widget, found->second);
        i = close;
    }
}
