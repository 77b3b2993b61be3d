#include "ui/dialogs/GameDialog.h"

#include "ui/common/Placement.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

void SetUpDialogFrame(QDialog& pDialog, int pintWidth, int pintHeight, const QString& pstrIconName)
{
    pDialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    pDialog.setFixedSize(pintWidth, pintHeight);
    pDialog.setSizeGripEnabled(false);
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/%1.png").arg(pstrIconName));
    icon.addFile(QStringLiteral(":/assets/%1@2x.png").arg(pstrIconName));
    pDialog.setWindowIcon(icon);
}

GameDialog::GameDialog(QWidget& pOwner) : QDialog(&pOwner) {}

void GameDialog::SetKeysAndPlace(QPushButton* pCancel, QPushButton* pDefault, DialogPlace pPlace)
{
    mCancel = pCancel;
    mPlace = pPlace;
    if (pDefault != nullptr) {
        pDefault->setDefault(true);
    }
    Place();
}

void GameDialog::Place()
{
    QWidget* owner = parentWidget();
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Placed before it is shown, so Qt does not place it itself (it puts a
    // dialog a whole title bar above its owner's centre); placed again once
    // the window manager's frame is known, frame included.
    const QRect area = AvailableArea(*screen);
    const QRect target = mPlace == DialogPlace::CentredOnOwner && owner != nullptr
                             ? owner->geometry().marginsAdded(FrameMargins(*owner))
                             : area;
    const QMargins frame = mFrameWatch.Take();
    MoveFrame(*this, PlaceCentred(target, size().grownBy(frame), area), frame);
}

bool GameDialog::event(QEvent* pEvent)
{
    KeepUnmaximised(*this, *pEvent);
    return QDialog::event(pEvent);
}

void GameDialog::keyPressEvent(QKeyEvent* pEvent)
{
    if (mCancel != nullptr && pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
        pEvent->accept();
        mCancel->click();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void GameDialog::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    Place();
}
