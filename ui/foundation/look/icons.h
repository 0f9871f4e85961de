#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace korindala::ui {

// Icons embedded from icons.txt, recoloured at load (their `currentColor` becomes `color`).
// An unknown name gives a null icon and a warning, never a crash.
bool has_icon(const QString& name);
QPixmap icon_pixmap(const QString& name, const QColor& color, int size, qreal device_ratio = 1.0);
QIcon icon(const QString& name, const QColor& color, int size = 18);

// The pinned-map emblem, drawn for the brand block, the splash and the login.
QPixmap emblem_pixmap(int size, qreal device_ratio = 1.0);

}  // namespace korindala::ui
