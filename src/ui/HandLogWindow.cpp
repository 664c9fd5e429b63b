/*
 * Shows the recorded hands from a HistoryStore, one hand at a time, with a picker listing the
 * store's sessions newest first. The picker's item data is the session id, LoadSession turns the
 * chosen session into handIds_, and position_ indexes that list. ShowAt is the single place that
 * sets position_, loads shown_ from the store and updates the counter, buttons, title, move lines
 * and cards. LoadSession must run before ShowAt whenever the session changes, since ShowAt indexes
 * handIds_ directly. Refresh rebuilds the picker from the store and either follows the newest hand
 * or keeps the user's place, and export goes through one non-modal save dialog at a time.
 */
#include "ui/HandLogWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "dialogs/look/Fonts.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"
#include "history/HandLog.h"

namespace zandrel {

namespace {

// The cards are drawn as their faces made smaller: this many pixels high at scale 1.
constexpr int kCardHeight = 42;
// Used only for the aspect ratio: at scale 1 a card is 42 high and 42 * 55 / 79, about 29.2,
// design pixels wide.
constexpr int kFaceWidth = 55;  // a card face's own size
constexpr int kFaceHeight = 79;

// The start as local year-month-day hours:minutes, the player's name or "You" when it is empty,
// and the count, with the plural "s" dropped for exactly one hand.
QString SessionText(const StoredSession& session) {
    return QStringLiteral("%1  %2  %3 hand%4")
        .arg(session.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
             session.playerName.isEmpty() ? QStringLiteral("You") : session.playerName)
        .arg(session.hands)
        .arg(session.hands == 1 ? "" : "s");
}

// The history code hands over UTF-8 strings, which fromStdString reads as UTF-8.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// What the seat put in and took, and its cash afterwards.
QString SeatResult(const HandRecord& hand, int seat) {
    // For example "folded; put in 10; cash 90" or "put in 10, took 40; cash 130"; the "took" part
    // appears only for a positive payout.
    const SeatRecord& record = hand.seats[seat];
    QString text;
    if (record.folded) text = QStringLiteral("folded; ");
    text += QStringLiteral("put in %1").arg(Text(MoneyText(record.stake)));
    if (record.payout > 0) text += QStringLiteral(", took %1").arg(Text(MoneyText(record.payout)));
    text += QStringLiteral("; cash %1").arg(Text(MoneyText(record.cashAfter)));
    return text;
}

}  // namespace

HandLogWindow::HandLogWindow(const HistoryStore& store, QWidget* parent)
    : HistoryWindow(QStringLiteral("HandLogWindow"), QStringLiteral("Zandrel Hand Log"),
                    kDesignSize, parent),
      store_(store) {
    SetDesignFont(TableFont(kSansFace, 9.75));

    auto* layout = new QVBoxLayout(this);
    auto* picker = new QHBoxLayout;
    auto* pickerLabel = new QLabel(QStringLiteral("S&ession:"), this);
    sessions_ = new QComboBox(this);
    sessions_->setObjectName(QStringLiteral("SessionPicker"));
    // The buddy makes the label's Alt+E mnemonic move the focus to the picker.
    pickerLabel->setBuddy(sessions_);
    picker->addWidget(pickerLabel);
    picker->addWidget(sessions_, 1);
    layout->addLayout(picker);

    auto* steps = new QHBoxLayout;
    previous_ = new QPushButton(QStringLiteral("< &Previous hand"), this);
    previous_->setObjectName(QStringLiteral("PreviousHand"));
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("HandCounter"));
    counter_->setAlignment(Qt::AlignCenter);
    next_ = new QPushButton(QStringLiteral("&Next hand >"), this);
    next_->setObjectName(QStringLiteral("NextHand"));
    export_ = new QPushButton(QStringLiteral("E&xport CSV..."), this);
    export_->setObjectName(QStringLiteral("ExportCsv"));
    steps->addWidget(previous_);
    steps->addWidget(counter_, 1);
    steps->addWidget(next_);
    steps->addSpacing(16);
    steps->addWidget(export_);
    layout->addLayout(steps);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("HandTitle"));
    title_->setTextFormat(Qt::RichText);
    layout->addWidget(title_);

    // One row per seat: the name, the five cards dealt, the five held after the exchange, and
    // the money.
    auto* seats = new QGridLayout;
    seats->setHorizontalSpacing(2);
    auto* dealtHeader = new QLabel(QStringLiteral("Dealt"), this);
    auto* heldHeader = new QLabel(QStringLiteral("After the exchange"), this);
    // Columns: 0 the name, 1 to 5 the dealt cards, 6 an empty gap at least 12 pixels wide, 7 to 11
    // the held cards, 12 the result, which takes all the spare width.
    seats->addWidget(dealtHeader, 0, 1, 1, 5);
    seats->addWidget(heldHeader, 0, 7, 1, 5);
    seats->setColumnMinimumWidth(6, 12);
    // Row 0 holds the two headers, so seat s goes in row s + 1.
    for (int seat = 0; seat < 4; ++seat) {
        names_[seat] = new QLabel(this);
        names_[seat]->setObjectName(QStringLiteral("SeatName_%1").arg(seat));
        seats->addWidget(names_[seat], seat + 1, 0);
        // Made in reading order (a screen reader reads them so): the seat's five dealt, then
        // its five held.
        for (int k = 0; k < 5; ++k) {
            dealt_[seat][k] = new QLabel(this);
            dealt_[seat][k]->setObjectName(QStringLiteral("Dealt_%1_%2").arg(seat).arg(k));
            seats->addWidget(dealt_[seat][k], seat + 1, 1 + k);
        }
        for (int k = 0; k < 5; ++k) {
            held_[seat][k] = new QLabel(this);
            held_[seat][k]->setObjectName(QStringLiteral("Held_%1_%2").arg(seat).arg(k));
            seats->addWidget(held_[seat][k], seat + 1, 7 + k);
        }
        results_[seat] = new QLabel(this);
        results_[seat]->setObjectName(QStringLiteral("SeatResult_%1").arg(seat));
        seats->addWidget(results_[seat], seat + 1, 12);
    }
    seats->setColumnStretch(12, 1);
    layout->addLayout(seats);

    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("HandLines"));
    lines_->setAccessibleName(QStringLiteral("The hand, move by move"));
    // Reachable by Tab, so that a reader of the screen can go through the lines one by one.
    lines_->setFocusPolicy(Qt::StrongFocus);
    // The lines are only read, never chosen, so no row is ever selected.
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->setWordWrap(true);  // the reviews' lines are long
    layout->addWidget(lines_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ExportStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    connect(previous_, &QPushButton::clicked, this, [this] { ShowPrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowNext(); });
    connect(export_, &QPushButton::clicked, this, &HandLogWindow::ChooseExportFile);
    // A new choice loads that session's hands and shows its last one; Refresh blocks this signal
    // while it rebuilds the list.
    connect(sessions_, &QComboBox::currentIndexChanged, this, [this] {
        LoadSession();
        ShowAt(HandCount() - 1);
    });
    // The stepping keys work wherever the focus is in the window.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Left), [this] { ShowPrevious(); }},
        {QKeySequence(Qt::Key_PageUp), [this] { ShowPrevious(); }},
        {QKeySequence(Qt::Key_Right), [this] { ShowNext(); }},
        {QKeySequence(Qt::Key_PageDown), [this] { ShowNext(); }},
        {QKeySequence(Qt::Key_Home), [this] { ShowAt(0); }},
        {QKeySequence(Qt::Key_End), [this] { ShowAt(HandCount() - 1); }},
    };
    // Each shortcut has the window as its parent, so it lives and dies with the window.
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

// 0 stands for "no session" when the picker is empty; LoadSession, ShowAt and ExportTo all treat
// it so.
qint64 HandLogWindow::ChosenSession() const {
    return sessions_->currentIndex() < 0 ? 0 : sessions_->currentData().toLongLong();
}

// The move lines as they are shown, top to bottom.
QStringList HandLogWindow::Lines() const {
    QStringList lines;
    for (int row = 0; row < lines_->count(); ++row) lines << lines_->item(row)->text();
    return lines;
}

void HandLogWindow::Refresh() {
    // Sessions are listed newest first. While the newest session's latest hand is shown (or
    // nothing), the window follows the game to its newest hand.
    const bool following =
        sessions_->currentIndex() <= 0 && (position_ < 0 || position_ == HandCount() - 1);
    // Remembered before clear() wipes the picker's items and data.
    const qint64 chosen = ChosenSession();
    const QList<StoredSession> sessions = store_.Sessions();
    {
        // Without the blocker, clear() and addItem would fire currentIndexChanged and load
        // sessions halfway through; instead the session is loaded once, below.
        const QSignalBlocker quiet(sessions_);
        sessions_->clear();
        // Reversed, so the store's last session becomes the first item.
        for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
            sessions_->addItem(SessionText(*it), it->id);
        // findData gives -1 when the chosen session is gone, and then the newest one is taken.
        const int index = following ? 0 : sessions_->findData(chosen);
        sessions_->setCurrentIndex(index >= 0 ? index : 0);
    }
    const int before = position_;
    LoadSession();
    // The last hand is shown when following or when the session had to change; otherwise the same
    // position, lowered to the new last hand when there are fewer, e.g. position 5 with 3 hands
    // shows position 2.
    ShowAt(following || ChosenSession() != chosen ? HandCount() - 1
                                                  : std::min(before, HandCount() - 1));
}

void HandLogWindow::LoadSession() {
    const qint64 session = ChosenSession();
    // No session gives an empty list, so ShowAt shows "No hands recorded".
    handIds_ = session ? store_.HandIds(session) : QList<qint64>();
}

// Returns whether it moved; false at the first hand or when nothing is shown.
bool HandLogWindow::ShowPrevious() {
    if (position_ <= 0) return false;
    ShowAt(position_ - 1);
    return true;
}

bool HandLogWindow::ShowNext() {
    // A position of -1 means no hands, so there is no next one either.
    if (position_ < 0 || position_ + 1 >= HandCount()) return false;
    ShowAt(position_ + 1);
    return true;
}

void HandLogWindow::ShowAt(int position) {
    // The count is checked first, because std::clamp with an upper bound below 0 is undefined;
    // with no hands the position is -1 whatever was asked.
    position_ = HandCount() == 0 ? -1 : std::clamp(position, 0, HandCount() - 1);
    shown_ = position_ < 0 ? std::nullopt : store_.Hand(handIds_[position_]);
    previous_->setEnabled(position_ > 0);
    next_->setEnabled(position_ >= 0 && position_ + 1 < HandCount());
    // Export depends only on a session being chosen, even one with no hands.
    export_->setEnabled(ChosenSession() != 0);
    lines_->clear();
    if (!shown_) {
        counter_->setText(QStringLiteral("No hands recorded"));
        title_->clear();
    } else {
        const HandRecord& hand = shown_->hand;
        counter_->setText(QStringLiteral("Hand %1 of %2").arg(position_ + 1).arg(HandCount()));
        // The title label takes rich text, so the hand's title is escaped so that its characters
        // are not read as markup; the end time is local, with seconds.
        title_->setText(QStringLiteral("<b>%1</b>, %2")
                            .arg(Text(HandTitle(hand)).toHtmlEscaped(),
                                 shown_->endedAt.toLocalTime().toString(
                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        // A null review when the hand has none.
        const HandReview* review = shown_->review ? &*shown_->review : nullptr;
        for (const std::string& line : HandLogLines(hand, review)) lines_->addItem(Text(line));
    }
    // Names, results and cards follow shown_, and are all emptied when it is empty.
    ShowCards();
}

// The card's face, whole and at its own proportions, kCardHeight design pixels high; made for
// the device pixels it covers. A place without a card keeps the size, empty.
void HandLogWindow::SetCard(QLabel* label, int id) {
    // Kept on the label even for an empty place, where it holds -1 or whatever id came in.
    label->setProperty("cardId", id);
    const qreal dpr = devicePixelRatioF();
    const int height = ScaledEdge(kCardHeight, Scale());
    const QSize place(ScaledEdge(kCardHeight * kFaceWidth / qreal(kFaceHeight), Scale()), height);
    label->setAlignment(Qt::AlignCenter);
    // Any id outside 0..51, such as the -1 of an empty place, keeps the card's size so the grid
    // does not shift.
    if (id < 0 || id > 51) {
        label->setFixedSize(place);
        label->clear();
        return;
    }
    // The picture's factor is chosen so its height in device pixels matches the label's: at device
    // ratio 2 and scale 1 that is 2 * 42 / 79, about 1.06, about 84 device pixels high.
    QPixmap picture = Pictures::Shared().Picture(id, dpr * height / kFaceHeight);
    picture.setDevicePixelRatio(dpr);
    const QSizeF drawn = picture.deviceIndependentSize();
    // The box grows by whole pixels, rounded up, if the drawn picture came out larger than the
    // place, so the picture is never cropped.
    label->setFixedSize(place.expandedTo(QSize(static_cast<int>(std::ceil(drawn.width())),
                                               static_cast<int>(std::ceil(drawn.height())))));
    label->setPixmap(picture);
}

void HandLogWindow::ShowCards() {
    for (int seat = 0; seat < 4; ++seat) {
        // With no hand shown the record is null and every card cell is emptied.
        const SeatRecord* record = shown_ ? &shown_->hand.seats[seat] : nullptr;
        names_[seat]->setText(shown_ ? Text(SeatName(shown_->hand, seat)) : QString());
        results_[seat]->setText(shown_ ? SeatResult(shown_->hand, seat) : QString());
        for (int k = 0; k < 5; ++k) {
            SetCard(dealt_[seat][k], record ? record->dealt[k] : -1);
            // A seat that left before the draw holds nothing new.
            SetCard(held_[seat][k], record && record->exchanged >= 0 ? record->held[k] : -1);
        }
    }
}

void HandLogWindow::ApplyScale(qreal scale) {
    ScaleWindow(scale);
    // The card pixmaps were made for the old scale, so they are made again.
    ShowCards();
}

void HandLogWindow::ChooseExportFile() {
    // Only one export dialog is opened; asking again brings the open one forward.
    if (exportDialog_) {
        exportDialog_->raise();
        exportDialog_->activateWindow();
        return;
    }
    // A name in the home folder carrying the session id, e.g. zandrel-session-7.csv.
    const QString suggested =
        QDir::home().filePath(QStringLiteral("zandrel-session-%1.csv").arg(ChosenSession()));
    auto* dialog = new QFileDialog(this, QStringLiteral("Export the session's hands"), suggested,
                                   QStringLiteral("CSV files (*.csv);;All files (*)"));
    dialog->setObjectName(QStringLiteral("ExportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Together with the non-modal setting, the window stays usable while the dialog is open, and
    // the dialog deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->setFont(font());
    // fileSelected comes on accepting; the default suffix has already added ".csv" to a name typed
    // without one.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& file) { ExportTo(file); });
    exportDialog_ = dialog;
    dialog->show();
}

bool HandLogWindow::ExportTo(const QString& file) {
    QString why;
    // The session is read when the file is chosen, not when the dialog opened; the dialog is
    // non-modal, so the picker may have changed in between.
    const qint64 session = ChosenSession();
    if (!session) {
        status_->setText(QStringLiteral("There is no session to export."));
        return false;
    }
    // On failure the store's reason is shown together with the path in the system's own
    // separators.
    if (!store_.ExportCsv(file, session, &why)) {
        status_->setText(QStringLiteral("The hands could not be exported to %1: %2")
                             .arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    status_->setText(QStringLiteral("The session's hands were exported to %1.")
                         .arg(QDir::toNativeSeparators(file)));
    return true;
}

}  // namespace zandrel
