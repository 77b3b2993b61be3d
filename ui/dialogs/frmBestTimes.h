#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>

class ActionButton;
class frmMain;

// The three fixed levels' records, with the button that puts them back.
class frmBestTimes final : public QDialog {
  public:
    explicit frmBestTimes(frmMain& pMain);

    // Row k = level k: its name, its time and the record holder.
    QLabel* lblTitles(int Index) const;
    QLabel* lblTimes(int Index) const;
    QLabel* lblNames(int Index) const;
    // 0 "&Restablecer", 1 "&Aceptar".
    QPushButton* cmdActions(int Index) const;

    void cmdActions_Click(int Index);

  protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

  private:
    void Form_Load();

    frmMain& mMain;
    std::array<QLabel*, 3> mlblTitles{};
    std::array<QLabel*, 3> mlblTimes{};
    std::array<QLabel*, 3> mlblNames{};
    std::array<ActionButton*, 2> mcmdActions{};
};
