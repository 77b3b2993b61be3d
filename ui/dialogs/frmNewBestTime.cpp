#include "ui/dialogs/frmNewBestTime.h"

#include "core/BestTimes.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "core/Rutinas.h"
#include "ui/common/Fonts.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Translated.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/ButtonRow.h"
#include "ui/dialogs/CharacterLimit.h"

#include <QLabel>

#include <cstddef>
#include <functional>
#include <optional>

frmNewBestTime::frmNewBestTime(DialogOwner& pOwner) : GameDialog(pOwner.OwnerWindow()), mOwner(pOwner)
{
    SetUpDialogFrame(*this, 299, 161, QStringLiteral("dialog_clock"));
    setWindowTitle(tr("Mejores Tiempos"));

    mlblTitle = new QLabel(this);
    mlblTitle->setFont(DesignFont(9.75));
    mlblTitle->setWordWrap(true);
    mlblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mlblTitle->setGeometry(Twips(150), Twips(240), Twips(4155), Twips(480));

    mtxtName = new TextField(this);
    // The question names the box for a screen reader, as a caption would.
    mlblTitle->setBuddy(mtxtName);
    mtxtName->setFont(DesignFont(9));
    mtxtName->setGeometry(Twips(120), Twips(840), Twips(4185), Twips(345));
    LimitCharacters(*mtxtName, 10);
    mtxtName->GotFocus = [this] { txtName_GotFocus(); };
    mtxtName->KeyPress = [this](std::int16_t& KeyAscii) { txtName_KeyPress(KeyAscii); };

    mcmdAccept = new ActionButton(tr("&Aceptar"), this);
    mcmdAccept->setGeometry(Twips(3060), Twips(1710), Twips(1245), Twips(525));
    FitButtonRow({mcmdAccept});
    connect(mcmdAccept, &QPushButton::clicked, this, [this] { cmdActions_Click(1); });

    setTabOrder(mtxtName, mcmdAccept);
    mtxtName->setFocus();
    Form_Load();
    // Esc presses "&Aceptar" and so stores the record; only the close box
    // (reject) leaves without storing.
    SetKeysAndPlace(mcmdAccept, nullptr, DialogPlace::CentredOnOwner);
}

QLabel* frmNewBestTime::lblTitles(int Index) const
{
    return Index == 0 ? mlblTitle : nullptr;
}

QLineEdit* frmNewBestTime::txtName() const
{
    return mtxtName;
}

QPushButton* frmNewBestTime::cmdActions(int Index) const
{
    return Index == 1 ? mcmdAccept : nullptr;
}

void frmNewBestTime::Form_Load()
{
    // Only a fixed level has a record to take.
    const Level* level = FixedLevel(gintBoard);
    mlblTitle->setText(tr("¡Has obtenido el mejor tiempo en el nivel %1! Ingresa tu nombre:")
                           .arg(level != nullptr ? LevelTitle(*level) : QString()));
}

void frmNewBestTime::cmdActions_Click(int /*Index*/)
{
    const std::optional<BestTime> stands =
        StoreBestTime(mOwner.Store(), gintBoard, {mOwner.game().RecordTimeText(), mtxtName->text().toStdString()});
    if (stands) {
        gstrBestTimes[static_cast<std::size_t>(gintBoard)] = stands->Time;
        gstrBestNames[static_cast<std::size_t>(gintBoard)] = stands->Name;
    }
    accept();
}

void frmNewBestTime::txtName_GotFocus()
{
    SelectAllText(*mtxtName);
}

void frmNewBestTime::txtName_KeyPress(std::int16_t& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SendTabKey();
    }
}
