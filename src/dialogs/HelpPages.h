// The help pages: the help page, the poker hand values, and the pages about the odds and the
// sharp table. All are plain windows beside the table: the game goes on underneath them. They are
// made once, then only hidden and shown again.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "dialogs/DialogPlacement.h"
#include "dialogs/HelpPage.h"

namespace zandrel {

class DesignLayout;

// Owns the pages and links them: Hands goes from help to values, Odds and Sharp Table from help
// to their pages, and Back from each of those to help again; Exit hides its page. The Back button
// of the values page records how the page was reached from the menu: shown after Help, hidden
// after Poker Hand Values. Given a placement (by the table window), a page opens over the table
// at its scale; without one, maximised.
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
    HelpPage* Help();
    HelpPage* Values();
    HelpPage* Odds();
    HelpPage* SharpTable();

  private:
    enum Page { kHelp, kValues, kOdds, kSharpTable, kPageCount };
    struct Shown {
        std::unique_ptr<HelpPage> page;
        std::unique_ptr<DesignLayout> layout;
        // The device pixels per design pixel the page's pictures were last made for.
        qreal picturesMadeFor = 0;
    };

    void Make();
    HelpPage* PageOf(Page page);
    // Where a button of `from` leads; nullptr for Exit, which only hides the page.
    HelpPage* Destination(const HelpPage* from, HelpButton button);
    void Present(HelpPage* page);
    void Fit(HelpPage* page);
    Shown& ShownOf(const HelpPage* page);

    DialogPlacement placement_;
    std::array<Shown, kPageCount> pages_;
};

}  // namespace zandrel
