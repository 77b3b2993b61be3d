#include "ui/dialogs/ActionButton.h"

#include <QKeyEvent>

ActionButton::ActionButton(const QString& pstrCaption, QWidget* pParent) : QPushButton(pstrCaption, pParent)
{
    setAutoDefault(false);
    setDefault(false);
}

void ActionButton::keyPressEvent(QKeyEvent* pEvent)
{
    const bool blnEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (blnEnter && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pEvent->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(pEvent);
}
