#pragma once

#include "core/BoardCell.h"

#include <QAccessible>
#include <QPointer>

class BoardView;

// One square: a cell of the board, without a widget of its own. Its name says
// its row and column; its actions are the presses the mouse makes, and
// putting the cursor there. It is no table cell to a screen reader (see
// BoardTableAccessible).
class SquareAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    SquareAccessible(BoardView* pView, int Index) : mView(pView), mintIndex(Index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // Where it lies, from 0; -1 once its board is gone.
    int Row() const;
    int Column() const;

    // Its actions
    QStringList actionNames() const override;
    QString localizedActionName(const QString& pstrName) const override;
    void doAction(const QString& pstrName) override;
    QStringList keyBindingsForAction(const QString& pstrName) const override;

  private:
    void Press(MouseButton pButton);

    QPointer<BoardView> mView;
    int mintIndex;
};
