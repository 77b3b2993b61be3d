#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>

class ActionButton;
class ClickLabel;
class frmMain;

// About the program: its picture, a line about it, and the author's mail
// address and web page as links.
class frmAbout final : public QDialog {
  public:
    explicit frmAbout(frmMain& pMain);

    QLabel* Image1() const;
    QLabel* lblAbout() const;
    QLabel* imgMail() const;
    QLabel* imgFacebook() const;
    // 0 the mail address, 1 the web page.
    QLabel* lblLinks(int Index) const;
    // Only 1 "&Aceptar" exists; 0 gives nullptr.
    QPushButton* cmdActions(int Index) const;

    void cmdActions_Click(int Index);
    void lblLinks_Click(int Index);

  protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

  private:
    void Form_Load();
    void CentreOnScreen();

    frmMain& mMain;
    QLabel* mImage1 = nullptr;
    QLabel* mlblAbout = nullptr;
    QLabel* mimgMail = nullptr;
    QLabel* mimgFacebook = nullptr;
    std::array<ClickLabel*, 2> mlblLinks{};
    ActionButton* mcmdAccept = nullptr;
};
