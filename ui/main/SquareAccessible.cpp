#include "ui/main/SquareAccessible.h"

#include "core/Game.h"
#include "ui/main/BoardTexts.h"
#include "ui/main/BoardView.h"

#include <QKeySequence>
#include <QStringList>
#include <QWidget>

namespace {

const QString& MarkActionName()
{
    // The right button's mark cycle; "toggle" is the nearest standard action.
    return QAccessibleActionInterface::toggleAction();
}

} // namespace

bool SquareAccessible::isValid() const
{
    return mView != nullptr && mintIndex >= 1 && mintIndex <= mView->Rows() * mView->Cols();
}

QWindow* SquareAccessible::window() const
{
    return mView != nullptr ? mView->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SquareAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(mView.data());
}

QString SquareAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return BoardTexts::SquareName(Row(), Column(), BoardTexts::SquareState(mView->game().Cell(mintIndex)));
}

QRect SquareAccessible::rect() const
{
    if (!isValid()) {
        return {};
    }
    const QRect square = mView->SquareRect(mintIndex);
    return {mView->mapToGlobal(square.topLeft()), square.size()};
}

QAccessible::State SquareAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.focused = mView->hasFocus() && mView->CursorIndex() == mintIndex;
    return s;
}

void* SquareAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

int SquareAccessible::Column() const
{
    return isValid() ? (mintIndex - 1) % mView->Cols() : -1;
}

int SquareAccessible::Row() const
{
    return isValid() ? (mintIndex - 1) / mView->Cols() : -1;
}

QStringList SquareAccessible::actionNames() const
{
    if (!isValid()) {
        return {};
    }
    if (!mView->game().Cell(mintIndex).Covered) {
        return {setFocusAction()};
    }
    return {pressAction(), MarkActionName(), setFocusAction()};
}

QString SquareAccessible::localizedActionName(const QString& pstrName) const
{
    if (pstrName == pressAction()) {
        return BoardTexts::UncoverAction();
    }
    if (pstrName == MarkActionName()) {
        return BoardTexts::MarkAction();
    }
    if (pstrName == setFocusAction()) {
        return BoardTexts::PutCursorAction();
    }
    return {};
}

void SquareAccessible::doAction(const QString& pstrName)
{
    if (!isValid()) {
        return;
    }
    if (pstrName == pressAction() || pstrName == MarkActionName()) {
        // The press runs once the screen reader's call has returned: a
        // winning press opens the record dialog, and the call must not
        // wait for it to close. A board built meanwhile has forgotten
        // this cell, and the press with it.
        const MouseButton button = pstrName == pressAction() ? MouseButton::Left : MouseButton::Right;
        const QAccessible::Id id = QAccessible::uniqueId(this);
        QMetaObject::invokeMethod(
            mView.data(),
            [id, button] {
                if (auto* square = dynamic_cast<SquareAccessible*>(QAccessible::accessibleInterface(id))) {
                    square->Press(button);
                }
            },
            Qt::QueuedConnection);
    } else if (pstrName == setFocusAction()) {
        mView->setFocus(Qt::OtherFocusReason);
        mView->MoveCursor(mintIndex);
    }
}

QStringList SquareAccessible::keyBindingsForAction(const QString& pstrName) const
{
    if (pstrName == pressAction()) {
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText),
                QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
    }
    if (pstrName == MarkActionName()) {
        return {QKeySequence(Qt::Key_M).toString(QKeySequence::NativeText)};
    }
    return {};
}

void SquareAccessible::Press(MouseButton pButton)
{
    if (isValid()) {
        mView->PressSquare(mintIndex, pButton);
    }
}
