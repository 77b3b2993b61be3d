#include "ui/main/BoardNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

BoardNotice::BoardNotice(QWidget& pBoard) : QObject(&pBoard), mBoard(pBoard) {}

void BoardNotice::Say(const QString& pstrText)
{
    QAccessibleAnnouncementEvent event(&mBoard, pstrText);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// A widget of no size that shows its text to a screen reader each time it
// appears.
class NoticeWidget final : public QWidget {
  public:
    explicit NoticeWidget(QWidget& pBoard) : QWidget(&pBoard)
    {
        setFixedSize(0, 0);
        hide();
    }
    QString mstrText;
};

class NoticeAccessible final : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(NoticeWidget* pNotice) : QAccessibleWidget(pNotice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<NoticeWidget*>(widget())->mstrText : QString();
    }
};

QAccessibleInterface* NoticeFactory(const QString& /*classname*/, QObject* pObject)
{
    if (auto* notice = dynamic_cast<NoticeWidget*>(pObject)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

} // namespace

BoardNotice::BoardNotice(QWidget& pBoard) : QObject(&pBoard)
{
    static const bool blnInstalled = [] {
        QAccessible::installFactory(NoticeFactory);
        return true;
    }();
    (void)blnInstalled;
    mNotice = new NoticeWidget(pBoard);
}

void BoardNotice::Say(const QString& pstrText)
{
    static_cast<NoticeWidget*>(mNotice)->mstrText = pstrText;
    mNotice->hide();
    mNotice->show();
}

#endif
