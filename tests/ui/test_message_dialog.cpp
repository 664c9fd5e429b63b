// The message dialog: button layouts and the answer for one, two and three buttons, Escape and
// close requests, the title line, growth with the message, the pressed look, and quitting.
#include "Answers.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Fonts.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <array>
#include <functional>

using zandrel::Message;
using zandrel::MessageDialog;

namespace {

// What the dialog showed while it was up.
struct Snapshot {
    // True only if the dialog was visible when Take ran from Run's zero-delay timer, so a false
    // value means the dialog never came up before the test acted.
    bool visible = false;
    QRect window;
    QString title;
    QRect titlePlace;
    QRect message;
    QRect icon;
    // Indexed by button 0 to 2. Entries for a button whose panel or caption is not found stay
    // false or empty, because Take skips that button.
    std::array<bool, 3> shown{};
    std::array<QRect, 3> buttons;
    std::array<QString, 3> captions;
    std::array<QRect, 3> captionPlaces;
    std::array<QColor, 3> edgeTopLeft;  // the colour of each panel's top-left edge pixel
    // Stays -1 unless Take copies the dialog's own DialogChoice into it.
    int dialogChoice = -1;
};

// Finds the panel of button i by its object name. It returns null if there is no such child, and
// Take skips that button.
QWidget* Panel(MessageDialog& dialog, int i) {
    return dialog.findChild<QWidget*>(QStringLiteral("Pic1_%1").arg(i));
}
// Finds the caption label of button i by object name. Click does nothing when this returns null.
QLabel* Caption(MessageDialog& dialog, int i) {
    return dialog.findChild<QLabel*>(QStringLiteral("Label1_%1").arg(i));
}

// Reads geometry and text straight from child widgets found by object name, so every check depends
// on those names. Any child that is not found leaves its fields at their defaults. Grabbing each
// panel renders it, so the edge colour shows whatever raised or pressed drawing the panel has at
// that moment.
Snapshot Take(MessageDialog& dialog) {
    Snapshot s;
    s.visible = dialog.isVisible();
    s.window = dialog.geometry();
    if (auto* title = dialog.findChild<QLabel*>(QStringLiteral("Label3"))) {
        s.title = title->text();
        s.titlePlace = title->geometry();
    }
    if (auto* message = dialog.findChild<QLabel*>(QStringLiteral("Label2")))
        s.message = message->geometry();
    if (auto* icon = dialog.findChild<QLabel*>(QStringLiteral("Picture1")))
        s.icon = icon->geometry();
    for (int i = 0; i < 3; ++i) {
        QWidget* panel = Panel(dialog, i);
        QLabel* caption = Caption(dialog, i);
        if (!panel || !caption) continue;
        s.shown[i] = panel->isVisible();
        s.buttons[i] = panel->geometry();
        s.captions[i] = caption->text();
        s.captionPlaces[i] = caption->geometry();
        // Pixel (0, 0) of the grabbed panel is the top-left edge that the pressed-look tests
        // compare: light when raised, dark when sunk.
        s.edgeTopLeft[i] = panel->grab().toImage().pixelColor(0, 0);
    }
    s.dialogChoice = dialog.DialogChoice();
    return s;
}

// Does nothing unless ZANDREL_SHOTS_DIR is set, so ordinary runs write no files. mkpath creates
// any missing directories, and the grab is saved there as the name plus .png.
void SaveShot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Shows `message`; once the dialog is up, records a snapshot and runs `act`, which is meant to
// end the wait. Should it fail to, the dialog is dismissed (and `leftOpen` set) so that a faulty
// dialog makes the test fail instead of hanging it.
int Run(MessageDialog& dialog, const Message& message, Snapshot& snapshot,
        const std::function<void()>& act, bool* leftOpen = nullptr) {
    // Cleared first so a caller that reuses its flag never reads a stale true.
    if (leftOpen) *leftOpen = false;
    // A zero-delay timer fires only when the event loop runs, which happens during the wait below,
    // so the snapshot sees the dialog already shown. Passing the dialog as the context object
    // means the callback is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        snapshot = Take(dialog);
        act();
        // Clicks, keys and Abort all act at once, so the dialog must be hidden by now.
        if (dialog.isVisible()) {
            if (leftOpen) *leftOpen = true;
            dialog.reject();
        }
    });
    // Returns whatever AnswerOf gives for this message. The checks treat it as the index of the
    // chosen button, 0 to 2.
    return zandrel::test::AnswerOf(dialog, message);
}

// Clicks the caption label, which is what a user's click lands on; if the caption is missing this
// silently does nothing.
void Click(MessageDialog& dialog, int i) {
    if (QLabel* caption = Caption(dialog, i)) QTest::mouseClick(caption, Qt::LeftButton);
}

// Builds a message that always has the logo icon. The layout rows expect an empty caption to hide
// button 2 or 3, but an empty first caption still shows button 1.
Message Make(const char* b1, const char* b2, const char* b3, const char* text = "Hello",
             const char* title = "Zandrel") {
    Message m;
    m.text = text;
    m.button1 = b1;
    m.button2 = b2;
    m.button3 = b3;
    m.icon = zandrel::MessageIcon::Logo;
    m.title = title;
    return m;
}

}  // namespace

// Most tests share the one dialog built in initTestCase and reuse it message after message. That
// lets them also check that nothing, such as the pressed look, carries over from one message to
// the next.
class TestMessageDialog : public QObject {
    Q_OBJECT

  private:
    // Incremented by the callback given to the shared dialog. buttonLayoutsAndAnswers expects
    // exactly one increment per message shown.
    int rings_ = 0;
    std::unique_ptr<MessageDialog> dialog_;

  private slots:
    void initTestCase() {
        // Called before the shared dialog is built, so its widgets are created after the font
        // substitutes are installed.
        zandrel::InstallFontSubstitutes();
        dialog_ = std::make_unique<MessageDialog>([this] { ++rings_; });
    }
    // Destroys the shared dialog while the application object still exists.
    void cleanupTestCase() { dialog_.reset(); }

    void buttonLayoutsAndAnswers_data() {
        QTest::addColumn<QString>("b1");
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QString>("b3");
        QTest::addColumn<QList<int>>("lefts");  // pixels; -1 for a hidden button
        QTest::addColumn<int>("click");
        QTest::addColumn<int>("expected");

        // 1612.5, 292.5, 2932.5, 952 and 2273 twips, at 15 twips to the pixel.
        QTest::newRow("one button, centred") << "OK"
                                             << ""
                                             << "" << QList<int>{108, -1, -1} << 0 << 0;
        // Three buttons step by 88 pixels: 20, 108 and 196. The middle one takes the same centred
        // left edge as a lone button.
        QTest::newRow("three buttons, left") << "Yes"
                                             << "No"
                                             << "Maybe" << QList<int>{20, 108, 196} << 0 << 0;
        QTest::newRow("three buttons, middle") << "Yes"
                                               << "No"
                                               << "Maybe" << QList<int>{20, 108, 196} << 1 << 1;
        QTest::newRow("three buttons, right") << "Yes"
                                              << "No"
                                              << "Maybe" << QList<int>{20, 108, 196} << 2 << 2;
        // Two buttons sit at 63 and 152, 89 pixels apart, whichever two captions are set.
        QTest::newRow("buttons 1 and 2, right") << "Yes"
                                                << "No"
                                                << "" << QList<int>{63, 152, -1} << 1 << 1;
        QTest::newRow("buttons 1 and 2, left") << "Yes"
                                               << "No"
                                               << "" << QList<int>{63, 152, -1} << 0 << 0;
        // Button 3 keeps its own index when button 2 is absent. It takes the second slot's
        // position at 152 but still answers 2.
        QTest::newRow("buttons 1 and 3, right reports 2")
            << "Yes"
            << ""
            << "No" << QList<int>{63, -1, 152} << 2 << 2;
        QTest::newRow("buttons 1 and 3, left") << "Yes"
                                               << ""
                                               << "No" << QList<int>{63, -1, 152} << 0 << 0;
        // All captions are empty, yet button 1 is still laid out as the single centred button.
        QTest::newRow("empty caption 1 still a button") << ""
                                                        << ""
                                                        << "" << QList<int>{108, -1, -1} << 0 << 0;
    }

    void buttonLayoutsAndAnswers() {
        QFETCH(QString, b1);
        QFETCH(QString, b2);
        QFETCH(QString, b3);
        QFETCH(QList<int>, lefts);
        QFETCH(int, click);
        QFETCH(int, expected);

        const Message message = Make(qPrintable(b1), qPrintable(b2), qPrintable(b3));
        // Recorded so the ring check below counts only this message.
        const int ringsBefore = rings_;
        Snapshot s;
        bool leftOpen = false;
        // The answer comes from a real mouse click on the caption of the row's button.
        const int answer = Run(
            *dialog_, message, s, [&] { Click(*dialog_, click); }, &leftOpen);

        QVERIFY(s.visible);
        QVERIFY(!leftOpen);
        QCOMPARE(answer, expected);
        QCOMPARE(dialog_->DialogChoice(), expected);
        QVERIFY(!dialog_->isVisible());
        QCOMPARE(rings_, ringsBefore + 1);
        // The window is 300 pixels wide in every row; the expected lefts are measured within that
        // width.
        QCOMPARE(s.window.width(), 300);
        const QStringList captions{b1, b2, b3};
        for (int i = 0; i < 3; ++i) {
            // A negative left marks a button that must be hidden, so its geometry and caption are
            // not checked.
            QCOMPARE(s.shown[i], lefts[i] >= 0);
            if (lefts[i] < 0) continue;
            QCOMPARE(s.buttons[i].left(), lefts[i]);
            // Every shown button is 85 by 20 pixels.
            QCOMPARE(s.buttons[i].size(), QSize(85, 20));
            // Bottom edge 90 twips (6 pixels) above the window's bottom.
            QCOMPARE(s.buttons[i].top(), s.window.height() - 20 - 6);
            QCOMPARE(s.captions[i], captions[i]);
        }
    }

    // Button 1 is always Yes here. Each row's expected answer is the index of the rightmost button
    // shown.
    void escapeAndCloseAnswerTheRightmostButton_data() {
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QString>("b3");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("one button, Escape") << ""
                                            << ""
                                            << "escape" << 0;
        QTest::newRow("buttons 1 and 2, Escape") << "No"
                                                 << ""
                                                 << "escape" << 1;
        QTest::newRow("buttons 1 and 3, Escape") << ""
                                                 << "No"
                                                 << "escape" << 2;
        QTest::newRow("three buttons, Escape") << "No"
                                               << "Maybe"
                                               << "escape" << 2;
        QTest::newRow("buttons 1 and 2, close request") << "No"
                                                        << ""
                                                        << "close" << 1;
        // Alt+F4 is sent as a key click to the dialog, and the row expects it to answer exactly
        // like Escape.
        QTest::newRow("buttons 1 and 3, Alt+F4") << ""
                                                 << "No"
                                                 << "altf4" << 2;
    }

    void escapeAndCloseAnswerTheRightmostButton() {
        QFETCH(QString, b2);
        QFETCH(QString, b3);
        QFETCH(QString, how);
        QFETCH(int, expected);
        Snapshot s;
        bool leftOpen = false;
        const int answer = Run(
            *dialog_, Make("Yes", qPrintable(b2), qPrintable(b3)), s,
            [&] {
                // Escape and Alt+F4 are sent as keys. Any other value of how asks the dialog to
                // close.
                if (how == QLatin1String("escape"))
                    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
                else if (how == QLatin1String("altf4"))
                    QTest::keyClick(dialog_.get(), Qt::Key_F4, Qt::AltModifier);
                else
                    dialog_->close();
            },
            &leftOpen);
        QVERIFY(s.visible);
        QVERIFY(!leftOpen);
        QCOMPARE(answer, expected);
        QCOMPARE(dialog_->DialogChoice(), expected);
    }

    void titleLineHasThreeLeadingBlanks() {
        Snapshot s;
        Run(*dialog_, Make("OK", "", "", "Hello", "New Session"), s, [&] {
            // The screenshot is taken before the click, so the image shows the dialog while it is
            // still up.
            SaveShot(dialog_.get(), QStringLiteral("message_one_button"));
            Click(*dialog_, 0);
        });
        // Three spaces come before the given title.
        QCOMPARE(s.title, QStringLiteral("   New Session"));
        QCOMPARE(s.titlePlace, QRect(3, 4, 294, 20));  // 45, 60, 4410 x 300 twips
        QCOMPARE(s.message.topLeft(), QPoint(6, 30));  // 90, 450 twips
        QCOMPARE(s.message.width(), 225);              // 3375 twips
    }

    void longerMessageMakesTheWindowTaller() {
        Snapshot shortOne;
        Snapshot longOne;
        // Both messages use buttons 1 and 3, so index 2 is the right-hand button compared below.
        Run(*dialog_, Make("Yes", "", "No", "Short."), shortOne, [&] { Click(*dialog_, 0); });
        Run(*dialog_,
            Make("Yes", "", "No",
                 "A much longer message that cannot possibly fit on one line of the dialog, so "
                 "that it wraps onto three lines or more."),
            longOne, [&] {
                SaveShot(dialog_.get(), QStringLiteral("message_two_buttons_long"));
                Click(*dialog_, 0);
            });

        // extra is how much taller the message label became. The window and both buttons are each
        // expected to grow or move by exactly this amount.
        const int extra = longOne.message.height() - shortOne.message.height();
        const int lineHeight = QFontMetrics(dialog_->findChild<QLabel*>("Label2")->font()).height();
        // Two extra line heights mean at least three lines in all, given that the short message
        // takes a single line.
        QVERIFY2(extra >= 2 * lineHeight, "the long message should wrap onto three lines");
        QCOMPARE(longOne.window.height() - shortOne.window.height(), extra);
        // Window height = message + 1140 twips (76 pixels).
        QCOMPARE(longOne.window.height(), longOne.message.height() + 76);
        QCOMPARE(longOne.buttons[0].top() - shortOne.buttons[0].top(), extra);
        QCOMPARE(longOne.buttons[2].top() - shortOne.buttons[2].top(), extra);
        // The icon moves down by half the growth, with one pixel allowed for rounding. For
        // example, an extra of 31 accepts a shift of 14, 15 or 16.
        QVERIFY(qAbs((longOne.icon.top() - shortOne.icon.top()) - extra / 2) <= 1);
        QCOMPARE(longOne.icon.left(), 258);  // 3870 twips
        QCOMPARE(longOne.icon.size(), QSize(32, 32));
        QCOMPARE(longOne.titlePlace, shortOne.titlePlace);
        QCOMPARE(longOne.message.topLeft(), shortOne.message.topLeft());
        // Still centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The check uses integer division. For example, a screen 1080 high and a window 200 high
        // give a top of 440.
        QCOMPARE(longOne.window.top(), (screen.height() - longOne.window.height()) / 2);
        QCOMPARE(longOne.window.left(), (screen.width() - 300) / 2);
    }

    // A file's name longer than the message's width wraps instead of being cut off at the edge.
    void aLongFileNameWrapsWhole() {
        // One unbroken path, wider than the message area, so ordinary word wrapping cannot split
        // it.
        const QString name =
            QStringLiteral("/home/someone/.local/share/zandrel/Scores.dat.damaged-20261213-023555");
        Snapshot shot;
        QString shown;
        Run(*dialog_,
            Make("O.K", "", "", qPrintable("The old file was kept as " + name + "."),
                 " Scores not read"),
            shot, [&] {
                shown = dialog_->findChild<QLabel*>("Label2")->text();
                Click(*dialog_, 0);
            });
        // Removes any zero-width spaces before comparing, so these are the only characters allowed
        // to differ from the text given.
        QString plain = shown;
        plain.remove(QChar(0x200B));
        QCOMPARE(plain, "The old file was kept as " + name + ".");
        const QLabel* label = dialog_->findChild<QLabel*>("Label2");
        // Measures the shown text, including its break points, at the label's width with word wrap
        // on. This checks that the wrapped text needs no more room than the label has.
        const QRect needed =
            QFontMetrics(label->font())
                .boundingRect(QRect(0, 0, shot.message.width(), 10000), Qt::TextWordWrap, shown);
        QVERIFY2(needed.width() <= shot.message.width(),
                 qPrintable(QString::number(needed.width())));
        QVERIFY(needed.height() <= shot.message.height());
        // Words that fit keep their text as it is.
        QVERIFY(shown.startsWith("The old file was kept as "));
    }

    // The keyboard: the focus starts where the message says (the leftmost as a rule), Left,
    // Right and Tab move it among the buttons shown, Return and Space press the focused one.
    void keyboardAnswers_data() {
        QTest::addColumn<QString>("b2");
        QTest::addColumn<QString>("b3");
        QTest::addColumn<int>("focus");  // as the message asks
        QTest::addColumn<QList<int>>("keys");
        // The button expected to hold focus before any key is pressed. It differs from focus when
        // the requested button is hidden.
        QTest::addColumn<int>("focusedFirst");
        QTest::addColumn<int>("answer");
        const QList<int> ret{Qt::Key_Return};
        QTest::newRow("one button, Return") << ""
                                            << "" << 0 << ret << 0 << 0;
        QTest::newRow("one button, Space") << ""
                                           << "" << 0 << QList<int>{Qt::Key_Space} << 0 << 0;
        QTest::newRow("two, Right then Return")
            << "No"
            << "" << 0 << QList<int>{Qt::Key_Right, Qt::Key_Return} << 0 << 1;
        // Right from the last shown button wraps around to the first.
        QTest::newRow("two, Right twice wraps")
            << "No"
            << "" << 0 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space} << 0 << 0;
        QTest::newRow("two, Left wraps to the right")
            << "No"
            << "" << 0 << QList<int>{Qt::Key_Left, Qt::Key_Return} << 0 << 1;
        QTest::newRow("two, Tab") << "No"
                                  << "" << 0 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 0 << 1;
        // Hidden button 2 is skipped, so a single Right from button 1 lands on button 3.
        QTest::newRow("buttons 1 and 3, Right skips the hidden one")
            << ""
            << "Exit." << 0 << QList<int>{Qt::Key_Right, Qt::Key_Return} << 0 << 2;
        QTest::newRow("focus asked on the keeping button") << ""
                                                           << "Exit." << 2 << ret << 2 << 2;
        QTest::newRow("three, Left from the middle")
            << "Maybe"
            << "No" << 1 << QList<int>{Qt::Key_Left, Qt::Key_Return} << 1 << 0;
        // Button 3 is hidden here, so focus falls back to button 1.
        QTest::newRow("focus asked on a hidden button falls back") << ""
                                                                   << "" << 2 << ret << 0 << 0;
    }

    void keyboardAnswers() {
        QFETCH(QString, b2);
        QFETCH(QString, b3);
        QFETCH(int, focus);
        QFETCH(QList<int>, keys);
        QFETCH(int, focusedFirst);
        QFETCH(int, answer);
        Message m = Make("Yes", qPrintable(b2), qPrintable(b3));
        m.focusedButton = focus;
        Snapshot shot;
        int firstFocus = -1;
        std::array<bool, 3> framed{};
        const int chosen = Run(*dialog_, m, shot, [&] {
            // Read before any key is sent, so it records where focus starts.
            firstFocus = dialog_->FocusedButton();
            for (int i = 0; i < 3; ++i)
                framed[i] = static_cast<zandrel::ClickLabel*>(Caption(*dialog_, i))->FocusFrame();
            // Qt::Key(key) turns the stored int back into the enum that keyClick takes.
            for (int key : keys) QTest::keyClick(dialog_.get(), Qt::Key(key));
        });
        QCOMPARE(firstFocus, focusedFirst);
        for (int i = 0; i < 3; ++i) QCOMPARE(framed[i], i == focusedFirst);  // visible focus
        QCOMPARE(chosen, answer);
        // The answered panel's caption sits at (2, 2), the sunk position, so a key press draws the
        // pressed look as well.
        QVERIFY(Panel(*dialog_, answer)->findChild<QLabel*>()->geometry().topLeft() ==
                QPoint(2, 2));  // pressed look on the button pressed
    }

    void pressAndReleaseOutsideGivesNoClick() {
        Snapshot first;
        // This first message is answered with button 1, which leaves DialogChoice at 1. The press
        // below must not change that value.
        QCOMPARE(Run(*dialog_, Make("Yes", "No", ""), first, [&] { Click(*dialog_, 1); }), 1);

        Snapshot before;
        Snapshot afterPress;
        bool leftOpen = false;
        const int answer = Run(
            *dialog_, Make("Yes", "No", ""), before,
            [&] {
                QLabel* caption = Caption(*dialog_, 0);
                QTest::mousePress(caption, Qt::LeftButton, {}, caption->rect().center());
                // (-40, -15) in caption coordinates is outside the caption, so this release must
                // not count as a click.
                QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(-40, -15));
                afterPress = Take(*dialog_);
                SaveShot(dialog_.get(), QStringLiteral("message_pressed"));
                // A real click on button 1 then ends the wait.
                Click(*dialog_, 1);
            },
            &leftOpen);

        QVERIFY(!leftOpen);
        QVERIFY(afterPress.visible);
        QCOMPARE(afterPress.dialogChoice, 1);  // unchanged by the press
        QCOMPARE(answer, 1);
        // Raised before: caption at (1, 1), light top-left edge. Pressed: caption one pixel
        // right and down, dark top-left edge.
        QCOMPARE(before.captionPlaces[0], QRect(1, 1, 83, 18));
        // Light edge of a raised panel, taken from the pixel at (0, 0).
        QCOMPARE(before.edgeTopLeft[0], QColor(240, 240, 240));
        // Pressed, the caption moves one pixel right and down and shrinks by one pixel each way.
        QCOMPARE(afterPress.captionPlaces[0], QRect(2, 2, 82, 17));
        QCOMPARE(afterPress.edgeTopLeft[0], QColor(128, 128, 128));

        // The next message starts with every button raised again.
        Snapshot next;
        Run(*dialog_, Make("Yes", "No", ""), next, [&] { Click(*dialog_, 0); });
        // Button 0 is raised again even though the previous message left it sunk.
        QCOMPARE(next.captionPlaces[0], QRect(1, 1, 83, 18));
        QCOMPARE(next.edgeTopLeft[0], QColor(240, 240, 240));
    }

    // Any mouse button pressed on a caption sinks its button; only the left one's release over
    // the caption answers. Otherwise the dialog stays up, the button still sunk, until a click
    // answers it, and the next message starts raised again.
    void pressWithAnyButtonSinksTheButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releaseAnswers");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }
    void pressWithAnyButtonSinksTheButton() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releaseAnswers);
        const QRect raisedCaption(1, 1, 83, 18);
        const QRect sunkCaption(2, 2, 82, 17);
        const QColor light(240, 240, 240);
        const QColor dark(128, 128, 128);

        Snapshot before;
        Snapshot afterPress;
        Snapshot afterRelease;
        bool leftOpen = false;
        const int answer = Run(
            *dialog_, Make("Yes", "No", ""), before,
            [&] {
                QLabel* caption = Caption(*dialog_, 0);
                // Press and release both happen at the centre, so only the mouse button used
                // changes the outcome.
                QTest::mousePress(caption, button, {}, caption->rect().center());
                afterPress = Take(*dialog_);
                QTest::mouseRelease(caption, button, {}, caption->rect().center());
                afterRelease = Take(*dialog_);
                // In the right and middle rows the dialog is still up, so button 1 is clicked to
                // end the wait. That is why those rows expect an answer of 1.
                if (dialog_->isVisible()) Click(*dialog_, 1);
            },
            &leftOpen);

        QVERIFY(!leftOpen);
        QCOMPARE(before.captionPlaces[0], raisedCaption);
        QCOMPARE(before.edgeTopLeft[0], light);
        QVERIFY(afterPress.visible);
        QCOMPARE(afterPress.captionPlaces[0], sunkCaption);
        QCOMPARE(afterPress.edgeTopLeft[0], dark);
        QCOMPARE(afterPress.captionPlaces[1], raisedCaption);  // only the button pressed
        QCOMPARE(afterPress.edgeTopLeft[1], light);
        // Only the left button's release hides the dialog.
        QCOMPARE(afterRelease.visible, !releaseAnswers);
        QCOMPARE(answer, releaseAnswers ? 0 : 1);
        if (!releaseAnswers) {
            // After a right or middle release the button stays sunk until the click ends the wait.
            QCOMPARE(afterRelease.captionPlaces[0], sunkCaption);
            QCOMPARE(afterRelease.edgeTopLeft[0], dark);
        }

        Snapshot next;
        Run(*dialog_, Make("Yes", "No", ""), next, [&] { Click(*dialog_, 0); });
        QCOMPARE(next.captionPlaces[0], raisedCaption);
        QCOMPARE(next.edgeTopLeft[0], light);
    }

    void answerableWhileTheTableIsDisabled() {
        // The About box disables the table; a message the game shows meanwhile must still work.
        QWidget table;
        // Shown first, so it is already a visible window when it gets disabled below.
        table.show();
        // A separate dialog parented to the table. The table is disabled only after this dialog
        // exists.
        MessageDialog dialog({}, &table);
        table.setEnabled(false);
        Snapshot s;
        bool leftOpen = false;
        const int answer = Run(
            dialog, Make("Yes", "No", ""), s, [&] { Click(dialog, 0); }, &leftOpen);
        QVERIFY(s.visible);
        QVERIFY(!leftOpen);
        QCOMPARE(answer, 0);
    }

    void abortEndsTheWaitAndLaterMessagesReturnAtOnce() {
        // A fresh dialog rather than the shared one, because after Abort it keeps returning at
        // once, and later tests would inherit that.
        MessageDialog dialog;
        Snapshot s;
        bool leftOpen = false;
        const int answer = Run(
            dialog, Make("Yes", "No", "Maybe"), s, [&] { dialog.Abort(); }, &leftOpen);
        QVERIFY(s.visible);
        QVERIFY(!leftOpen);
        // With three buttons, Abort answers 2, the same index Escape gives for three buttons.
        QCOMPARE(answer, 2);
        QVERIFY(dialog.Aborted());

        // No timer answers this one: it must come back without waiting.
        QVERIFY(!dialog.Open(Make("Yes", "No", "")));
        // With buttons 1 and 2 the choice is 1, the rightmost shown. Open returns false and the
        // dialog never becomes visible.
        QCOMPARE(dialog.DialogChoice(), 1);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestMessageDialog)
#include "test_message_dialog.moc"
