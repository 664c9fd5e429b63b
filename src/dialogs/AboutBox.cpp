#include "dialogs/AboutBox.h"

#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QWindow>

#ifndef ZANDREL_VERSION_MAJOR
#error "ZANDREL_VERSION_MAJOR must come from the build"
#endif
#ifndef ZANDREL_VERSION_MINOR
#error "ZANDREL_VERSION_MINOR must come from the build"
#endif
#ifndef ZANDREL_VERSION_PATCH
#error "ZANDREL_VERSION_PATCH must come from the build"
#endif

namespace zandrel {

namespace {

const QColor kDarkBlue = FromBgr(0x400000);
const QColor kYellow = FromBgr(0x00FFFF);
const QColor kRed = FromBgr(0x0000FF);

// A read-only text box that never keeps the focus: it hands it straight on. It can still be
// scrolled with the mouse.
class PassingTextEdit : public QTextEdit {
  public:
    PassingTextEdit(QWidget* parent, QWidget* focusTarget)
        : QTextEdit(parent), focusTarget_(focusTarget) {}

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QTextEdit::focusInEvent(event);
        if (focusTarget_) focusTarget_->setFocus(Qt::OtherFocusReason);
    }

  private:
    QPointer<QWidget> focusTarget_;
};

// The red link labels: yellow on red, a thin border, centred and wrapped, as tall as the text.
ClickLabel* MakeLinkLabel(QWidget* parent, const char* name, const QString& text,
                          const QString& toolTip, const QRect& place) {
    auto* label = new ClickLabel(parent);
    // Marked before anything of it is told, so that it is offered as a link from the start.
    label->setProperty(kLinkProperty, true);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);  // plain text: an '&' is shown as it is
    label->setToolTip(toolTip);
    PressableByKeyboard(label, label);
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(DialogFont("MS Sans Serif", 8.25, false));
    label->setCursor(Qt::PointingHandCursor);
    SetColours(label, kRed, kYellow);
    label->setGeometry(place.x(), place.y(), place.width(), label->heightForWidth(place.width()));
    return label;
}

}  // namespace

QString AboutBox::FormatNumber(int value, const QString& pattern) {
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);

    // The integer digits; a zero shows only where the pattern asks for a '0'.
    QString digits = value == 0 ? QString() : QString::number(value < 0 ? -qint64{value} : value);
    const qsizetype zeros = integerPattern.count(QLatin1Char('0'));
    if (digits.size() < zeros) digits = QString(zeros - digits.size(), QLatin1Char('0')) + digits;

    QString result = value < 0 ? QStringLiteral("-") : QString();
    bool digitsPlaced = false;
    for (const QChar c : integerPattern) {
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            if (!digitsPlaced) result += digits;
            digitsPlaced = true;
        } else {
            result += c;
        }
    }
    if (!digitsPlaced) result += digits;  // the whole part always shows, even without a place
    if (point >= 0) {
        result += QLatin1Char('.');
        // A whole number has only zeros after the point.
        for (const QChar c : fractionPattern) {
            if (c == QLatin1Char('0'))
                result += QLatin1Char('0');
            else if (c != QLatin1Char('#'))
                result += c;
        }
    }
    return result;
}

QString AboutBox::VersionText(int major, int minor) {
    return QStringLiteral("Version ") + FormatNumber(major, QStringLiteral("##")) +
           FormatNumber(minor, QStringLiteral(".02"));
}

QString AboutBox::VersionText() {
    return VersionText(ZANDREL_VERSION_MAJOR, ZANDREL_VERSION_MINOR);
}

QString AboutBox::ReleaseText() {
    return QStringLiteral("%1.%2.%3")
        .arg(ZANDREL_VERSION_MAJOR)
        .arg(ZANDREL_VERSION_MINOR)
        .arg(ZANDREL_VERSION_PATCH);
}

AboutBox::AboutBox(QWidget* table, ModEmail::LinkOpener opener)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      table_(table),
      opener_(std::move(opener)) {
    setObjectName(QStringLiteral("FrmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zandrel"));
    setWindowIcon(Pictures::Shared().WindowIcon());
    // Only the ground colour: the text box and its scroll bar keep their ordinary colours.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kDarkBlue);
    setPalette(ground);
    setAutoFillBackground(true);
    setFixedSize(Px(7920), Px(5025));

    auto* lblName = new QLabel(QStringLiteral("Welcome to Zandrel"), this);
    lblName->setObjectName(QStringLiteral("LblName"));
    lblName->setTextFormat(Qt::PlainText);
    lblName->setAlignment(Qt::AlignCenter);
    lblName->setFont(DialogFont("Times New Roman", 18, true, true, true));
    SetColours(lblName, kDarkBlue, kYellow);
    // Sized to its text, and kept centred where the layout puts it (2100 + 3450 / 2 twips).
    lblName->adjustSize();
    lblName->move(Px(2100 + 3450 / 2.0) - lblName->width() / 2, Px(180));

    auto* label3 = new QLabel(this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setTextFormat(Qt::PlainText);
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3->setFont(DialogFont("MS Sans Serif", 8.25, true));
    SetColours(label3, kDarkBlue, kYellow);
    label3->setGeometry(TwipRect(360, 960, 7095, 255));
    label3->setText(VersionText());
    // What a reader of the screen says as the box opens: its greeting and the version.
    setAccessibleDescription(lblName->text() + QStringLiteral(". ") + label3->text());

    label8_ = MakeLinkLabel(
        this, "Label8",
        QStringLiteral("If you have any queries or technical problems or find a bug, click on "
                       "this label to email the author at ") +
            ModEmail::AuthorEmail() + QStringLiteral(". You should be connected to the web first."),
        QStringLiteral("Click here to email the author"), TwipRect(585, 1710, 6660, 630));
    connect(label8_, &ClickLabel::clicked, this, [this] { ModEmail::EmailAuthor(opener_); });

    cmdOK_ = new QPushButton(QStringLiteral("&O.K."), this);

    text1_ = new PassingTextEdit(this, cmdOK_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setAcceptRichText(false);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setFont(DialogFont("Times New Roman", 8.25, false));
    text1_->setGeometry(TwipRect(1845, 2430, 4210, 1380));

    label1_ = MakeLinkLabel(this, "Label1",
                            QStringLiteral("Visit my web page where you will find other good games "
                                           "to try. Just click on this link. You must of course be "
                                           "connected to the web."),
                            QStringLiteral("Click Here to Visit Web Site"),
                            TwipRect(675, 3960, 6540, 450));
    connect(label1_, &ClickLabel::clicked, this, [this] { ModEmail::OpenWebPage(opener_); });

    cmdOK_->setObjectName(QStringLiteral("CmdOK"));
    cmdOK_->setToolTip(QStringLiteral("Click to Exit"));
    cmdOK_->setGeometry(TwipRect(3285, 4500, 1230, 510));
    cmdOK_->setDefault(true);
    // A flat red face with bevelled edges and a dotted focus mark, the classic button look.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(cmdOK_);
        cmdOK_->setStyle(classic);
    }
    QPalette palette = cmdOK_->palette();
    palette.setColor(QPalette::Button, kRed);
    palette.setColor(QPalette::ButtonText, Qt::black);
    cmdOK_->setPalette(palette);
    connect(cmdOK_, &QPushButton::clicked, this, &AboutBox::ClickOK);

    BuildDisclaimer();
    text1_->setPlainText(disclaimer_);
}

AboutBox::~AboutBox() {
    // The box is gone: its disclaimer goes with it, and the next opening builds it afresh.
    disclaimer_.clear();
}

void AboutBox::BuildDisclaimer() {
    // One running text, wrapped by the box; each piece brings its own trailing blanks.
    disclaimer_ += QStringLiteral("WARNING:  ");
    disclaimer_ += QStringLiteral(
        "This program is protected by copyright law and by international treaties.  ");
    disclaimer_ += QStringLiteral(
        "THIS PROGRAM IS SUPPLIED \"AS IS\", WITH NO WARRANTY OF ANY "
        "KIND.  ");
    disclaimer_ += QStringLiteral(
        "YOU TAKE ON THE WHOLE RISK AS TO THE RESULTS AND THE PERFORMANCE OF THE PROGRAM.  ");
    disclaimer_ += QStringLiteral(
        "THE AUTHOR GIVES NO WARRANTY OR GUARANTEE AND MAKES NO REPRESENTATION ABOUT THE USE "
        "OF THE PROGRAM OR ABOUT ITS RESULTS.  ");
    disclaimer_ += QStringLiteral("ANYONE WHO USES THIS PROGRAM DOES SO AT HIS OWN RISK.   ");
    disclaimer_ += QStringLiteral(
        "THE AUTHOR CANNOT AND WILL NOT BE HELD RESPONSIBLE FOR DAMAGE TO ANY SYSTEM, FOR LOST "
        "PROFITS OR FOR ANY OTHER SPECIAL, INCIDENTAL OR CONSEQUENTIAL DAMAGES THAT RESULT FROM "
        "USING THE PROGRAM OR FROM BEING UNABLE TO USE IT.  ");
    disclaimer_ += QStringLiteral(
        "YOU TAKE ON THE WHOLE RISK AS TO THE RESULTS AND THE PERFORMANCE OF THE SOFTWARE. ");
}

AboutBox* AboutBox::ShowAbout(QWidget* table, ModEmail::LinkOpener opener,
                              const DialogPlacement& placement) {
    auto* box = new AboutBox(table, std::move(opener));
    if (const qreal scale = placement.Scale(); scale != 1.0) {
        // Drawn at the table's scale. The labels sized to their text are sized again, in case
        // the text is not quite in proportion at the new size.
        DesignLayout layout(box);
        layout.Adopt();
        layout.Apply(scale);
        box->setFixedSize(ScaledRect(QRect(0, 0, Px(7920), Px(5025)), scale).size());
        for (ClickLabel* link : {box->label8_, box->label1_})
            link->resize(link->width(),
                         std::max(link->height(), link->heightForWidth(link->width())));
        if (auto* name = box->findChild<QLabel*>(QStringLiteral("LblName"))) {
            const QPoint centre = name->geometry().center();
            name->adjustSize();
            name->move(centre.x() - name->width() / 2, name->y());
        }
    }
    QScreen* screen = table ? table->screen() : QGuiApplication::primaryScreen();
    // Over the table; without one, in the middle of the screen.
    if (!placement.Place(box, box->size()) && screen) {
        const QRect area = screen->geometry();
        box->move(area.x() + (area.width() - box->width()) / 2,
                  area.y() + (area.height() - box->height()) / 2);
    }
    // Whatever busy pointer was up goes back to the arrow.
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (table) {
        if (!table->isVisible()) table->show();
        // The box stays above the table; it is not the table's child, so disabling the table
        // leaves the box enabled.
        box->winId();
        if (QWindow* own = box->windowHandle(); own && table->window()->windowHandle())
            own->setTransientParent(table->window()->windowHandle());
        table->setEnabled(false);
    }
    // Tab goes from O.K. to the two links (the text box before them hands the focus on).
    QWidget::setTabOrder(box->cmdOK_, box->label8_);
    QWidget::setTabOrder(box->label8_, box->label1_);
    box->show();
    box->raise();
    box->activateWindow();
    box->cmdOK_->setFocus(Qt::OtherFocusReason);
    return box;
}

void AboutBox::ClickOK() {
    if (table_) table_->setEnabled(true);
    close();
}

void AboutBox::closeEvent(QCloseEvent* event) {
    if (table_) table_->setEnabled(true);
    event->accept();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ClickOK();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zandrel
