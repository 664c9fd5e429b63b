// What a player sets once and expects to find again next time, kept per user in the desktop's
// settings (never in the session file): the pace, the sound, the odds, and where the window was.
#pragma once

#include <QByteArray>

namespace zandrel {

struct Preferences {
    int speedMs = 600;  // the pause of the pace chosen last
    bool sound = true;
    bool odds = false;  // the odds beside the table
    bool maximised = true;
    QByteArray geometry;  // the window's place and size when it is not maximised

    static Preferences Load();
    void Save() const;
};

}  // namespace zandrel
