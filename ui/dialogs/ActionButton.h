#pragma once

#include <QPushButton>
#include <QString>

// A command button. Never the dialog's default unless asked, so Enter in a
// text box reaches no button, but Enter presses it while it has the focus.
class ActionButton final : public QPushButton {
  public:
    ActionButton(const QString& pstrCaption, QWidget* pParent);

  protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
