#include "ui/TableWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "dialogs/HelpPages.h"

namespace zandrel {

void TableWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto command = [this](QAction* action, const char* name, Command c) {
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, c] { Run(c); });
        return action;
    };
    MnuNew = command(bar->addAction("&Play New Session"), "MnuNew", Command::NewSession);
    MnuSaved = command(bar->addAction("&Load Last Session"), "MnuSaved", Command::LoadSession);
    QMenu* speed = bar->addMenu("Adjust &Speed");
    speed->setObjectName("MnuSpeed");
    struct SpeedItem {
        const char* name;
        const char* caption;
        QKeyCombination key;
        Command command;
    };
    const std::array<SpeedItem, 5> speeds{{
        {"MnuVF", "Very Fast", Qt::CTRL | Qt::Key_V, Command::SpeedVeryFast},
        {"MnuFast", "Fast", Qt::CTRL | Qt::Key_F, Command::SpeedFast},
        {"MnuNormal", "Normal", Qt::CTRL | Qt::Key_N, Command::SpeedNormal},
        {"MnuMedium", "Medium", Qt::CTRL | Qt::Key_M, Command::SpeedMedium},
        {"MnuSlow", "Slow", Qt::CTRL | Qt::Key_S, Command::SpeedSlow},
    }};
    // The speed in force is the checked one.
    auto* paces = new QActionGroup(this);
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const SpeedItem& item = speeds[i];
        QAction* action = command(speed->addAction(item.caption), item.name, item.command);
        action->setShortcut(QKeySequence(item.key));
        action->setCheckable(true);
        paces->addAction(action);
        speedActions_[i] = {action, item.command};
    }
    speed->addSeparator();
    MnuSound = speed->addAction("S&ound");
    MnuSound->setObjectName("MnuSound");
    MnuSound->setCheckable(true);
    MnuSound->setChecked(true);
    connect(MnuSound, &QAction::toggled, this, [this](bool on) {
        if (onSoundChanged) onSoundChanged(on);
    });
    QAction* help = bar->addAction("&Help");
    help->setObjectName("MnuHelp");
    connect(help, &QAction::triggered, this, [this] { Help().ShowHelp(); });
    MnuName = command(bar->addAction("&Change Name"), "MnuName", Command::ChangeName);
    MnuStats = command(bar->addAction("&Delete Statistics"), "MnuStats", Command::DeleteStatistics);
    QAction* values = bar->addAction("Poker Hand &Values");
    values->setObjectName("MnuValues");
    connect(values, &QAction::triggered, this, [this] { Help().ShowValues(); });
    command(bar->addAction("E&xit"), "MnuExit", Command::Exit);
    QAction* about = bar->addAction("&About");
    about->setObjectName("MnuAbout");
    connect(about, &QAction::triggered, this, &TableWindow::ShowAbout);

    // The hand history, read-only, so always at hand, even in the middle of a hand.
    QMenu* history = bar->addMenu("H&istory");
    history->setObjectName("MnuHistory");
    QAction* log = history->addAction("Hand &Log");
    log->setObjectName("MnuHandLog");
    connect(log, &QAction::triggered, this, [this] {
        if (onShowHandLog) onShowHandLog();
    });
    QAction* statistics = history->addAction("&Statistics");
    statistics->setObjectName("MnuStatistics");
    connect(statistics, &QAction::triggered, this, [this] {
        if (onShowStatistics) onShowStatistics();
    });
    // What each choice is worth, beside the table; off until the player turns it on.
    MnuOdds = history->addAction("&Odds");
    MnuOdds->setObjectName("MnuOdds");
    MnuOdds->setCheckable(true);
    MnuOdds->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(MnuOdds, &QAction::toggled, this, [this](bool on) {
        SetOddsOn(on);
        if (onOddsChanged) onOddsChanged(on);
    });

    // Who plays the computer seats from the next session on; the game tells the player so.
    QMenu* table = bar->addMenu("&Table");
    table->setObjectName("MnuTable");
    auto* opponents = new QActionGroup(this);
    MnuAsWritten = command(table->addAction("Opponents: &As Written"), "MnuAsWritten",
                           Command::OpponentsAsWritten);
    MnuSharp = command(table->addAction("Opponents: &Sharp"), "MnuSharp", Command::OpponentsSharp);
    for (QAction* action : {MnuAsWritten, MnuSharp}) {
        action->setCheckable(true);
        opponents->addAction(action);
    }
}

namespace {

// The width the menu bar needs to show every menu side by side in `font`, measured as the bar
// lays out its items.
int MenuBarWidth(const QMenuBar& bar, const QFont& font) {
    const QFontMetrics metrics(font);
    const QStyle* style = bar.style();
    int width = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar) +
                     style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, &bar));
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, &bar);
    for (QAction* action : bar.actions()) {
        if (!action->isVisible()) continue;
        QStyleOptionMenuItem option;
        option.initFrom(&bar);
        option.font = font;
        option.fontMetrics = metrics;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = action->text();
        const QSize text = metrics.size(Qt::TextShowMnemonic, action->text());
        width +=
            style->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, &bar).width() + spacing;
    }
    return width;
}

}  // namespace

// The menu bar and its menus are drawn at the scale of a table filling the window below a menu
// bar of the design's height at that scale. It follows the window's size alone, not the table's
// (which the menu bar's own height changes), so the two never chase each other. It never grows
// so far that a menu would leave the bar for its overflow arrow (the design's own size aside).
void TableWindow::ScaleMenus() {
    qreal scale =
        FittingScale(QSize(width(), height()),
                     QSize(kTableDesignSize.width(), kTableDesignSize.height() + menuDesignHeight_),
                     kMinimumTableScale);
    while (scale > 1.0 && MenuBarWidth(*menuBar(), ScaledFont(menuDesignFont_, scale)) > width())
        scale = std::max(1.0, scale - 0.05);
    if (scale == menuScale_) return;
    menuScale_ = scale;
    const QFont font = ScaledFont(menuDesignFont_, scale);
    menuBar()->setFont(font);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(font);
}

void TableWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ScaleMenus();
}

}  // namespace zandrel
