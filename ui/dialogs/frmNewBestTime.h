#pragma once

#include "ui/dialogs/ActionButton.h"
#include "ui/dialogs/DialogOwner.h"
#include "ui/dialogs/GameDialog.h"
#include "ui/dialogs/TextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

// A new record on a fixed level: asks for the player's name and stores it
// with the time.
class frmNewBestTime final : public GameDialog {
    Q_OBJECT

  public:
    explicit frmNewBestTime(DialogOwner& pOwner);

    QLabel* lblTitles(int Index) const;
    QLineEdit* txtName() const;
    // Only 1 "&Aceptar" exists; 0 gives nullptr.
    QPushButton* cmdActions(int Index) const;

    // Stores the record under the typed name and closes.
    void cmdActions_Click(int Index);
    void txtName_GotFocus();
    void txtName_KeyPress(std::int16_t& KeyAscii);

  protected:
  private:
    void Form_Load();

    DialogOwner& mOwner;
    QLabel* mlblTitle = nullptr;
    TextField* mtxtName = nullptr;
    ActionButton* mcmdAccept = nullptr;
};
