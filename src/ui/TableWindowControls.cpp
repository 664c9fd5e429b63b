/*
 * Builds every control of the table on surface_, each placed from kTableLayout and created with
 * its name, colours, font and caption, and keeps pointers to those that change later in the
 * window's members (PicDeal, FramePot, LblAction and the rest), which Sync then updates. Creation
 * order sets the stacking, since a later sibling lies over an earlier one: the deal button is
 * raised over the pot, and the card in flight is made last. Labels are all made through one local
 * helper. At the end, no direct child of the table passes a click up to it, and the six picture
 * buttons and the exchange button are connected, by click and by Alt access key, to Run with their
 * commands.
 */
#include "ui/TableWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <utility>
#include <vector>

#include "dialogs/DialogWidgets.h"
#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "presenter/TableLayout.h"
#include "ui/TableWidgets.h"

namespace zandrel {

namespace {

// Layout rectangles and points hold plain integers; these copy them field for field into Qt's
// types, so a control's geometry is exactly its place in the layout.
QRect Place(const TableRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

QPoint Place(const TablePoint& p) {
    return QPoint(p.x, p.y);
}

}  // namespace

// The controls of the table, each at its place in the table's layout.
void TableWindow::BuildControls() {
    // Every control here is a child of the table surface rather than of the window, so its
    // geometry is in the surface's coordinates.
    QWidget* table = surface_;
    const ControlLayout& places = kTableLayout.controls;
    // The caption offset shared by the picture buttons; only Call uses its own,
    // places.callCaptionLeft.
    const int captionLeft = places.buttonCaption.x;
    // Each label is a new TableLabel owned by its parent. The tooltip is set only when one is
    // given, and the caption defaults to empty, for labels whose text Sync fills in.
    auto label = [](QWidget* parent, const char* name, QRect place, const QColor& back,
                    const QColor& fore, const QFont& font, bool border, const QString& caption = {},
                    const QString& tip = {}) {
        auto* l = new TableLabel(parent, border);
        l->setObjectName(name);
        l->setGeometry(place);
        Colour(l, back, fore);
        l->setFont(font);
        l->setText(caption);
        if (!tip.isEmpty()) l->setToolTip(tip);
        return l;
    };

    // Created bottom to top: later controls lie over earlier ones.
    auto deal = MakeButton(table, pictures_, "PicDeal", "LblDeal", "&New Deal",
                           "Click to Deal Cards", Place(places.newDeal), captionLeft);
    // MakeButton returns the picture box and its caption label. The label is the clickable part,
    // and it is the one connected to Command::Deal at the end.
    PicDeal = deal.box;
    LblDeal = deal.label;

    // The statistics.
    FramTotals = new TableFrame(
        table, std::vector<int>(places.statisticsLines.begin(), places.statisticsLines.end()));
    FramTotals->setObjectName("FramTotals");
    FramTotals->setGeometry(Place(places.statistics));
    // Each frame's font before its title: the title is measured as soon as it is set.
    FramTotals->setFont(TableFont(kSansFace, 8.25, true, false, true));
    FramTotals->setTitle("Statistics -Totals Won or Lost");
    FramTotals->setCursor(Qt::PointingHandCursor);  // a click opens the statistics window
    Colour(FramTotals, kLightGrey, kBlackColour);
    const QFont totName = TableFont(kSerifFace, 9.75, true, false, true);
    // Captions by seat, 0 being the player. kSeats must not exceed the four entries here. Only the
    // player's label is kept, as LblTotP, because Sync replaces its caption with the player's
    // name; the other three keep these fixed names.
    const std::array<std::pair<const char*, const char*>, 4> totalNames{
        {{"LblTotP", "Player"}, {"LblTotH", "Hector"}, {"LblToTN", "Nils"}, {"LblTotK", "Kurt"}}};
    for (int seat = 0; seat < kSeats; ++seat) {
        QLabel* name =
            label(FramTotals, totalNames[seat].first, Place(places.statisticsNames[seat]),
                  kLightGrey, kBlackColour, totName, false, totalNames[seat].second);
        if (seat == kPlayer) LblTotP = name;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        // Object names run "LblTotals_0" to "LblTotals_3". Each shows "0" until Sync writes
        // d.totals into it.
        LblTotals[seat] = label(FramTotals, qPrintable(QString("LblTotals_%1").arg(seat)),
                                Place(places.statisticsTotals[seat]), kLightGrey, kBlackColour,
                                TableFont(kSansFace, 8.25), false, "0");
    }

    // The player's action buttons.
    FramInstr = new TableFrame(table);
    FramInstr->setObjectName("FramInstr");
    FramInstr->setGeometry(Place(places.choices));
    FramInstr->setFont(TableFont(kSerifFace, 12, true, true));
    FramInstr->setTitle("Make your Choice");
    Colour(FramInstr, kDarkGrey, kWhite);
    // The five choice buttons are children of FramInstr, so their places are relative to the
    // frame, and Sync hides all of them at once by hiding the frame.
    auto open = MakeButton(FramInstr, pictures_, "Picopen", "LblOpen", "&Open Bet",
                           "Open the Betting", Place(places.openBet), captionLeft);
    auto fold = MakeButton(FramInstr, pictures_, "PicFold", "LblFold", "&Fold", "Quit this Hand",
                           Place(places.fold), captionLeft);
    auto check = MakeButton(FramInstr, pictures_, "PicCheck", "LblCheck", "&Check",
                            "See What Other Do", Place(places.check), captionLeft);
    auto call = MakeButton(FramInstr, pictures_, "PicCall", "LblCall", "C&all", "Match the Bet",
                           Place(places.call), places.callCaptionLeft);
    auto raise = MakeButton(FramInstr, pictures_, "PicRaise", "LblRaise", "&Raise", "Raise the Bet",
                            Place(places.raise), captionLeft);
    Picopen = open.box;
    LblOpen = open.label;
    PicFold = fold.box;
    LblFold = fold.label;
    PicCheck = check.box;
    LblCheck = check.label;
    PicCall = call.box;
    LblCall = call.label;
    PicRaise = raise.box;
    LblRaise = raise.label;

    // The exchange button.
    CmdReplace = new FaceButton(table);
    CmdReplace->setObjectName("CmdReplace");
    CmdReplace->setGeometry(Place(places.exchange));
    // The & gives Alt+C, the same key as Check's. The access-key lookup returns the first visible,
    // enabled entry in the order entries were added, and Check is added in the loop below before
    // this button, so Check wins when both show.
    CmdReplace->setText(
        "&Click on cards you wish to Replace then click here. Or just click here for no "
        "exchange.");
    CmdReplace->setToolTip("Click here when you have picked cards to replace");
    CmdReplace->setFont(TableFont(kSansFace, 8.25, true));
    CmdReplace->setFocusPolicy(Qt::NoFocus);
    Colour(CmdReplace, kBrightGreenColour, kBlackColour);

    // The pot with the stake markers.
    FramePot = new TableFrame(table);
    FramePot->setObjectName("FramePot");
    FramePot->setGeometry(Place(places.pot));
    FramePot->setFont(TableFont(kSerifFace, 12, true, true, true));
    FramePot->setTitle("The Pot");
    Colour(FramePot, kGreen, kBlackColour);
    const std::array<std::pair<const char*, const char*>, 4> stakeNames{
        {{"LblPbet", "Total Bet Player"},
         {"LblHBet", "Total Bet Hector"},
         {"LblNBet", "Total Bet Nils"},
         {"LblKBet", "Total Bet Kurt"}}};
    const QFont betName = TableFont(kSerifFace, 9.75, true, false, true);
    for (int seat = 0; seat < kSeats; ++seat) {
        // Each stake marker has a name label, a circle and a number. The number is made after the
        // circle so that it lies over it. Both start hidden; Sync shows the circle from dealerMark
        // and fills the number from d.stake.
        const StakeMarkerLayout& m = places.stakes[seat];
        QLabel* name = label(FramePot, stakeNames[seat].first, Place(m.name), kGreen, kBlackColour,
                             betName, false, stakeNames[seat].second);
        if (seat == kPlayer) LblPbet = name;
        auto* circle = new StakeCircle(FramePot);
        circle->setObjectName(QString("ShapeDlrs_%1").arg(seat));
        circle->setGeometry(Place(m.circle));
        Colour(circle, kOlive, kBlackColour);
        circle->setAutoFillBackground(false);  // only the circle is drawn
        circle->hide();
        ShapeDlrs[seat] = circle;
        LblBet[seat] = label(FramePot, qPrintable(QString("LblBet_%1").arg(seat)), Place(m.number),
                             kOlive, kBlackColour, TableFont(kSerifFace, 24, true), false, "1");
        LblBet[seat]->setAlignment(Qt::AlignCenter);
        LblBet[seat]->setWordWrap(false);
        LblBet[seat]->hide();
    }
    // The New Deal button stands over the pot: it is shown between hands, on top.
    PicDeal->raise();

    // Session and hand number.
    const QFont sessionFont = TableFont(kSerifFace, 8.25, true);
    // Both start hidden and bordered; Sync sets their captions and shows them.
    LblSession =
        label(table, "LblSession", Place(places.session), kOrange, kBlackColour, sessionFont, true);
    LblSession->hide();
    LblHands = label(table, "LblHands", Place(places.handNumber), kOrange, kBlackColour,
                     sessionFont, true);
    LblHands->hide();
    LblOpponents = label(table, "LblOpponents", Place(places.opponents), kTableColour, kOrange,
                         sessionFont, false, {}, "Who plays Hector, Nils and Kurt (Table menu)");
    LblOpponents->setAlignment(Qt::AlignCenter);

    LblPHasWhat =
        label(table, "LblPHasWhat", Place(places.handWords), kTableColour, kBrightGreenColour,
              TableFont(kSerifFace, 9.75, true, false, true), false, {}, "What's in your hand");

    // The seats' names.
    const QFont nameFont = TableFont(kSansFace, 9.75, true);
    const auto& seats = kTableLayout.seats;
    // Only the player's plate is stored, because Sync sets its caption. The three opponents'
    // plates keep their fixed names and are found by object name just below.
    LblPlayer = label(table, "LblPlayer", Place(seats[kPlayer].namePlate), kDarkGreen, kPaleGreen,
                      nameFont, true, "Player");
    label(table, "LblHector", Place(seats[1].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Hector");
    label(table, "LblNils", Place(seats[2].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Nils");
    label(table, "LblKurt", Place(seats[3].namePlate), kDarkGrey, kPaleGreen, nameFont, true,
          "Kurt");
    for (QLabel* l : {static_cast<QLabel*>(LblPlayer), table->findChild<QLabel*>("LblHector"),
                      table->findChild<QLabel*>("LblNils"), table->findChild<QLabel*>("LblKurt")})
        l->setAlignment(Qt::AlignCenter);
    // A long name ends in an ellipsis where the player's name is shown.
    for (QLabel* l : {LblPlayer, LblTotP, LblPbet}) static_cast<TableLabel*>(l)->SetEliding(true);

    // The seats' moves and hands, centred under their name plates (see TableLayout).
    const std::array<QString, 4> actionTips{"Guidance and instructions", "Hector's moves",
                                            "Nils's moves", "Kurt's moves"};
    // Empty until Sync writes each seat's cash.
    for (int seat = 0; seat < kSeats; ++seat) {
        LblCash[seat] = label(table, qPrintable(QString("LblCash_%1").arg(seat)),
                              Place(places.cash[seat]), kTableColour, kBrightGreenColour,
                              TableFont(kSansFace, 8.25, true, false, true), false);
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        // Seat 0's move label carries the player's guidance, hence its tip. Sync wraps every
        // caption here at phrase boundaries, using this label's design font and width.
        LblAction[seat] = label(table, qPrintable(QString("LblAction_%1").arg(seat)),
                                Place(seats[seat].moves), kTableColour, kBrightGreenColour,
                                TableFont(kSerifFace, 12, true), false, {}, actionTips[seat]);
        // Transparent: Nils's cards pass beneath his on their way in during the deal.
        LblAction[seat]->setAutoFillBackground(false);
        LblAction[seat]->hide();
    }

    // The opponents' portraits.
    for (int seat = 1; seat < kSeats; ++seat) {
        // Portraits exist only for seats 1 to 3; the player's seat has none. The box asks for the
        // picture at a given device pixel ratio.
        auto* image = new PictureBox(
            table, [this, seat](qreal dpr) { return pictures_.Portrait(seat, dpr); }, true);
        image->setObjectName(QString("Image%1").arg(seat));
        image->setGeometry(Place(places.portraits[seat]));
    }

    // The card in flight during the opponents' exchanges, made last so that it passes over
    // every other control on its way to any seat. Nothing is raised after it.
    PicDummy = new PictureBox(
        table, [this](qreal dpr) { return pictures_.Picture(kPictureBack, dpr); }, false);
    // The card waits at flightRest, hidden. Sync moves it to cardInFlight and shows it while a
    // card travels.
    PicDummy->setObjectName("PicDummy");
    PicDummy->setGeometry(kTableLayout.flightRest.x, kTableLayout.flightRest.y,
                          places.flyingCard.width, places.flyingCard.height);
    PicDummy->hide();

    // A click on a control is the control's; only the bare table passes it to the game.
    for (QObject* child : table->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setAttribute(Qt::WA_NoMousePropagation);

    // The clickable caption labels and the command each one runs, with the deal button first.
    const std::array<std::pair<ClickLabel*, Command>, 6> buttons{{{LblDeal, Command::Deal},
                                                                  {LblOpen, Command::OpenBet},
                                                                  {LblFold, Command::Fold},
                                                                  {LblCheck, Command::Check},
                                                                  {LblCall, Command::Call},
                                                                  {LblRaise, Command::Raise}}};
    for (const auto& [button, command] : buttons) {
        // Copied into a plain variable so that each lambda captures a value of its own.
        const Command c = command;
        connect(button, &ClickLabel::clicked, this, [this, c] { Run(c); });
        // The key comes from the caption's & letter, so "&Open Bet" answers Alt+O. A caption
        // without & adds no key.
        AddAccessKey(button, button->text(), [this, c] { Run(c); });
    }
    connect(CmdReplace, &QPushButton::clicked, this, [this] { Run(Command::Exchange); });
    AddAccessKey(CmdReplace, CmdReplace->text(), [this] { Run(Command::Exchange); });
}

}  // namespace zandrel
