// The help page and the poker hand-values page. Both are plain windows beside the table: the
// game goes on underneath them. They are made once, then only hidden and shown again.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "dialogs/DialogPlacement.h"
#include "dialogs/HandValuesWindow.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/OddsHelpWindow.h"

namespace zandrel {

class DesignLayout;

// Owns the pages and links them: Hands goes from help to values, Back from values to help,
// Odds from help to the page about the odds and its Back to help again, Exit hides its page. The
// Back button of the values page records how the page was reached from the menu: shown after Help,
// hidden after Poker Hand Values. Given a placement (by the table window), a page opens over the
// table at its scale; without one, maximised.
class HelpPages {
  public:
    explicit HelpPages(DialogPlacement placement = {});
    ~HelpPages();
    HelpPages(const HelpPages&) = delete;
    HelpPages& operator=(const HelpPages&) = delete;

    // The Help menu command: shows the help page, and gives the values page its Back button.
    void ShowHelp();
    // The Poker Hand Values menu command: shows the values page without its Back button.
    void ShowValues();

    // The pages, made on first use.
    HelpWindow* Help();
    HandValuesWindow* Values();
    OddsHelpWindow* Odds();

  private:
    void Make();
    void Present(QWidget* page);
    void Fit(QWidget* page);
    QSize DesignSizeOf(const QWidget* page) const;

    DialogPlacement placement_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<HandValuesWindow> values_;
    std::unique_ptr<OddsHelpWindow> odds_;
    std::unique_ptr<DesignLayout> helpLayout_;
    std::unique_ptr<DesignLayout> valuesLayout_;
    std::unique_ptr<DesignLayout> oddsLayout_;
    // The device pixels per design pixel the pages' pictures were last made for.
    qreal helpRatio_ = 0;
    qreal valuesRatio_ = 0;
    qreal oddsRatio_ = 0;
};

}  // namespace zandrel
