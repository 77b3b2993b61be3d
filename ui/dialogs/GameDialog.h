#pragma once

#include "ui/common/FrameWatch.h"

#include <QDialog>
#include <QPushButton>
#include <QString>

// A fixed dialog frame with a close box only, the client area's size in
// pixels, and the window icon from the picture set (name without ".png").
void SetUpDialogFrame(QDialog& pDialog, int pintWidth, int pintHeight, const QString& pstrIconName);

// Where a dialog opens, its frame centred on the window it opens over or on
// the screen, and always inside the screen's available area.
enum class DialogPlace { CentredOnOwner, CentredOnScreen };

// A dialog with its designed keys: Esc presses its cancel button, and Enter
// presses its default button, if it has one, wherever the focus is (a focused
// button answers Enter itself in any case).
class GameDialog : public QDialog {
    Q_OBJECT

  protected:
    explicit GameDialog(QWidget& pOwner);

    // Called once the dialog's elements are in place.
    void SetKeysAndPlace(QPushButton* pCancel, QPushButton* pDefault, DialogPlace pPlace);

    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

  private:
    void Place();

    QPushButton* mCancel = nullptr;
    DialogPlace mPlace = DialogPlace::CentredOnOwner;
    FrameWatch mFrameWatch{*this, [this] { Place(); }};
};
