// The statistics module: the one function the program looks up when it loads it.
#include <QtGlobal>

#include "ui/StatisticsWindow.h"

extern "C" Q_DECL_EXPORT zandrel::StatisticsView* zandrel_make_statistics_view(
    const zandrel::StatisticsSource* source) {
    return new zandrel::StatisticsWindow(*source);
}
