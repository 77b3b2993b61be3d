#pragma once

#include "ui/dialogs/ActionButton.h"
#include "ui/dialogs/DialogOwner.h"
#include "ui/dialogs/GameDialog.h"
#include "ui/dialogs/TextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstdint>

// "Personalizar Tablero": rows, columns and mines of a custom board.
class frmCustom final : public GameDialog {
    Q_OBJECT

  public:
    explicit frmCustom(DialogOwner& pOwner);

    // 0 rows, 1 columns, 2 mines.
    QLineEdit* txtFields(int Index) const;
    // 0..2 the fields' titles, 3..5 their ranges; 5 follows the board's size.
    QLabel* lblTitles(int Index) const;
    // 0 "&Aceptar", 1 "&Cancelar".
    QPushButton* cmdActions(int Index) const;

    void cmdActions_Click(int Index);
    void txtFields_Change(int Index);
    void txtFields_GotFocus(int Index);
    void txtFields_KeyPress(int Index, std::int16_t& KeyAscii);

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

  private:
    void RejectField(int Index, const QString& pstrMessage);

    DialogOwner& mOwner;
    std::array<TextField*, 3> mtxtFields{};
    std::array<QLabel*, 6> mlblTitles{};
    std::array<ActionButton*, 2> mcmdActions{};
};
