// The program's widgets as the accessibility interface shows them, for the whole program: the
// picture buttons (the table's and the help pages'), the exchange button, the message dialog and
// its buttons and icon, the small card pictures and the hands of the information windows, the
// help pages whose text is painted, the About box and its links, and the table's stand-ins
// (AccessibleStandIns.h). One factory, installed once, makes an interface for each.
#pragma once

class QWidget;

namespace zandrel {

// A dynamic property that marks a picture box of the table as a button for the accessibility
// interface.
inline constexpr char kTableButtonProperty[] = "zandrelButton";
// The same for a picture that carries meaning (its accessible name says what it shows).
inline constexpr char kMeaningfulPictureProperty[] = "zandrelPicture";

class AccessibleWidgetFactory {
  public:
    // Makes the program's own widgets known to the accessibility interface. Harmless to call
    // again.
    static void Install();

    // Drops an interface made for a widget before it was marked, so that the next one asked for
    // comes from the factory. Done while the table is built, before any screen reader knows the
    // widget.
    static void Renew(QWidget* widget);
};

}  // namespace zandrel
