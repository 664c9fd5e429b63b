// The desktop's style, with the menu bar's overflow arrow read more cheaply. The arrow's pictures
// are PNG files among the style's resources, which the style reads as image files of unknown
// kind: the first such file loads every image format plugin of the system to ask each whether
// it reads PNG. Every menu bar makes its arrow as it is made, so the table's first showing would
// wait for those plugins. This style reads the same files as PNG straight away and makes the same
// icon of them; everything else is the desktop style's.
#pragma once

#include <QProxyStyle>

namespace zandrel {

class ArrowIconStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Over the application's present style, which it takes over; set it with
    // QApplication::setStyle before any window is made.
    ArrowIconStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// The overflow arrow's icon of the built-in styles (Fusion, Windows), read from their PNG files
// as PNG; a null icon when a file cannot be read.
QIcon BuiltInArrowIcon(bool rightToLeft);

}  // namespace zandrel
