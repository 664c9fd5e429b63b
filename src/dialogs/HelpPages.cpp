#include "dialogs/HelpPages.h"

#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/Pictures.h"
#include "dialogs/Scaling.h"

#include <QLabel>

#include <utility>

namespace zandrel {

HelpPages::HelpPages(DialogPlacement placement) : placement_(std::move(placement)) {}
HelpPages::~HelpPages() = default;

void HelpPages::Make() {
    if (help_) return;
    help_ = std::make_unique<HelpWindow>();
    values_ = std::make_unique<HandValuesWindow>();
    odds_ = std::make_unique<OddsHelpWindow>();
    helpLayout_ = std::make_unique<DesignLayout>(help_.get());
    valuesLayout_ = std::make_unique<DesignLayout>(values_.get());
    oddsLayout_ = std::make_unique<DesignLayout>(odds_.get());
    helpLayout_->Adopt();
    valuesLayout_->Adopt();
    oddsLayout_->Adopt();
    HelpWindow* help = help_.get();
    HandValuesWindow* values = values_.get();
    OddsHelpWindow* odds = odds_.get();
    QObject::connect(odds, &OddsHelpWindow::resized, odds, [this, odds] { Fit(odds); });
    QObject::connect(help, &HelpWindow::oddsClicked, help, [this, help, odds] {
        help->hide();
        Present(odds);
    });
    QObject::connect(odds, &OddsHelpWindow::backClicked, odds, [this, help, odds] {
        odds->hide();
        Present(help);
    });
    QObject::connect(odds, &OddsHelpWindow::exitClicked, odds, [odds] { odds->hide(); });
    QObject::connect(help, &HelpWindow::resized, help, [this, help] { Fit(help); });
    QObject::connect(values, &HandValuesWindow::resized, values, [this, values] { Fit(values); });
    QObject::connect(help, &HelpWindow::handsClicked, help, [this, help, values] {
        help->hide();
        Present(values);
    });
    QObject::connect(help, &HelpWindow::exitClicked, help, [help] { help->hide(); });
    QObject::connect(values, &HandValuesWindow::backClicked, values, [this, help, values] {
        values->hide();
        Present(help);
    });
    QObject::connect(values, &HandValuesWindow::exitClicked, values, [values] { values->hide(); });
}

HelpWindow* HelpPages::Help() {
    Make();
    return help_.get();
}

HandValuesWindow* HelpPages::Values() {
    Make();
    return values_.get();
}

OddsHelpWindow* HelpPages::Odds() {
    Make();
    return odds_.get();
}

void HelpPages::Present(QWidget* page) {
    // Showing a page that is already up only brings it forward.
    if (placement_ && !page->isVisible()) {
        // Drawn at the table's scale, over the table. Should the window system give the page
        // another size (maximised, say), the page fits itself to that (Fit).
        const qreal scale = placement_.Scale();
        page->resize(ScaledRect(QRect(QPoint(0, 0), DesignSizeOf(page)), scale).size());
        Fit(page);
        placement_.Place(page, page->size());
        page->showNormal();
    } else if (!placement_) {
        page->showMaximized();
    }
    page->raise();
    page->activateWindow();
}

QSize HelpPages::DesignSizeOf(const QWidget* page) const {
    if (page == values_.get()) return HandValuesWindow::DesignSize();
    return page == odds_.get() ? OddsHelpWindow::DesignSize() : HelpWindow::DesignSize();
}

// The page is drawn at the largest scale at which its design fits its window, centred, black
// beyond; at exactly the table's scale when it has the size asked for over the table.
void HelpPages::Fit(QWidget* page) {
    DesignLayout& layout = page == help_.get()     ? *helpLayout_
                           : page == values_.get() ? *valuesLayout_
                                                   : *oddsLayout_;
    const QSize design = DesignSizeOf(page);
    const qreal hosted = placement_ ? placement_.Scale() : 0.0;
    qreal scale = hosted;
    QPoint origin;
    if (hosted <= 0 || page->size() != ScaledRect(QRect(QPoint(0, 0), design), hosted).size()) {
        scale = FittingScale(page->size(), design);
        origin = CentredOrigin(page->size(), design, scale);
    }
    const qreal dpr = page->devicePixelRatioF();
    qreal& madeFor = page == help_.get()     ? helpRatio_
                     : page == values_.get() ? valuesRatio_
                                             : oddsRatio_;
    if (scale == layout.Scale() && origin == layout.Origin() && madeFor == dpr * scale) return;
    layout.Apply(scale, origin);
    madeFor = dpr * scale;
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
    Values()->BackButton()->show();
}

void HelpPages::ShowValues() {
    Present(Values());
    Values()->BackButton()->hide();
}

}  // namespace zandrel
