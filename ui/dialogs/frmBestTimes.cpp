#include "ui/dialogs/frmBestTimes.h"

#include "core/BestTimes.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "ui/common/Fonts.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Translated.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/ButtonRow.h"

#include <QCoreApplication>
#include <QLabel>

#include <array>
#include <cstddef>
#include <string>

namespace {

constexpr int kTimesLeft = 1320;

int RowTop(std::size_t k)
{
    return 240 + 360 * static_cast<int>(k);
}

} // namespace

frmBestTimes::frmBestTimes(DialogOwner& pOwner) : GameDialog(pOwner.OwnerWindow()), mOwner(pOwner)
{
    SetUpDialogFrame(*this, 299, 161, QStringLiteral("dialog_clock"));
    setWindowTitle(tr("Mejores Tiempos"));

    const QFont font = DesignFont(9.75);
    for (std::size_t k = 0; k < kLevels.size(); ++k) {
        mlblTitles[k] = new QLabel(tr("%1:", "a level's name before its best time").arg(LevelTitle(kLevels[k])), this);
        mlblTitles[k]->setFont(font);
        PlaceAutoSizeLabel(*mlblTitles[k], 150, RowTop(k));

        // Whatever Config.ini holds is shown as it stands, never as markup.
        mlblTimes[k] = new QLabel(this);
        mlblTimes[k]->setTextFormat(Qt::PlainText);
        mlblTimes[k]->setFont(font);
        mlblTimes[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        mlblNames[k] = new QLabel(this);
        mlblNames[k]->setTextFormat(Qt::PlainText);
        mlblNames[k]->setFont(font);
        mlblNames[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        mlblNames[k]->setGeometry(Twips(1890), Twips(RowTop(k)), Twips(2430), Twips(240));
    }

    mcmdActions[0] = new ActionButton(tr("&Restablecer"), this);
    mcmdActions[0]->setGeometry(Twips(1710), Twips(1710), Twips(1245), Twips(525));
    mcmdActions[1] = new ActionButton(tr("&Aceptar"), this);
    mcmdActions[1]->setGeometry(Twips(3060), Twips(1710), Twips(1245), Twips(525));
    FitButtonRow({mcmdActions[0], mcmdActions[1]});
    for (std::size_t k = 0; k < mcmdActions.size(); ++k) {
        const int Index = static_cast<int>(k);
        connect(mcmdActions[k], &QPushButton::clicked, this, [this, Index] { cmdActions_Click(Index); });
    }

    setTabOrder(mcmdActions[1], mcmdActions[0]);
    mcmdActions[1]->setFocus();
    Form_Load();
    SetKeysAndPlace(mcmdActions[1], nullptr, DialogPlace::CentredOnOwner);
}

QLabel* frmBestTimes::lblTitles(int Index) const
{
    return mlblTitles.at(static_cast<std::size_t>(Index));
}

QLabel* frmBestTimes::lblTimes(int Index) const
{
    return mlblTimes.at(static_cast<std::size_t>(Index));
}

QLabel* frmBestTimes::lblNames(int Index) const
{
    return mlblNames.at(static_cast<std::size_t>(Index));
}

QPushButton* frmBestTimes::cmdActions(int Index) const
{
    return mcmdActions.at(static_cast<std::size_t>(Index));
}

void frmBestTimes::Form_Load()
{
    // From memory: the records the game plays against, whatever the file says.
    for (std::size_t k = 0; k < kLevels.size(); ++k) {
        mlblTimes[k]->setText(QString::fromStdString(gstrBestTimes[k]));
        PlaceAutoSizeLabel(*mlblTimes[k], kTimesLeft, RowTop(k));
        mlblNames[k]->setText(QString::fromStdString(gstrBestNames[k]));
    }
    // The button that has the focus as the dialog opens carries the three
    // records, so that a screen reader reads them with it.
    std::array<QString, 3> records;
    for (std::size_t k = 0; k < 3; ++k) {
        records[k] = QCoreApplication::translate("frmBestTimes", "%1 %2, %3")
                         .arg(mlblTitles[k]->text(), mlblTimes[k]->text(), mlblNames[k]->text());
    }
    mcmdActions[1]->setAccessibleDescription(
        QCoreApplication::translate("frmBestTimes", "%1. %2. %3").arg(records[0], records[1], records[2]));
}

void frmBestTimes::cmdActions_Click(int Index)
{
    if (Index == 1) {
        accept();
        return;
    }
    const int intAnswer =
        MsgBox(tr("Se restablecerán los tiempos para todos los tableros"), vbYesNoQuestion, tr("Confirmar Operación"));
    if (intAnswer != vbYes) {
        return;
    }
    ResetBestTimes(mOwner.Store());
    Form_Load();
}
