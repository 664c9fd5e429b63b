// The pictures of the game, each made once at the ratio asked for and kept: the card art, the
// portraits and the icons, each drawn in a file of its own.
#include "dialogs/look/Pictures.h"

#include <optional>
#include <utility>

#include "dialogs/look/CardArt.h"
#include "dialogs/look/Icons.h"
#include "dialogs/look/PictureCache.h"
#include "dialogs/look/PictureDrawing.h"
#include "dialogs/look/Portraits.h"
#include "presenter/TableDisplay.h"

namespace zandrel {

namespace {

constexpr QSize kEraserSize(kPictureSizes.eraser.width, kPictureSizes.eraser.height);
const QColor kTableColour(128, 64, 0);

constexpr const char* kStandardDeck = "/usr/share/carddecks/svg-standard/standard.svgz";

// Picture kinds for the cache; each kind has its own range of keys.
enum Kind { kCardPicture = 0, kButton = 100, kPortrait = 200, kDialogIcon = 300, kSmall = 400 };

}  // namespace

// Held through a shared_ptr, so copies of a Pictures share one card renderer, cache and icon.
struct Pictures::Impl {
    explicit Impl(QString deckFile) : cards(std::move(deckFile)) {}
    CardArt cards;
    PictureCache cache;
    std::optional<QIcon> windowIcon;
};

QString Pictures::DefaultDeckFile() {
    // The variable wins even when it is set to an empty value, which then gives an empty deck file
    // name.
    if (qEnvironmentVariableIsSet("ZANDREL_CARD_DECK")) {
        return qEnvironmentVariable("ZANDREL_CARD_DECK");
    }
    return QString::fromLatin1(kStandardDeck);
}

Pictures::Pictures(QString deckFile) : impl_(std::make_shared<Impl>(std::move(deckFile))) {}

bool Pictures::UsingDeckFile() const {
    return impl_->cards.UsingDeckFile();
}

QPixmap Pictures::Picture(int index, qreal dpr) {
    if (index < 0 || index > kPictureEraser) return {};
    // A ratio of zero or less is taken as 1, so no cache key ever holds such a ratio.
    if (dpr <= 0) dpr = 1.0;
    // The reference stays valid: Slot only erases the pictures of the ratio asked for longest ago,
    // never those of dpr, which it has just made the latest. Each kind's keys stay within its own
    // hundred, here 0..53.
    QPixmap& slot = impl_->cache.Slot(kCardPicture + index, dpr);
    // A null slot means the picture has not been made yet; a drawing that itself comes back null
    // is tried again on the next call.
    if (slot.isNull()) {
        // The eraser is a plain rectangle in the table's colour, not card art.
        slot = index == kPictureEraser ? NewPixmap(kEraserSize, dpr, kTableColour)
                                       : impl_->cards.CardPicture(index, dpr);
    }
    return slot;
}

QPixmap Pictures::ButtonPicture(qreal dpr) {
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->cache.Slot(kButton, dpr);
    if (slot.isNull()) slot = RedButtonPicture(dpr);
    return slot;
}

QPixmap Pictures::Portrait(int seat, qreal dpr) {
    if (seat < 1 || seat > 3) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->cache.Slot(kPortrait + seat, dpr);
    if (slot.isNull()) slot = PortraitPicture(seat, dpr);
    return slot;
}

QIcon Pictures::WindowIcon() {
    // Made on the first call and kept; it skips the cache because it is not made for one ratio.
    if (!impl_->windowIcon) impl_->windowIcon = ChipIcon();
    return *impl_->windowIcon;
}

QPixmap Pictures::DialogIcon(int number, qreal dpr) {
    if (number < 1 || number > 7) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->cache.Slot(kDialogIcon + number, dpr);
    if (slot.isNull()) slot = DialogIconPicture(number, dpr);
    return slot;
}

QPixmap Pictures::SmallCard(int id, qreal dpr) {
    if (id < 0 || id > 51) return {};
    if (dpr <= 0) dpr = 1.0;
    QPixmap& slot = impl_->cache.Slot(kSmall + id, dpr);
    if (slot.isNull()) slot = impl_->cards.SmallCardPicture(id, dpr);
    return slot;
}

Pictures& Pictures::Shared() {
    // Made on the first call, with the default deck file, and kept until the program ends.
    static Pictures shared;
    return shared;
}

}  // namespace zandrel
