// The About box: the program's name and version, a legal warning and disclaimer, and two red
// labels that open the maker's web page and a mail to the author. While it is open the table
// window is disabled; its O.K. button enables the table again and closes the box. A new box is
// built at every opening and deleted when it closes.
#pragma once

#include "dialogs/DialogPlacement.h"
#include "dialogs/ModEmail.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace zandrel {

class ClickLabel;

class AboutBox : public QWidget {
    Q_OBJECT
  public:
    // The About menu command. Builds a new box, shows it where `placement` puts it (over the
    // table, at its scale; without a placement, centred on the screen at the design size) and
    // disables `table` (which may be null in tests) until O.K. is clicked. The links go through
    // `opener`. Returns the box, which deletes itself when it closes.
    static AboutBox* ShowAbout(QWidget* table, ModEmail::LinkOpener opener,
                               const DialogPlacement& placement = {});

    // "Version " followed by `major` formatted as "##" and `minor` formatted as ".02".
    static QString VersionText(int major, int minor);
    // The box's version text for this build's version.
    static QString VersionText();
    // This build's version as major.minor.patch, the one version of the program (--version and
    // the package show it), which the box shows as VersionText().
    static QString ReleaseText();
    // Formats a whole number by a display pattern: '#' a digit shown only when needed, '0' a
    // digit always shown, '.' the decimal point; any other character is shown as it is.
    static QString FormatNumber(int value, const QString& pattern);

    // The disclaimer built when the box was opened.
    const QString& Disclaimer() const { return disclaimer_; }

    ~AboutBox() override;

  protected:
    // A close request from outside (the window manager, or the program quitting) leaves the
    // box the way O.K. does, so the table is never left disabled.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape is O.K.

  private:
    AboutBox(QWidget* table, ModEmail::LinkOpener opener);
    void BuildDisclaimer();
    void ClickOK();

    QPointer<QWidget> table_;
    ModEmail::LinkOpener opener_;
    QString disclaimer_;
    QTextEdit* text1_;
    ClickLabel* label1_;
    ClickLabel* label8_;
    QPushButton* cmdOK_;
};

}  // namespace zandrel
