#include "dialogs/HelpPages.h"

#include "dialogs/DialogHost.h"
#include "dialogs/DialogWidgets.h"
#include "dialogs/Pictures.h"
#include "dialogs/Scaling.h"

#include <QLabel>

namespace zandrel {

HelpPages::HelpPages(QWidget* owner) : owner_(owner) {}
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
    if (HostOf(owner_) && !page->isVisible()) {
        // Drawn at the table's scale, over the table.
        const qreal scale = DialogScaleFor(owner_);
        DesignLayout& layout = page == help_.get() ? *helpLayout_ : *valuesLayout_;
        const QSize design =
            page == help_.get() ? HelpWindow::DesignSize() : HandValuesWindow::DesignSize();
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

}  // namespace zandrel
