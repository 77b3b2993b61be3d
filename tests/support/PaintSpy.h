#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

// Keeps the areas a widget is asked to paint, once installed as its event
// filter; clear Painted to start again.
class PaintSpy final : public QObject {
  public:
    QRegion Painted;
    bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(pEvent)->region();
        }
        return false;
    }
};
