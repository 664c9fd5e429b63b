#include "ui/Preferences.h"

#include <QSettings>

namespace zandrel {

namespace {
// ~/.config/zandrel/zandrel.conf: the program's own name, without an organisation (which would
// move the per-user data folder too).
QSettings Store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zandrel"),
                     QStringLiteral("zandrel"));
}
}  // namespace

Preferences Preferences::Load() {
    const QSettings settings = Store();
    Preferences p;
    p.speedMs = settings.value(QStringLiteral("game/speed"), p.speedMs).toInt();
    p.sound = settings.value(QStringLiteral("game/sound"), p.sound).toBool();
    p.odds = settings.value(QStringLiteral("game/odds"), p.odds).toBool();
    p.maximised = settings.value(QStringLiteral("window/maximised"), p.maximised).toBool();
    p.geometry = settings.value(QStringLiteral("window/geometry")).toByteArray();
    return p;
}

void Preferences::Save() const {
    QSettings settings = Store();
    settings.setValue(QStringLiteral("game/speed"), speedMs);
    settings.setValue(QStringLiteral("game/sound"), sound);
    settings.setValue(QStringLiteral("game/odds"), odds);
    settings.setValue(QStringLiteral("window/maximised"), maximised);
    if (!geometry.isEmpty()) settings.setValue(QStringLiteral("window/geometry"), geometry);
    settings.sync();
}

}  // namespace zandrel
