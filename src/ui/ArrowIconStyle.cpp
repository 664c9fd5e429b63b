#include "ui/ArrowIconStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace zandrel {

namespace {

// The built-in styles draw their overflow arrow from these files, one a width (8 by 5, 16 by 10
// and 32 by 20 pixels).
constexpr int kArrowWidths[] = {8, 16, 32};

QString ArrowFile(bool rightToLeft, int width) {
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
        .arg(rightToLeft ? QStringLiteral("rtl-") : QString())
        .arg(width);
}

// The styles whose arrow comes from those files.
bool DrawsBuiltInArrow(const QStyle* style) {
    const QString name = style ? style->name() : QString();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QIcon BuiltInArrowIcon(bool rightToLeft) {
    QIcon icon;
    for (int width : kArrowWidths) {
        QImageReader reader(ArrowFile(rightToLeft, width), "png");
        // Named as PNG, the file is read by the built-in reader without asking the plugins.
        reader.setAutoDetectImageFormat(false);
        QImage image;
        if (!reader.read(&image) || image.width() != width) return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

ArrowIconStyle::ArrowIconStyle() : QProxyStyle(QApplication::style()) {}

QIcon ArrowIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                   const QWidget* widget) const {
    if (which == SP_ToolBarHorizontalExtensionButton && DrawsBuiltInArrow(baseStyle())) {
        // The direction as the built-in styles take it.
        const bool rightToLeft =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const QIcon icon = BuiltInArrowIcon(rightToLeft);
        if (!icon.isNull()) return icon;
    }
    return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace zandrel
