// Window tests that want the table drawn at a given size: sizes the table window so that its
// drawing surface is that large. The menu bar's font follows the window's size, so the bar's
// height (what the window has beyond its surface) is read again after each resize until it stays.
#pragma once

#include <QCoreApplication>
#include <QMenuBar>
#include <QSize>
#include <QTest>

#include "ui/TableWindow.h"

// False when the bar's height does not settle.
[[nodiscard]] inline bool ResizeForSurface(zandrel::TableWindow& window, QSize surface) {
    int bar = window.height() - window.Surface()->height();
    for (int tries = 0; tries < 10; ++tries) {
        const QSize wanted(surface.width(), surface.height() + bar);
        window.resize(wanted);
        // A window smaller than its least size stays at that size.
        static_cast<void>(QTest::qWaitFor([&] { return window.size() == wanted; }, 1000));
        // The menu bar's new font lays the window out again, from a posted event.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const int now = window.height() - window.Surface()->height();
        if (now == bar) return true;
        bar = now;
    }
    return false;
}
