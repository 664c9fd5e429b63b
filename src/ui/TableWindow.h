// The table window: a brown card table seen from above. It draws the game's display model, and
// hands every click on the table, every button and every menu command to the game.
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

#include "dialogs/DialogHost.h"
#include "dialogs/Scaling.h"
#include "table/Game.h"
#include "table/TableDisplay.h"

class QAction;
class QDockWidget;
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

inline const QColor kTableColour(128, 64, 0);

// The table's design size, and the smallest scale it is drawn at (its text stays readable).
inline constexpr QSize kTableDesignSize(800, 560);
inline constexpr qreal kMinimumTableScale = 0.75;

// The drawing surface: keeps what has been painted on the table until it is cleared, and lies
// under every control. It copies the model's list of paintings onto a kept canvas, so a repaint
// never has to redraw the cards one by one.
//
// The table is drawn at the largest scale at which its design size fits the surface, centred, with
// the table colour beyond; the controls on it are laid out again at that scale (see Scaling.h).
class TableSurface : public QWidget {
  public:
    TableSurface(const DrawingSurface& model, Pictures& pictures, QWidget* parent);

    // Paints what the model has gained since the last call; refills from the model after a clear.
    void SyncPaintings();
    // The canvas as painted so far (for tests); none while nothing is painted on the table.
    const QPixmap& Canvas() const { return canvas_; }

    // Takes the controls made on the surface so far into its layout, at their design geometry.
    void AdoptControls();
    // The controls' layout: their design geometry, the scale and where the table is drawn.
    const DesignLayout& Layout() const { return layout_; }
    // Moves a control to a place given in design pixels.
    void MoveControl(QWidget* control, QPoint designPos) { layout_.MoveTo(control, designPos); }
    qreal Scale() const { return layout_.Scale(); }
    // Where the table's design area is drawn, in surface pixels.
    QRect TableRect() const;

    // A mouse button pressed on the table itself, in design pixels.
    std::function<void(int x, int y)> onMouseDown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitToSize();
    void NewCanvas();
    void Refill();
    QRect PaintOne(QPainter& painter, const Painting& painting);
    bool CanvasOutOfDate() const;

    const DrawingSurface& model_;
    Pictures& pictures_;
    DesignLayout layout_;
    QPixmap canvas_;         // none while the table is bare
    qreal canvasScale_ = 0;  // the scale the canvas was painted at
    std::uint64_t clears_ = 0;
    std::size_t painted_ = 0;
    bool stale_ = true;  // the canvas must be refilled from the model
};

class TableWindow : public QMainWindow, public DialogHost {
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

    // DialogHost: dialogs stand over the table's drawing, at its scale, clear of the cards.
    qreal DialogScale() const override;
    QRect DialogPlace(QSize size) const override;

  protected:
    // A close request from the window manager or Alt+F4 is the Exit command; only when the
    // program is ending does the window really close.
    void closeEvent(QCloseEvent* event) override;
    // The access keys of the table's buttons (see AccessKeyTarget in the source).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The menu bar's font follows the window's size (ScaleMenus).
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class TableAccessibility;
    void BuildControls();
    void BuildMenus();
    QWidget* AccessKeyTarget(const QKeyEvent& key) const;
    bool TableKey(const QKeyEvent& key);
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
    QLabel *LblPlayer = nullptr, *LblTotP = nullptr, *LblPbet = nullptr;
    std::array<QLabel*, 4> LblCash{}, LblAction{}, LblBet{}, LblTotals{};
    std::array<QWidget*, 4> ShapeDlrs{};
    QAction *MnuNew = nullptr, *MnuSaved = nullptr, *MnuName = nullptr, *MnuStats = nullptr;
    QAction* MnuSound = nullptr;
    QAction* MnuOdds = nullptr;
    QDockWidget* oddsDock_ = nullptr;  // beside the table while the odds are on
    OddsPanel* odds_ = nullptr;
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
