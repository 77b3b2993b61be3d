#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

// Where the board says what a press did, the focus staying on the board: a
// screen reader speaks it at once. Qt 6.8 has a standard announcement for
// it; before that, a notification that appears does the same.
class BoardNotice final : public QObject {
    Q_OBJECT

  public:
    // Belongs to the board.
    explicit BoardNotice(QWidget& pBoard);
    void Say(const QString& pstrText);

  private:
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QWidget& mBoard;
#else
    QWidget* mNotice; // owned by the board
#endif
};
