#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

// Keeps the areas a widget is asked to paint, and how many times it is,
// once installed as its event filter; clear both to start again.
class PaintSpy final : public QObject {
  public:
    QRegion Painted;
    int Paints = 0;
    bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(pEvent)->region();
            ++Paints;
        }
        return false;
    }
};
