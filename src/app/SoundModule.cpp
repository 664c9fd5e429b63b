// The sound module: the one function the program looks up when it loads it.
#include <QString>
#include <QtGlobal>

#include "ui/SoundBank.h"

extern "C" Q_DECL_EXPORT zandrel::SoundPlayer* zandrel_make_sound_player(const char* dir) {
    return new zandrel::SoundBank(QString::fromUtf8(dir));
}
