#pragma once

#include "core/Levels.h"
#include "ui/dialogs/ActionButton.h"
#include "ui/dialogs/DialogOwner.h"
#include "ui/dialogs/GameDialog.h"

#include <QLabel>
#include <QPushButton>

#include <array>

// The three fixed levels' records, with the button that puts them back.
class frmBestTimes final : public GameDialog {
    Q_OBJECT

  public:
    explicit frmBestTimes(DialogOwner& pOwner);

    // Row k = level k: its name, its time and the record holder.
    QLabel* lblTitles(int Index) const;
    QLabel* lblTimes(int Index) const;
    QLabel* lblNames(int Index) const;
    // 0 "&Restablecer", 1 "&Aceptar".
    QPushButton* cmdActions(int Index) const;

    void cmdActions_Click(int Index);

  protected:
  private:
    void Form_Load();

    DialogOwner& mOwner;
    std::array<QLabel*, kLevels.size()> mlblTitles{};
    std::array<QLabel*, kLevels.size()> mlblTimes{};
    std::array<QLabel*, kLevels.size()> mlblNames{};
    std::array<ActionButton*, 2> mcmdActions{};
};
