// The table window: a brown card table seen from above. It draws the game's display model, and
// hands every click on the table, every button and every menu command to the game.
//
// Its parts: the window, its commands and the dialogs' places (TableWindow.cpp), the controls at
// their places (TableWindowControls.cpp), the menus (TableWindowMenus.cpp), the binding to the
// display model (TableWindowBinding.cpp) and the keys (TableWindowKeys.cpp); the canvas and the
// scale in TableSurface, the controls' own classes in TableWidgets.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/DialogPlacement.h"
#include "dialogs/look/Scaling.h"
#include "presenter/Game.h"
#include "presenter/TableDisplay.h"
#include "ui/PlayerTurnView.h"
#include "ui/TableControls.h"
#include "ui/TableSurface.h"

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;

namespace zandrel {

class ClickLabel;
class HelpPages;
class OddsPanel;
class Pictures;
class TableAccessibility;

// It gives the accessibility layer its controls and the player's turn (TableControls,
// PlayerTurnView), and nothing else of itself.
class TableWindow : public QMainWindow, private TableControls, private PlayerTurnView {
    Q_OBJECT
  public:
    TableWindow(Game& game, Pictures& pictures, QWidget* parent = nullptr);
    ~TableWindow() override;

    // Makes every control match the display model: captions, visibility, text colours, the
    // session menus, the card in flight and what is new on the drawing surface. Cheap when
    // little has changed, so it can run before every wait.
    void Sync();

    // Runs a command of the game, then shows its outcome.
    void Run(Command command);

    // From now on a close request closes the window (the program is ending).
    void AllowClose() { closeAllowed_ = true; }

    // The help pages, for the menu commands (made on first use).
    HelpPages& Help();

    TableSurface* Surface() const { return surface_; }
    // What screen readers and the keyboard alone are given of the table.
    TableAccessibility* Accessibility() const { return accessibility_; }

    // The Sound item of the speed menu: its state, and who hears of a change.
    void SetSoundOn(bool on) { MnuSound->setChecked(on); }
    bool SoundOn() const { return MnuSound->isChecked(); }
    std::function<void(bool on)> onSoundChanged;

    // The History menu's commands; a click on the statistics frame is the Statistics command.
    std::function<void()> onShowHandLog;
    std::function<void()> onShowStatistics;
    // The odds beside the table, on or off (History, Odds); told when the player turns them.
    void SetOddsOn(bool on);
    bool OddsOn() const;
    std::function<void(bool on)> onOddsChanged;
    OddsPanel* oddsPanel() const { return odds_; }

    // The window places its dialogs: they stand over the table's drawing, at its scale, clear
    // of the cards. Given to every dialog it shows (the messages, the input box, About, the help
    // pages, the history's windows).
    DialogPlacement Dialogs() const;
    // The scale they are drawn at, and where a dialog whose inside is `size` large goes, in
    // screen coordinates.
    qreal DialogScale() const;
    QRect DialogPlace(QSize size) const;

  protected:
    // A close request from the window manager or Alt+F4 is the Exit command; only when the
    // program is ending does the window really close.
    void closeEvent(QCloseEvent* event) override;
    // The access keys of the table's buttons (see AccessKeyTarget in the source).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The menu bar's font follows the window's size (ScaleMenus).
    void resizeEvent(QResizeEvent* event) override;

  private:
    // TableControls, for the accessibility layer.
    QWidget* TableArea() const override { return surface_; }
    QWidget* Button(TableButtonId button) const override;
    QWidget* BettingFrame() const override;
    QWidget* StatisticsFrame() const override;
    QWidget* Portrait(int seat) const override;
    QWidget* StakeMarker(int seat) const override { return ShapeDlrs[seat]; }
    QWidget* CardInFlight() const override { return PicDummy; }
    void MarkPlayerCard(int place) override;
    // PlayerTurnView, for the accessibility layer.
    bool ChoosingExchange() const override { return game_.ExchangeOffered(); }

    void BuildControls();
    void BuildMenus();
    QWidget* AccessKeyTarget(const QKeyEvent& key) const;
    bool TableKey(const QKeyEvent& key);
    void OpenMenuBar();
    bool TotalsClick(QObject* watched, QEvent* event);
    void AddAccessKey(QWidget* target, const QString& caption, std::function<void()> action);
    void ShowAbout();
    void ScaleMenus();

    Game& game_;
    Pictures& pictures_;
    std::unique_ptr<HelpPages> help_;
    bool closeAllowed_ = false;
    bool iconSet_ = false;  // the window icon is set after the first paint
    bool exitQueued_ = false;

    TableSurface* surface_ = nullptr;
    TableAccessibility* accessibility_ = nullptr;
    // Picture buttons: the box and its caption label.
    QWidget* PicDeal = nullptr;
    QWidget *Picopen = nullptr, *PicFold = nullptr, *PicCheck = nullptr, *PicCall = nullptr,
            *PicRaise = nullptr;
    ClickLabel *LblDeal = nullptr, *LblOpen = nullptr, *LblFold = nullptr, *LblCheck = nullptr,
               *LblCall = nullptr, *LblRaise = nullptr;
    QGroupBox *FramTotals = nullptr, *FramInstr = nullptr, *FramePot = nullptr;
    QPushButton* CmdReplace = nullptr;
    QWidget* PicDummy = nullptr;
    QLabel *LblSession = nullptr, *LblHands = nullptr, *LblPHasWhat = nullptr;
    QLabel* LblOpponents = nullptr;
    QLabel *LblPlayer = nullptr, *LblTotP = nullptr, *LblPbet = nullptr;
    std::array<QLabel*, 4> LblCash{}, LblAction{}, LblBet{}, LblTotals{};
    std::array<QWidget*, 4> ShapeDlrs{};
    QAction *MnuNew = nullptr, *MnuSaved = nullptr, *MnuName = nullptr, *MnuStats = nullptr;
    QAction* MnuSound = nullptr;
    QAction* MnuOdds = nullptr;
    QAction *MnuAsWritten = nullptr, *MnuSharp = nullptr;  // the Table menu
    OddsPanel* odds_ = nullptr;                            // beside the table while the odds are on
    std::array<std::pair<QAction*, Command>, 5> speedActions_{};  // each speed's menu item
    // The menus' font and the menu bar's height at scale 1, and the scale they are drawn at.
    QFont menuDesignFont_;
    int menuDesignHeight_ = 0;
    qreal menuScale_ = 1.0;

    struct AccessKey {
        QWidget* target;  // the key works while this is visible and enabled
        int key;          // the letter's key code, pressed with Alt
        std::function<void()> action;
    };
    std::vector<AccessKey> accessKeys_;
};

}  // namespace zandrel
