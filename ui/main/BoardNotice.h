#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

// Where the board says what a press did: a notification, which a screen
// reader speaks as it appears, though the focus stays on the board.
class BoardNotice final : public QWidget {
  public:
    explicit BoardNotice(QWidget& pBoard);
    const QString& Text() const { return mstrText; }
    void Say(const QString& pstrText);

  private:
    QString mstrText;
};

class NoticeAccessible final : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(BoardNotice* pNotice) : QAccessibleWidget(pNotice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override;
};
