#include "ui/main/BoardNotice.h"

BoardNotice::BoardNotice(QWidget& pBoard) : QWidget(&pBoard)
{
    setFixedSize(0, 0);
    hide();
}

void BoardNotice::Say(const QString& pstrText)
{
    mstrText = pstrText;
    hide();
    show();
}

QString NoticeAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? static_cast<BoardNotice*>(widget())->Text() : QString();
}
