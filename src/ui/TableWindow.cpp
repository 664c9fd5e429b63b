#include "ui/TableWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "dialogs/AboutBox.h"
#include "dialogs/HelpPages.h"
#include "dialogs/ModEmail.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "presenter/TableLayout.h"
#include "ui/OddsPanel.h"
#include "ui/TableAccessibility.h"
#include "ui/TableWidgets.h"

namespace zandrel {

TableWindow::TableWindow(Game& game, Pictures& pictures, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      game_(game),
      pictures_(pictures) {
    setObjectName("FrmTable");
    setWindowTitle("Zandrel");
    // The icon is drawn at every size the desktop may ask for; that waits until the table has
    // been painted once, so that it does not hold up the first look at the table.
    Colour(this, kTableColour, kBlackColour);

    surface_ = new TableSurface(game_.display().surface, pictures_, this);
    surface_->setObjectName("TableSurface");
    surface_->setFont(TableFont(kSansFace, 9.75));
    surface_->onMouseDown = [this](int x, int y) {
        game_.MouseDown(x, y);
        Sync();
    };
    setCentralWidget(surface_);

    BuildControls();
    surface_->AdoptControls();
    BuildMenus();
    accessibility_ = new TableAccessibility(game_.display(), *this, *this, this);
    surface_->AdoptControls();  // the accessibility layer's stand-ins too
    menuDesignFont_ = menuBar()->font();
    menuDesignHeight_ = menuBar()->sizeHint().height();
    resize(kTableDesignSize.width(), kTableDesignSize.height() + menuDesignHeight_);
    qApp->installEventFilter(this);
    Sync();
}

TableWindow::~TableWindow() {
    if (qApp) qApp->removeEventFilter(this);
}

HelpPages& TableWindow::Help() {
    if (!help_) help_ = std::make_unique<HelpPages>(Dialogs());
    return *help_;
}

DialogPlacement TableWindow::Dialogs() const {
    // The dialogs may outlive the window: once it is gone, they have no place over it.
    QPointer<const TableWindow> window(this);
    return DialogPlacement(
        [window] { return window ? window->DialogScale() : 1.0; },
        [window](QSize size) { return window ? window->DialogPlace(size) : QRect(); });
}

qreal TableWindow::DialogScale() const {
    return surface_->Scale();
}

// Over the table's drawing, clear of the four hands (at their widest, from the deal to the
// exchange) where the dialog fits between them.
QRect TableWindow::DialogPlace(QSize size) const {
    const TableRect& over = kTableLayout.dialogs.over;
    const QRect table = surface_->Layout().ToRoot(QRect(over.x, over.y, over.width, over.height));
    const QPoint toScreen = surface_->mapToGlobal(QPoint(0, 0));
    std::vector<QRect> hands;
    for (const SeatLayout& seat : kTableLayout.seats) {
        const QRect hand(seat.reach.x, seat.reach.y, seat.reach.width, seat.reach.height);
        hands.push_back(surface_->Layout().ToRoot(hand).translated(toScreen));
    }
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    return ChooseDialogPlace(size, table.translated(toScreen), hands, screenArea);
}

QWidget* TableWindow::Button(TableButtonId button) const {
    switch (button) {
        case TableButtonId::Open:
            return Picopen;
        case TableButtonId::Fold:
            return PicFold;
        case TableButtonId::Check:
            return PicCheck;
        case TableButtonId::Call:
            return PicCall;
        case TableButtonId::Raise:
            return PicRaise;
        case TableButtonId::NewDeal:
            return PicDeal;
        case TableButtonId::Exchange:
            return CmdReplace;
    }
    return nullptr;
}

QWidget* TableWindow::BettingFrame() const {
    return FramInstr;
}

QWidget* TableWindow::StatisticsFrame() const {
    return FramTotals;
}

QWidget* TableWindow::Portrait(int seat) const {
    return surface_->findChild<QWidget*>(QStringLiteral("Image%1").arg(seat));
}

void TableWindow::MarkPlayerCard(int place) {
    game_.MarkCardAt(place);
    Sync();
}

void TableWindow::SetOddsOn(bool on) {
    if (MnuOdds->isChecked() != on) MnuOdds->setChecked(on);  // comes back here
    if (on == (odds_ != nullptr)) return;
    if (!on) {
        surface_->SetSidePanel(nullptr);
        delete odds_;  // which stops its work
        odds_ = nullptr;
        return;
    }
    // Beside the table, at its scale: in the margin, or with the table drawn smaller to make
    // room, never over it.
    const qreal scale = surface_->Scale();
    odds_ = new OddsPanel(surface_);
    odds_->setAttribute(Qt::WA_NoMousePropagation);  // a click on it is not one on the table
    surface_->SetSidePanel(odds_);
    odds_->show();
    odds_->Follow(game_.ShownView(), game_.DecisionShown(), game_.state().replaceMark);
    // A window of its own size grows by what the panel needs beyond the margin, where the screen
    // has room, so that the table keeps its scale; otherwise the table makes room.
    const int grown = width() + std::max(0, surface_->WidthAt(scale) - surface_->width());
    const QScreen* shown = screen();
    if (!isMaximized() && !isFullScreen() &&
        (shown == nullptr || grown <= shown->availableGeometry().width()))
        resize(grown, height());
}

bool TableWindow::OddsOn() const {
    return odds_ != nullptr;
}

void TableWindow::ShowAbout() {
    AboutBox::ShowAbout(this, ModEmail::DesktopOpener(), Dialogs());
}

void TableWindow::Run(Command command) {
    game_.Do(command);
    Sync();
}

void TableWindow::closeEvent(QCloseEvent* event) {
    if (closeAllowed_ || game_.Quitting()) {
        event->accept();
        return;
    }
    // Leaving goes through Exit, which says goodbye and saves. It runs from the event loop, not
    // from inside this close request.
    event->ignore();
    if (exitQueued_) return;
    exitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        exitQueued_ = false;
        Run(Command::Exit);
    });
}

}  // namespace zandrel
