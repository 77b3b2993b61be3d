#pragma once

#include <QFont>
#include <QString>

// The designed "Arial" at a point size; the desktop substitutes a
// metric-compatible face where Arial itself is missing.
inline QFont DesignFont(qreal pdblPointSize, bool pblnBold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pdblPointSize);
    font.setBold(pblnBold);
    return font;
}
