#include "dialogs/HelpPages.h"

#include <QLabel>

#include <utility>

#include "dialogs/DialogWidgets.h"
#include "dialogs/HelpPageDesigns.h"
#include "dialogs/look/Pictures.h"
#include "dialogs/look/Scaling.h"

namespace zandrel {

HelpPages::HelpPages(DialogPlacement placement) : placement_(std::move(placement)) {}
HelpPages::~HelpPages() = default;

void HelpPages::Make() {
    if (pages_[kHelp].page) return;
    pages_[kHelp].page = std::make_unique<HelpPage>(MainHelpPage());
    pages_[kValues].page = std::make_unique<HelpPage>(HandValuesPage());
    pages_[kOdds].page = std::make_unique<HelpPage>(OddsHelpPage());
    pages_[kSharpTable].page = std::make_unique<HelpPage>(SharpTableHelpPage());
    for (Shown& shown : pages_) {
        HelpPage* page = shown.page.get();
        shown.layout = std::make_unique<DesignLayout>(page);
        shown.layout->Adopt();
        QObject::connect(page, &HelpPage::resized, page, [this, page] { Fit(page); });
        QObject::connect(page, &HelpPage::buttonClicked, page, [this, page](HelpButton button) {
            HelpPage* next = Destination(page, button);
            page->hide();
            if (next) Present(next);
        });
    }
}

HelpPage* HelpPages::Destination(const HelpPage* from, HelpButton button) {
    switch (button) {
        case HelpButton::Hands:
            return PageOf(kValues);
        case HelpButton::Odds:
            return PageOf(kOdds);
        case HelpButton::SharpTable:
            return PageOf(kSharpTable);
        case HelpButton::Back:
            return from == PageOf(kHelp) ? nullptr : PageOf(kHelp);
        case HelpButton::Exit:
            break;
    }
    return nullptr;
}

HelpPage* HelpPages::PageOf(Page page) {
    Make();
    return pages_[page].page.get();
}

HelpPage* HelpPages::Help() {
    return PageOf(kHelp);
}

HelpPage* HelpPages::Values() {
    return PageOf(kValues);
}

HelpPage* HelpPages::Odds() {
    return PageOf(kOdds);
}

HelpPage* HelpPages::SharpTable() {
    return PageOf(kSharpTable);
}

HelpPages::Shown& HelpPages::ShownOf(const HelpPage* page) {
    for (Shown& shown : pages_)
        if (shown.page.get() == page) return shown;
    return pages_[kHelp];
}

void HelpPages::Present(HelpPage* page) {
    // Showing a page that is already up only brings it forward.
    if (placement_ && !page->isVisible()) {
        // Drawn at the table's scale, over the table. Should the window system give the page
        // another size (maximised, say), the page fits itself to that (Fit).
        const qreal scale = placement_.Scale();
        page->resize(ScaledRect(QRect(QPoint(0, 0), page->DesignSize()), scale).size());
        Fit(page);
        placement_.Place(page, page->size());
        page->showNormal();
    } else if (!placement_) {
        page->showMaximized();
    }
    page->raise();
    page->activateWindow();
}

// The page is drawn at the largest scale at which its design fits its window, centred, black
// beyond; at exactly the table's scale when it has the size asked for over the table.
void HelpPages::Fit(HelpPage* page) {
    Shown& shown = ShownOf(page);
    DesignLayout& layout = *shown.layout;
    const QSize design = page->DesignSize();
    const qreal hosted = placement_ ? placement_.Scale() : 0.0;
    qreal scale = hosted;
    QPoint origin;
    if (hosted <= 0 || page->size() != ScaledRect(QRect(QPoint(0, 0), design), hosted).size()) {
        scale = FittingScale(page->size(), design);
        origin = CentredOrigin(page->size(), design, scale);
    }
    const qreal dpr = page->devicePixelRatioF();
    if (scale == layout.Scale() && origin == layout.Origin() &&
        shown.picturesMadeFor == dpr * scale)
        return;
    layout.Apply(scale, origin);
    shown.picturesMadeFor = dpr * scale;
    // The small cards, made for the device pixels they cover.
    for (QLabel* card : page->findChildren<QLabel*>()) {
        const QVariant id = card->property("cardId");
        if (!id.isValid()) continue;
        QPixmap picture = Pictures::Shared().SmallCard(id.toInt(), dpr * scale);
        picture.setDevicePixelRatio(dpr);
        card->setPixmap(picture);
    }
    page->update();
}

void HelpPages::ShowHelp() {
    Present(Help());
    Values()->Button(HelpButton::Back)->show();
}

void HelpPages::ShowValues() {
    Present(Values());
    Values()->Button(HelpButton::Back)->hide();
}

}  // namespace zandrel
