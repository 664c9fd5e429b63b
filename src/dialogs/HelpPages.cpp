#include "dialogs/HelpPages.h"

#include "dialogs/DialogHost.h"
#include "dialogs/DialogWidgets.h"
#include "ui/Pictures.h"
#include "ui/Scaling.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <array>

namespace zandrel {

namespace {

constexpr Qt::WindowFlags kPageFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;  // no close, min or max box

const QColor kYellow = FromBgr(0x00FFFF);
const QColor kRed = FromBgr(0x0000FF);

// The help text. Every body line starts with five blanks and is printed as it stands.
QStringList MakeHelpLines() {
    const QString indent(5, QLatin1Char(' '));
    const QString title = QString(69, QLatin1Char(' ')) + QStringLiteral("Zandrel Help File");
    const QString underline = QString(69, QLatin1Char(' ')) + QString(19, QLatin1Char('='));
    const char* const body[] = {
        // What the game is, who plays, how to start, what is kept and what the menu offers.
        "Zandrel is plain five card draw poker with a $2/$4 betting limit. You play against "
        "Hector, Nils and Kurt,",
        "and each of them has a style of play all his own, though not always a consistent one. "
        "If you know poker",
        "already you need read no further. If you are new to the game, the rest of this page will "
        "teach you how it",
        "goes, and the program guides you all the way and never lets you do anything wrong. At "
        "the start you choose",
        "between a new session, in which every player has $200, and loading the session you "
        "saved. The totals won",
        "and lost by every player are recorded and always on show, for as many sessions as you "
        "keep them, so you",
        "will soon find out whether poker is your lucky game. From the menu you can change your "
        "name, reset the",
        "statistics, read this help, look at the poker hand values and see your odds of winning "
        "with your hand.",
        nullptr,
        // The deal and the ante.
        "Each hand begins with a shuffle of the pack, and the dealer deals 5 cards to every "
        "player. The deal passes",
        "clockwise round the table with every new hand. At the same time every player puts $1 "
        "into the pot, the 'Ante'.",
        "The player on the dealer's left begins the first round of betting.",
        nullptr,
        // The opener's choices.
        "The player who opens has three choices: Check, which means doing nothing and waiting to "
        "see what the others do;",
        "Open the Betting (in the first round every bet is $2); or Fold his hand.",
        "",
        // The players after him.
        "The players after him may check, match an earlier bet, raise it or fold. As soon as any "
        "player has bet",
        "or folded, the others must meet the bet, raise it or fold.",
        "",
        // Reassurance and bluffing.
        "Don't worry about all this: the computer leads you and always shows you what to do next. "
        "How much to bet",
        "depends on your cards and on what the others bet. A very high bet hints at a good hand, "
        "but the player may",
        "just be bluffing, which is what Poker is all about.",
        "",
        // Where the hand values are.
        "Click the Hands button on the right to learn all about poker hand values. You can also "
        "open them from the",
        "menu without going through this page, for a quick look in the middle of a game. Enjoy!!!",
    };
    QStringList lines{QString(), title, underline};
    for (const char* line : body) {
        // nullptr marks an empty separator line, "" a separator of five blanks.
        lines << (line ? indent + QString::fromUtf8(line) : QString());
    }
    lines << QString();
    return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------- FrmHelp

FrmHelp::FrmHelp()
    : QWidget(nullptr, kPageFlags),
      next_(new PictureButton(QStringLiteral("Picture1"), QStringLiteral("LblNext"),
                              QStringLiteral("Hands"), this)),
      exit_(new PictureButton(QStringLiteral("PicDeal"), QStringLiteral("LblExit"),
                              QStringLiteral("E&xit"), this)) {
    setObjectName(QStringLiteral("FrmHelp"));
    setWindowTitle(QStringLiteral("Zandrel Help Page 1"));
    setWindowIcon(Pictures::Shared().WindowIcon());
    SetColours(this, Qt::black, kYellow);
    setFont(DialogFont("Times New Roman", 9.75, true));
    resize(Px(11310), Px(8490));
    next_->move(Px(9045), Px(7200));
    exit_->move(Px(4920), Px(7200));
    connect(next_, &PictureButton::clicked, this, &FrmHelp::handsClicked);
    connect(exit_, &PictureButton::clicked, this, &FrmHelp::exitClicked);
}

const QStringList& FrmHelp::Lines() {
    static const QStringList lines = MakeHelpLines();
    return lines;
}

void FrmHelp::paintEvent(QPaintEvent*) {
    // The whole text again on every paint, one line under the other from the top left.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(kYellow);
    const QFontMetrics metrics(font());
    int top = 0;
    for (const QString& line : Lines()) {
        painter.drawText(0, top + metrics.ascent(), line);
        top += metrics.height();
    }
}

// --------------------------------------------------------------------------------- FrmHelp2

namespace {

// Cards by id: rank - 1 + 13 * suit, suits diamonds 0, clubs 1, spades 2, hearts 3.
constexpr int D = 0, C = 13, S = 26, H = 39;
constexpr int Ace = 0, Jack = 10, Queen = 11, King = 12;
constexpr int N(int rank) {
    return rank - 1;
}

struct ValueBox {
    QRect box;      // twips
    QRect caption;  // twips
    const char* labelName;
    const char* text;
    std::array<int, 5> cardLefts;  // twips
    int cardTop;                   // twips
    std::array<int, 5> cards;
};

const std::array<ValueBox, 10> kBoxes = {{
    {{120, 120, 3735, 2415},
     {360, 360, 3315, 1920},
     "LblRM",
     "Royal Flush-Highest possible hand with any 10,Jack,Queen,King and Ace of the same suit.",
     {480, 1080, 1680, 2280, 2880},
     1560,
     {D + N(10), D + Jack, D + Queen, D + King, D + Ace}},
    {{3960, 120, 3615, 2415},
     {4200, 360, 3135, 1815},
     "LblSequence",
     "Straight Flush-Second Highest - Same as a Royal Flush but not Ace High any cards of the "
     "same suit running in sequence. Ace can be low.",
     {4200, 4800, 5400, 6000, 6600},
     1680,
     {C + N(2), C + N(3), C + N(4), C + N(5), C + N(6)}},
    {{7680, 120, 3615, 2415},
     {7800, 240, 3435, 2040},
     "Label1",
     "Four of a Kind - Third Highest - Any Four Cards of the same value.",
     {8040, 8640, 9240, 9840, 10440},
     1680,
     {H + N(5), D + N(5), S + N(5), C + N(5), H + King}},
    {{120, 2640, 3735, 2055},
     {240, 2880, 3495, 1575},
     "LblFullHouse",
     "Full House -Fourth Highest - Three of a Kind plus a Pair.",
     {480, 1080, 1680, 2280, 2880},
     3600,
     {C + N(5), D + N(5), H + N(5), D + N(10), S + N(10)}},
    {{3960, 2640, 3615, 2055},
     {4080, 2760, 3435, 1785},
     "Label2",
     "Flush - Fifth Highest - All five of cards of the same suit.",
     {4320, 4920, 5520, 6120, 6720},
     3600,
     {S + N(3), S + N(5), S + N(9), S + Jack, S + N(10)}},
    {{7680, 2640, 3615, 2055},
     {7800, 2760, 3435, 1800},
     "LblStraight",
     "Straight -Sixth Highest -All five cards in consecutive order but any suit. Ace can be high "
     "or low.",
     {8160, 8760, 9360, 9960, 10560},
     3600,
     {H + N(3), C + N(4), D + N(5), C + N(6), C + N(7)}},
    {{120, 4800, 3735, 2055},
     {240, 4920, 3495, 1800},
     "Lbl4kingss",
     "Three cards of the same value- Seventh Highest",
     {480, 1080, 1680, 2160, 2760},
     5640,
     {D + N(10), S + N(10), C + N(10), D + Ace, C + N(6)}},
    {{3960, 4800, 3615, 2055},
     {4080, 4920, 3315, 1800},
     "LblJacks",
     "Two Pairs - Eighth Highest -Two different pairs.",
     {4320, 4920, 5520, 6120, 6720},
     5640,
     {D + N(5), S + N(5), C + N(10), C + N(3), S + N(3)}},
    {{7680, 4800, 3615, 2055},
     {7800, 4920, 3375, 1800},
     "LblQueens",
     "One Pair - Ninth Highest.",
     {8160, 8760, 9360, 9960, 10560},
     5520,
     {C + N(6), H + N(6), C + N(2), H + Queen, D + Jack}},
    {{3960, 6960, 3615, 1575},
     {4080, 7080, 3315, 1320},
     "Label3",
     "High Card - Lowest Hand",
     {4320, 4920, 5520, 6120, 6720},
     7560,
     {S + King, C + N(10), C + N(3), C + N(7), S + N(8)}},
}};

QRect ToPixels(const QRect& twips) {
    return TwipRect(twips.x(), twips.y(), twips.width(), twips.height());
}

}  // namespace

FrmHelp2::FrmHelp2()
    : QWidget(nullptr, kPageFlags),
      back_(new PictureButton(QStringLiteral("Picture2"), QStringLiteral("LblBack"),
                              QStringLiteral("&Back"), this)),
      exit_(new PictureButton(QStringLiteral("Picture1_0"), QStringLiteral("LblExit"),
                              QStringLiteral("E&xit"), this)) {
    setObjectName(QStringLiteral("FrmHelp2"));
    setWindowTitle(QStringLiteral("Poker Hand Values"));
    setWindowIcon(Pictures::Shared().WindowIcon());
    SetColours(this, Qt::black, kYellow);
    setFont(DialogFont("Times New Roman", 11.25, true));
    resize(Px(11625), Px(8520));

    // Captions first, so that the card pictures lie over the lower part of their areas.
    for (const ValueBox& box : kBoxes) {
        auto* label = new QLabel(QString::fromUtf8(box.text), this);
        label->setObjectName(QString::fromLatin1(box.labelName));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(ToPixels(box.caption));
    }
    const qreal dpr = devicePixelRatioF();
    for (std::size_t b = 0; b < kBoxes.size(); ++b) {
        const ValueBox& box = kBoxes[b];
        for (std::size_t k = 0; k < box.cards.size(); ++k) {
            auto* card = new QLabel(this);
            card->setObjectName(QStringLiteral("Card%1_%2").arg(b + 1).arg(k));
            card->setPixmap(Pictures::Shared().SmallCard(box.cards[k], dpr));
            card->setGeometry(TwipRect(box.cardLefts[k], box.cardTop, 480, 480));
            card->setProperty("cardId", box.cards[k]);
        }
    }

    back_->move(Px(1560), Px(7560));
    exit_->move(Px(8160), Px(7560));
    connect(back_, &PictureButton::clicked, this, &FrmHelp2::backClicked);
    connect(exit_, &PictureButton::clicked, this, &FrmHelp2::exitClicked);
}

void FrmHelp2::paintEvent(QPaintEvent*) {
    // The red frames, six pixels wide, drawn inside each box's rectangle.
    QPainter painter(this);
    const qreal scale = DesignScaleOf(this);
    const int kBorder = ScaledEdge(6, scale);
    for (const ValueBox& box : kBoxes) {
        const QRect r = ScaledRect(ToPixels(box.box), scale);
        painter.fillRect(r.x(), r.y(), r.width(), kBorder, kRed);
        painter.fillRect(r.x(), r.bottom() - kBorder + 1, r.width(), kBorder, kRed);
        painter.fillRect(r.x(), r.y(), kBorder, r.height(), kRed);
        painter.fillRect(r.right() - kBorder + 1, r.y(), kBorder, r.height(), kRed);
    }
}

// -------------------------------------------------------------------------------- HelpPages

HelpPages::HelpPages(QWidget* owner) : owner_(owner) {}
HelpPages::~HelpPages() = default;

void HelpPages::Make() {
    if (help_) return;
    help_ = std::make_unique<FrmHelp>();
    values_ = std::make_unique<FrmHelp2>();
    helpLayout_ = std::make_unique<DesignLayout>(help_.get());
    valuesLayout_ = std::make_unique<DesignLayout>(values_.get());
    helpLayout_->Adopt();
    valuesLayout_->Adopt();
    FrmHelp* help = help_.get();
    FrmHelp2* values = values_.get();
    QObject::connect(help, &FrmHelp::handsClicked, help, [this, help, values] {
        help->hide();
        Present(values);
    });
    QObject::connect(help, &FrmHelp::exitClicked, help, [help] { help->hide(); });
    QObject::connect(values, &FrmHelp2::backClicked, values, [this, help, values] {
        values->hide();
        Present(help);
    });
    QObject::connect(values, &FrmHelp2::exitClicked, values, [values] { values->hide(); });
}

FrmHelp* HelpPages::Help() {
    Make();
    return help_.get();
}

FrmHelp2* HelpPages::Values() {
    Make();
    return values_.get();
}

void HelpPages::Present(QWidget* page) {
    // Showing a page that is already up only brings it forward.
    if (HostOf(owner_) && !page->isVisible()) {
        // Drawn at the table's scale, over the table.
        const qreal scale = DialogScaleFor(owner_);
        DesignLayout& layout = page == help_.get() ? *helpLayout_ : *valuesLayout_;
        const QSize design =
            page == help_.get() ? QSize(Px(11310), Px(8490)) : QSize(Px(11625), Px(8520));
        if (scale != layout.Scale() ||
            page->size() != ScaledRect(QRect({}, design), scale).size()) {
            layout.Apply(scale);
            page->resize(ScaledRect(QRect(QPoint(0, 0), design), scale).size());
            // The small cards, made for the device pixels they cover.
            for (QLabel* card : page->findChildren<QLabel*>()) {
                const QVariant id = card->property("cardId");
                if (!id.isValid()) continue;
                QPixmap picture =
                    Pictures::Shared().SmallCard(id.toInt(), page->devicePixelRatioF() * scale);
                picture.setDevicePixelRatio(page->devicePixelRatioF());
                card->setPixmap(picture);
            }
        }
        PlaceOverHost(page, owner_, page->size());
        page->showNormal();
    } else if (!HostOf(owner_)) {
        page->showMaximized();
    }
    page->raise();
    page->activateWindow();
}

void HelpPages::ShowHelp() {
    Present(Help());
    Values()->BackButton()->show();
}

void HelpPages::ShowValues() {
    Present(Values());
    Values()->BackButton()->hide();
}

void FrmHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit exitClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmHelp2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit exitClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zandrel
