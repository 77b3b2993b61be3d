#pragma once

#include "ui/dialogs/ActionButton.h"
#include "ui/dialogs/ClickLabel.h"
#include "ui/dialogs/DialogOwner.h"
#include "ui/dialogs/GameDialog.h"

#include <QLabel>
#include <QPushButton>

#include <array>

// About the program: its picture, a line about it, and the author's mail
// address and web page as links.
class frmAbout final : public GameDialog {
    Q_OBJECT

  public:
    explicit frmAbout(DialogOwner& pOwner);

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

  private:
    void Form_Load();

    DialogOwner& mOwner;
    QLabel* mImage1 = nullptr;
    QLabel* mlblAbout = nullptr;
    QLabel* mimgMail = nullptr;
    QLabel* mimgFacebook = nullptr;
    std::array<ClickLabel*, 2> mlblLinks{};
    ActionButton* mcmdAccept = nullptr;
};
