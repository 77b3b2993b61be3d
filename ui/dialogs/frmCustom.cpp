#include "ui/dialogs/frmCustom.h"

#include "core/Globals.h"
#include "core/Rutinas.h"
#include "ui/common/Fonts.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/ButtonRow.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

namespace {

double FieldNumber(const QLineEdit& pField)
{
    return ParseNumber(pField.text().toStdString());
}

} // namespace

frmCustom::frmCustom(DialogOwner& pOwner) : GameDialog(pOwner.OwnerWindow()), mOwner(pOwner)
{
    SetUpDialogFrame(*this, 299, 161, QStringLiteral("dialog_board"));
    setWindowTitle(tr("Personalizar Tablero"));

    const QFont font = DesignFont(9.75);
    const std::array<QString, 6> kTitles = {
        tr("Filas:"), tr("Columnas:"), tr("Minas:"), tr("(entre 1 y 24)"), tr("(entre 1 y 24)"), tr("(entre 1 y 24)"),
    };
    for (std::size_t k = 0; k < mlblTitles.size(); ++k) {
        const int intRowTop = 240 + 450 * static_cast<int>(k % 3);
        mlblTitles[k] = new QLabel(kTitles[k], this);
        mlblTitles[k]->setFont(font);
        PlaceAutoSizeLabel(*mlblTitles[k], k < 3 ? 150 : 1980, intRowTop);
    }

    for (std::size_t k = 0; k < mtxtFields.size(); ++k) {
        const int Index = static_cast<int>(k);
        auto* field = new TextField(this);
        field->setFont(font);
        field->setGeometry(Twips(1290), Twips(180 + 450 * Index), Twips(525), Twips(360));
        field->setMaxLength(2);
        field->setText(QStringLiteral("1"));
        // Digits only, however they come. The key filter sees only keys: a
        // paste from the context menu or Shift+Insert, a drop and an input
        // method's commit meet the validator, and an input method's preedit
        // (which Qt's Wayland plugin sends even to a box that takes no input
        // method, and which would hide the selected text) is dropped.
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        field->installEventFilter(this);
        field->GotFocus = [this, Index] { txtFields_GotFocus(Index); };
        field->KeyPress = [this, Index](std::int16_t& KeyAscii) { txtFields_KeyPress(Index, KeyAscii); };
        // Connected after the designed text is in, so only later changes count.
        connect(field, &QLineEdit::textChanged, this, [this, Index] { txtFields_Change(Index); });
        mtxtFields[k] = field;
        // The caption names the field for a screen reader, which reads the
        // value from the text, and the range describes it.
        field->SetSpokenName(mlblTitles[k]->text());
        field->SetSpokenDescription(mlblTitles[k + 3]->text());
        // Both labels are the field's, so a screen reader does not read them
        // again, loose, as the dialog opens.
        mlblTitles[k]->setBuddy(field);
        mlblTitles[k + 3]->setBuddy(field);
    }

    mcmdActions[0] = new ActionButton(tr("&Aceptar"), this);
    mcmdActions[0]->setGeometry(Twips(1680), Twips(1710), Twips(1245), Twips(525));
    mcmdActions[1] = new ActionButton(tr("&Cancelar"), this);
    mcmdActions[1]->setGeometry(Twips(3060), Twips(1710), Twips(1245), Twips(525));
    FitButtonRow({mcmdActions[0], mcmdActions[1]});
    for (std::size_t k = 0; k < mcmdActions.size(); ++k) {
        const int Index = static_cast<int>(k);
        connect(mcmdActions[k], &QPushButton::clicked, this, [this, Index] { cmdActions_Click(Index); });
    }

    setTabOrder(mtxtFields[0], mtxtFields[1]);
    setTabOrder(mtxtFields[1], mtxtFields[2]);
    setTabOrder(mtxtFields[2], mcmdActions[0]);
    setTabOrder(mcmdActions[0], mcmdActions[1]);
    mtxtFields[0]->setFocus();
    SetKeysAndPlace(mcmdActions[1], nullptr, DialogPlace::CentredOnOwner);
}

QLineEdit* frmCustom::txtFields(int Index) const
{
    return mtxtFields.at(static_cast<std::size_t>(Index));
}

QLabel* frmCustom::lblTitles(int Index) const
{
    return mlblTitles.at(static_cast<std::size_t>(Index));
}

QPushButton* frmCustom::cmdActions(int Index) const
{
    return mcmdActions.at(static_cast<std::size_t>(Index));
}

void frmCustom::cmdActions_Click(int Index)
{
    if (Index == 1) {
        reject();
        return;
    }

    // The board is built from the values the checks saw, brought to whole
    // numbers; a value that rounds out of its range fails the same check.
    const double dblRows = FieldNumber(*mtxtFields[0]);
    const double dblCols = FieldNumber(*mtxtFields[1]);
    const double dblMines = FieldNumber(*mtxtFields[2]);
    const std::int16_t intRows = ToInteger(dblRows);
    const std::int16_t intCols = ToInteger(dblCols);
    const std::int16_t intMines = ToInteger(dblMines);

    if (!(dblRows > 0) || intRows < 1) {
        RejectField(0, tr("El tablero debe tener al menos una fila"));
        return;
    }
    if (dblRows > kMaxCustomRows || intRows > kMaxCustomRows) {
        RejectField(0, tr("El tablero no puede tener mas de 24 filas"));
        return;
    }
    if (!(dblCols > 0) || intCols < 1) {
        RejectField(1, tr("El tablero debe tener al menos una columna"));
        return;
    }
    if (dblCols > kMaxCustomCols || intCols > kMaxCustomCols) {
        RejectField(1, tr("El tablero no puede tener mas de 24 columnas"));
        return;
    }
    if (!(dblMines > 0) || intMines < 1) {
        RejectField(2, tr("El tablero debe contener al menos una mina"));
        return;
    }
    // Fractions can make rows x columns exceed the squares of the board that
    // would be built ("2,4" x "2,4" is 6 but builds 2 x 2): the smaller bound holds.
    const int intSquares = intRows * intCols;
    const int intMaxMines = std::min<int>(ToInteger(dblRows * dblCols), intSquares);
    if (dblMines > intMaxMines || intMines > intMaxMines) {
        RejectField(2, tr("El tablero no puede contener mas de %1 minas").arg(intMaxMines));
        return;
    }

    mOwner.MakeBoard(intRows, intCols, intMines);
    accept();
}

void frmCustom::RejectField(int Index, const QString& pstrMessage)
{
    MsgBox(pstrMessage, vbCritical, tr("Tablero Inválido"));
    mtxtFields[static_cast<std::size_t>(Index)]->setFocus(Qt::OtherFocusReason);
    // The focus may already be there (an access key leaves it in the box).
    SelectAllText(*mtxtFields[static_cast<std::size_t>(Index)]);
}

void frmCustom::txtFields_Change(int Index)
{
    if (Index == 2) {
        return;
    }
    // The largest count the check accepts, so the hint never rejects a valid one.
    // Adding 0 turns a "-0" product into 0, which reads as "0".
    const double dblSquares = RoundHalfEven(FieldNumber(*mtxtFields[0]) * FieldNumber(*mtxtFields[1])) + 0.0;
    mlblTitles[5]->setText(tr("(entre 1 y %1)").arg(dblSquares, 0, 'f', 0));
    mlblTitles[5]->adjustSize();
    mtxtFields[2]->SetSpokenDescription(mlblTitles[5]->text());
}

void frmCustom::txtFields_GotFocus(int Index)
{
    SelectAllText(*mtxtFields.at(static_cast<std::size_t>(Index)));
}

void frmCustom::txtFields_KeyPress(int /*Index*/, std::int16_t& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SendTabKey();
        return;
    }
    FilterDigits(KeyAscii, [] { Beep(); });
}

bool frmCustom::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::InputMethod &&
        std::find(mtxtFields.begin(), mtxtFields.end(), pWatched) != mtxtFields.end()) {
        const auto* input = static_cast<const QInputMethodEvent*>(pEvent);
        if (!input->preeditString().isEmpty() || input->replacementLength() != 0) {
            return true;
        }
    }
    return GameDialog::eventFilter(pWatched, pEvent);
}

void frmCustom::showEvent(QShowEvent* pEvent)
{
    // Filling a field with the text it already has changes nothing, so the
    // hint would keep its designed bound for a 1 x 1 board: compute it here too.
    txtFields_Change(0);
    GameDialog::showEvent(pEvent);
}
