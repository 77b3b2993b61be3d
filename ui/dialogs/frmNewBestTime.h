#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

class ActionButton;
class TextField;
class frmMain;

// A new record on a fixed level: asks for the player's name and stores it
// with the time.
class frmNewBestTime final : public QDialog {
  public:
    explicit frmNewBestTime(frmMain& pMain);

    QLabel* lblTitles(int Index) const;
    QLineEdit* txtName() const;
    // Only 1 "&Aceptar" exists; 0 gives nullptr.
    QPushButton* cmdActions(int Index) const;

    // Stores the record under the typed name and closes.
    void cmdActions_Click(int Index);
    void txtName_GotFocus();
    void txtName_KeyPress(std::int16_t& KeyAscii);

  protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

  private:
    void Form_Load();

    frmMain& mMain;
    QLabel* mlblTitle = nullptr;
    TextField* mtxtName = nullptr;
    ActionButton* mcmdAccept = nullptr;
};
