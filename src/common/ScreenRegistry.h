#pragma once

#include "common/ScreenContext.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

namespace tamberlo {

// Makes a new instance of one screen from the context it works on: a widget
// whose constructor runs the screen's load and sets its window caption. The main
// window puts it into a child window shown maximized, and makes it again only
// after it was closed.
//
// Closing: a screen closes itself with close() (its Close button, Escape, ...).
// When the screen accepts the close, its child window closes with it and both
// are deleted; the next menu choice builds and loads the screen afresh.
using ScreenFactory = std::function<QWidget *(const ScreenContext &)>;

// The screens the main window can open, by form name ("frmenroll",
// "frmcountrymaster", ...). Each screen library adds its own.
class ScreenRegistry
{
public:
    void add(const QString &formName, ScreenFactory factory) { factories_.insert(formName, std::move(factory)); }

    template <typename Screen>
    void add(const QString &formName)
    {
        add(formName, [](const ScreenContext &context) { return new Screen(context); });
    }

    // The factory of a form; empty when no library provides it.
    ScreenFactory find(const QString &formName) const { return factories_.value(formName); }

private:
    QHash<QString, ScreenFactory> factories_;
};

} // namespace tamberlo
