#include "ui/dialogs/frmAbout.h"

#include "ui/common/Fonts.h"
#include "ui/common/PictureSet.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/ButtonRow.h"

#include <QLabel>

#include <cstddef>
#include <functional>

namespace {

QLabel* NewPicture(QWidget* pParent, const QString& pstrName, int pintLeft, int pintTop, int pintSize)
{
    auto* label = new QLabel(pParent);
    label->setPixmap(LoadPicture(pstrName, pParent->devicePixelRatioF()));
    label->setGeometry(Twips(pintLeft), Twips(pintTop), Twips(pintSize), Twips(pintSize));
    return label;
}

} // namespace

frmAbout::frmAbout(DialogOwner& pOwner) : GameDialog(pOwner.OwnerWindow()), mOwner(pOwner)
{
    SetUpDialogFrame(*this, 299, 161, QStringLiteral("icon32"));
    // Its title names the window it is about (Form_Load).
    const QFont font = DesignFont(9.75, true);

    mImage1 = NewPicture(this, QStringLiteral("mine"), 120, 240, 480);

    mlblAbout = new QLabel(tr("Trozanti %1 — del equipo de Trozanti").arg(QStringLiteral(TROZANTI_VERSION)), this);
    mlblAbout->setFont(font);
    mlblAbout->setWordWrap(true);
    mlblAbout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Beside the picture, to the right margin; a longer text wraps rather than being cut.
    mlblAbout->setGeometry(Twips(720), Twips(240), Twips(4485 - 720 - 120), Twips(480));

    mimgMail = NewPicture(this, QStringLiteral("mail"), 2010, 900, 240);
    mimgMail->setToolTip(tr("Enviar mail"));
    mimgFacebook = NewPicture(this, QStringLiteral("page"), 210, 1260, 240);
    mimgFacebook->setToolTip(tr("Visitar Fanpage"));

    const std::array<QString, 2> kAddresses = {QStringLiteral(TROZANTI_AUTHOR_EMAIL),
                                               QStringLiteral(TROZANTI_AUTHOR_WEB)};
    const std::array<int, 2> kLefts = {2280, 465};
    const std::array<int, 2> kTops = {900, 1260};
    for (std::size_t k = 0; k < mlblLinks.size(); ++k) {
        const int Index = static_cast<int>(k);
        auto* link = new ClickLabel(this);
        link->setText(kAddresses[k]);
        // Plain text: the address is shown as it is, never read as markup.
        link->setTextFormat(Qt::PlainText);
        link->setFont(font);
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        link->setCursor(Qt::PointingHandCursor);
        link->adjustSize();
        link->setGeometry(Twips(kLefts[k]), Twips(kTops[k]), link->width(), Twips(240));
        link->Click = [this, Index] { lblLinks_Click(Index); };
        mlblLinks[k] = link;
    }

    mcmdAccept = new ActionButton(tr("&Aceptar"), this);
    mcmdAccept->setGeometry(Twips(3010), Twips(1710), Twips(1245), Twips(525));
    FitButtonRow({mcmdAccept});
    connect(mcmdAccept, &QPushButton::clicked, this, [this] { cmdActions_Click(1); });
    mcmdAccept->setFocus();
    // The box opens on its button; Tab then reaches the two links.
    setTabOrder(mcmdAccept, mlblLinks[0]);
    setTabOrder(mlblLinks[0], mlblLinks[1]);

    Form_Load();
    SetKeysAndPlace(mcmdAccept, mcmdAccept, DialogPlace::CentredOnScreen);
}

QLabel* frmAbout::Image1() const
{
    return mImage1;
}

QLabel* frmAbout::lblAbout() const
{
    return mlblAbout;
}

QLabel* frmAbout::imgMail() const
{
    return mimgMail;
}

QLabel* frmAbout::imgFacebook() const
{
    return mimgFacebook;
}

QLabel* frmAbout::lblLinks(int Index) const
{
    return mlblLinks.at(static_cast<std::size_t>(Index));
}

QPushButton* frmAbout::cmdActions(int Index) const
{
    return Index == 1 ? mcmdAccept : nullptr;
}

void frmAbout::Form_Load()
{
    setWindowTitle(tr("Acerca de %1").arg(mOwner.OwnerWindow().windowTitle()));
}

void frmAbout::cmdActions_Click(int /*Index*/)
{
    accept();
}

void frmAbout::lblLinks_Click(int Index)
{
    const QString strTarget =
        (Index == 0 ? QStringLiteral("mailto:") : QString()) + mlblLinks.at(static_cast<std::size_t>(Index))->text();
    ShellExecute(strTarget);
}
