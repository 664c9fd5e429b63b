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
    helpLayout_ = std::make_unique<DesignLayout>(help_.get());
    valuesLayout_ = std::make_unique<DesignLayout>(values_.get());
    helpLayout_->Adopt();
    valuesLayout_->Adopt();
    HelpWindow* help = help_.get();
    HandValuesWindow* values = values_.get();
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
    return page == help_.get() ? HelpWindow::DesignSize() : HandValuesWindow::DesignSize();
}

// The page is drawn at the largest scale at which its design fits its window, centred, black
// beyond; at exactly the table's scale when it has the size asked for over the table.
void HelpPages::Fit(QWidget* page) {
    DesignLayout& layout = page == help_.get() ? *helpLayout_ : *valuesLayout_;
    const QSize design = DesignSizeOf(page);
    const qreal hosted = placement_ ? placement_.Scale() : 0.0;
    qreal scale = hosted;
    QPoint origin;
    if (hosted <= 0 || page->size() != ScaledRect(QRect(QPoint(0, 0), design), hosted).size()) {
        scale = FittingScale(page->size(), design);
        origin = CentredOrigin(page->size(), design, scale);
    }
    const qreal dpr = page->devicePixelRatioF();
    qreal& madeFor = page == help_.get() ? helpRatio_ : valuesRatio_;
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
