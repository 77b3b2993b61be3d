#include "core/Game.h"
#include "core/Globals.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/Message.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/main/frmMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QWindow>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void Fill(frmCustom& dlg, const QString& rows, const QString& cols, const QString& mines)
{
    // The way the main window fills the dialog before showing it.
    dlg.txtFields(0)->setText(rows);
    dlg.txtFields(1)->setText(cols);
    dlg.txtFields(2)->setText(mines);
}

} // namespace

class CustomDialog : public DialogTest {
  protected:
    int intSquaresBefore = 0;

    void SetUp() override
    {
        DialogTest::SetUp();
        intSquaresBefore = form->game().SquareCount();
    }
    bool NothingBuilt() const
    {
        return gintBoardRows == 0 && gintBoardCols == 0 && gintBoardMines == 0 &&
               form->game().SquareCount() == intSquaresBefore;
    }
};

TEST_F(CustomDialog, OpensOnTheRowsWithTheirTextSelected)
{
    frmCustom dlg(*form);
    Fill(dlg, "16", "30", "99");
    EXPECT_FALSE(RunModal(dlg, [&] {
        EXPECT_EQ(Focused(), dlg.txtFields(0));
        EXPECT_EQ(dlg.txtFields(0)->selectedText(), "16");
    }));
    EXPECT_EQ(dlg.windowTitle(), "Personalizar Tablero");
}

TEST_F(CustomDialog, ShowsItsDesignedTexts)
{
    frmCustom dlg(*form);
    const char* kTitles[] = {"Filas:", "Columnas:", "Minas:", "(entre 1 y 24)", "(entre 1 y 24)", "(entre 1 y 24)"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(dlg.lblTitles(k)->text(), kTitles[k]) << k;
        EXPECT_EQ(dlg.lblTitles(k)->focusPolicy(), Qt::NoFocus) << k;
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dlg.txtFields(k)->text(), "1") << k;
        EXPECT_EQ(dlg.txtFields(k)->maxLength(), 2) << k;
    }
    EXPECT_EQ(dlg.cmdActions(0)->text(), "&Aceptar");
    EXPECT_EQ(dlg.cmdActions(1)->text(), "&Cancelar");
}

// A screen reader names a field by its caption, reads its value from the
// text and its range from the description; the caption is no label of it,
// which a screen reader would read instead.
TEST_F(CustomDialog, AScreenReaderReadsEachFieldByItsCaptionItsWholeValueAndItsRange)
{
    frmCustom dlg(*form);
    Fill(dlg, "9", "12", "10");
    const char* kNames[] = {"Filas:", "Columnas:", "Minas:"};
    const char* kValues[] = {"9", "12", "10"};
    const char* kRanges[] = {"(entre 1 y 24)", "(entre 1 y 24)", "(entre 1 y 108)"};
    for (int k = 0; k < 3; ++k) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dlg.txtFields(k));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Name), kNames[k]) << k;
        EXPECT_EQ(field->text(QAccessible::Description), kRanges[k]) << k;
        // Its caption and its range are its labels: a screen reader does not
        // read them as loose text when the dialog opens.
        QStringList labels;
        for (const auto& [label, relation] : field->relations(QAccessible::Label)) {
            labels << label->text(QAccessible::Name);
        }
        labels.sort();
        EXPECT_EQ(labels.join(" | ").toStdString(), std::string(kRanges[k]) + " | " + kNames[k]) << k;
        EXPECT_EQ(field->text(QAccessible::Value), kValues[k]) << k;
        QAccessibleTextInterface* text = field->textInterface();
        ASSERT_NE(text, nullptr) << k;
        ASSERT_EQ(text->characterCount(), static_cast<int>(std::strlen(kValues[k]))) << k;
        EXPECT_EQ(text->text(0, text->characterCount()), kValues[k]) << k;
        // Orca reads a line as far as its style runs: a run that ends where it
        // begins cut «10» to «1».
        for (int intOffset = 0; intOffset < text->characterCount(); ++intOffset) {
            int intStart = -1;
            int intEnd = -1;
            text->attributes(intOffset, &intStart, &intEnd);
            EXPECT_EQ(intStart, 0) << k << " at " << intOffset;
            EXPECT_EQ(intEnd, text->characterCount()) << k << " at " << intOffset;
        }
    }
    EXPECT_EQ(dlg.lblTitles(0)->text(), "Filas:"); // the captions as designed
}

// The selection made on focus, so that typing replaces the value, is the
// dialog's own: told, Orca reads it ahead of the field's name or for the field
// just left. One the player (or a screen reader) makes is told.
TEST_F(CustomDialog, TheSelectionMadeOnFocusIsNotToldAScreenReaderThePlayersIs)
{
    frmCustom dlg(*form);
    Fill(dlg, "16", "30", "99");
    const auto Told = [&](int Index) {
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(dlg.txtFields(Index))->textInterface();
        int intStart = 0;
        int intEnd = 0;
        text->selection(0, &intStart, &intEnd);
        return text->selectionCount() == 0 ? QString() : dlg.txtFields(Index)->text().mid(intStart, intEnd - intStart);
    };
    EXPECT_FALSE(RunModal(dlg, [&] {
        EXPECT_EQ(dlg.txtFields(0)->selectedText(), "16");
        EXPECT_EQ(Told(0), "");
        QTest::keyClick(dlg.txtFields(0), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.txtFields(1)->selectedText(), "30");
        EXPECT_EQ(Told(1), "");
        QTest::keyClick(dlg.txtFields(1), Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(Told(1), "3");
        QAccessible::queryAccessibleInterface(dlg.txtFields(1))->textInterface()->setSelection(0, 1, 2);
        EXPECT_EQ(Told(1), "0");
        // The dialog's own selection again, after a rejected value.
        dlg.txtFields(0)->setText("30");
        dlg.cmdActions(0)->setFocus();
        QTest::keyClick(dlg.cmdActions(0), Qt::Key_Return);
        EXPECT_EQ(Focused(), dlg.txtFields(0));
        EXPECT_EQ(dlg.txtFields(0)->selectedText(), "30");
        EXPECT_EQ(Told(0), "");
    }));
}

TEST_F(CustomDialog, TheMinesHintFollowsRowsTimesColumnsRoundedHalfToEven)
{
    const struct {
        const char* rows;
        const char* cols;
        const char* hint;
    } kCases[] = {
        {"16", "30", "(entre 1 y 480)"}, {"24", "24", "(entre 1 y 576)"},
        {"1", "9", "(entre 1 y 9)"},     {"", "5", "(entre 1 y 0)"},
        {"7", "", "(entre 1 y 0)"},      {"3", ",5", "(entre 1 y 2)"}, // 1.5 goes up to the even 2
        {"5", ",5", "(entre 1 y 2)"},                                  // 2.5 goes down to the even 2
        {",5", "1", "(entre 1 y 0)"},    {"-0", "5", "(entre 1 y 0)"},
    };
    for (const auto& c : kCases) {
        frmCustom dlg(*form);
        Fill(dlg, c.rows, c.cols, "99");
        EXPECT_EQ(dlg.lblTitles(5)->text(), c.hint) << c.rows << " x " << c.cols;
        // The label sizes itself to the new text.
        EXPECT_GE(dlg.lblTitles(5)->width(), dlg.lblTitles(5)->sizeHint().width()) << c.rows << " x " << c.cols;
    }
}

TEST_F(CustomDialog, TheMinesFieldLeavesTheHintAlone)
{
    frmCustom dlg(*form);
    Fill(dlg, "4", "5", "3");
    dlg.txtFields(2)->setText("77");
    EXPECT_EQ(dlg.lblTitles(5)->text(), "(entre 1 y 20)");
}

TEST_F(CustomDialog, TypingRowsOrColumnsUpdatesTheHint)
{
    frmCustom dlg(*form);
    Fill(dlg, "", "3", "1");
    QTest::keyClicks(dlg.txtFields(0), "12");
    EXPECT_EQ(dlg.lblTitles(5)->text(), "(entre 1 y 36)");
    QTest::keyClick(dlg.txtFields(1), Qt::Key_Backspace);
    EXPECT_EQ(dlg.lblTitles(5)->text(), "(entre 1 y 0)");
}

TEST_F(CustomDialog, TheHintMatchesAOneByOneBoardAlthoughItsFieldsKeepTheirText)
{
    frmCustom dlg(*form);
    Fill(dlg, "1", "1", "1");
    EXPECT_FALSE(RunModal(dlg, [&] { EXPECT_EQ(dlg.lblTitles(5)->text(), "(entre 1 y 1)"); }));
}

TEST_F(CustomDialog, EachCheckShowsItsMessageAndSelectsItsField)
{
    const struct {
        const char* rows;
        const char* cols;
        const char* mines;
        const char* message;
        int field;
    } kCases[] = {
        {"", "5", "5", "El tablero debe tener al menos una fila", 0},
        {"0", "5", "5", "El tablero debe tener al menos una fila", 0},
        {"-1", "5", "5", "El tablero debe tener al menos una fila", 0},
        {",4", "5", "5", "El tablero debe tener al menos una fila", 0}, // rounds to no row at all
        {",5", "5", "5", "El tablero debe tener al menos una fila", 0}, // half goes to the even 0
        {"25", "5", "5", "El tablero no puede tener mas de 24 filas", 0},
        {"99", "0", "0", "El tablero no puede tener mas de 24 filas", 0},
        {"0", "0", "0", "El tablero debe tener al menos una fila", 0},
        {"5", "", "5", "El tablero debe tener al menos una columna", 1},
        {"5", ",2", "5", "El tablero debe tener al menos una columna", 1},
        {"5", "25", "5", "El tablero no puede tener mas de 24 columnas", 1},
        {"24", "99", "0", "El tablero no puede tener mas de 24 columnas", 1},
        {"5", "5", "", "El tablero debe contener al menos una mina", 2},
        {"5", "5", "0", "El tablero debe contener al menos una mina", 2},
        {"5", "5", ",3", "El tablero debe contener al menos una mina", 2},
        {"5", "5", "26", "El tablero no puede contener mas de 25 minas", 2},
        {"1", "1", "2", "El tablero no puede contener mas de 1 minas", 2},
        {",6", "3", "3", "El tablero no puede contener mas de 2 minas", 2}, // 0.6 x 3 = 1.8, so 2
    };
    for (const auto& c : kCases) {
        messages.clear();
        QWidget* focusDuringMessage = nullptr;
        OnMessage = [&] { focusDuringMessage = Focused(); };
        frmCustom dlg(*form);
        Fill(dlg, c.rows, c.cols, c.mines);
        const bool blnClosed = RunModal(dlg, [&] {
            dlg.cmdActions(0)->setFocus();
            QTest::keyClick(dlg.cmdActions(0), Qt::Key_Return);
            EXPECT_EQ(Focused(), dlg.txtFields(c.field));
            EXPECT_EQ(dlg.txtFields(c.field)->selectedText(), dlg.txtFields(c.field)->text());
            if (!dlg.txtFields(c.field)->text().isEmpty()) {
                EXPECT_EQ(dlg.txtFields(c.field)->selectionStart(), 0);
            }
        });
        const std::string strCase = std::string(c.rows) + " / " + c.cols + " / " + c.mines;
        EXPECT_FALSE(blnClosed) << strCase;
        ASSERT_EQ(messages.size(), 1U) << strCase;
        EXPECT_EQ(messages[0].text, c.message) << strCase;
        EXPECT_EQ(messages[0].style, 16) << strCase;
        EXPECT_EQ(messages[0].title, "Tablero Inválido") << strCase;
        // The focus moves only once the message is gone.
        EXPECT_EQ(focusDuringMessage, dlg.cmdActions(0)) << strCase;
        EXPECT_TRUE(NothingBuilt()) << strCase;
    }
}

TEST_F(CustomDialog, AcceptBuildsTheBoardTheChecksPassedAndCloses)
{
    const struct {
        const char* rows;
        const char* cols;
        const char* mines;
        int intRows;
        int intCols;
        int intMines;
    } kCases[] = {
        {"5", "7", "10", 5, 7, 10},     {"1", "1", "1", 1, 1, 1},
        {"24", "24", "99", 24, 24, 99}, {"24", "1", "24", 24, 1, 24},
        {"08", "09", "07", 8, 9, 7},    {",6", "3", "2", 1, 3, 2}, // pasted fractions build what they round to
        {"1,", "5", "5", 1, 5, 5},      {"3", "2,", "1,", 3, 2, 1},
    };
    for (const auto& c : kCases) {
        ResetGlobals();
        messages.clear();
        frmCustom dlg(*form);
        Fill(dlg, c.rows, c.cols, c.mines);
        const bool blnClosed = RunModal(dlg, [&] { dlg.cmdActions(0)->click(); });
        const std::string strCase = std::string(c.rows) + " / " + c.cols + " / " + c.mines;
        EXPECT_TRUE(blnClosed) << strCase;
        EXPECT_TRUE(messages.empty()) << strCase;
        EXPECT_EQ(gintBoardRows, c.intRows) << strCase;
        EXPECT_EQ(gintBoardCols, c.intCols) << strCase;
        EXPECT_EQ(gintBoardMines, c.intMines) << strCase;
        EXPECT_EQ(form->game().SquareCount(), c.intRows * c.intCols) << strCase;
    }
}

TEST_F(CustomDialog, CancelEscAndTheCloseBoxBuildNothing)
{
    const struct {
        const char* name;
        std::function<void(frmCustom&)> act;
    } kCases[] = {
        {"Cancelar", [](frmCustom& dlg) { dlg.cmdActions(1)->click(); }},
        {"Enter on Cancelar",
         [](frmCustom& dlg) {
             dlg.cmdActions(1)->setFocus();
             QTest::keyClick(dlg.cmdActions(1), Qt::Key_Return);
         }},
        {"Esc in a field", [](frmCustom&) { QTest::keyClick(Focused(), Qt::Key_Escape); }},
        {"Esc on Aceptar",
         [](frmCustom& dlg) {
             dlg.cmdActions(0)->setFocus();
             QTest::keyClick(dlg.cmdActions(0), Qt::Key_Escape);
         }},
        {"close box", [](frmCustom& dlg) { dlg.windowHandle()->close(); }},
    };
    for (const auto& c : kCases) {
        frmCustom dlg(*form);
        Fill(dlg, "5", "6", "7");
        EXPECT_TRUE(RunModal(dlg, [&] { c.act(dlg); })) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_TRUE(NothingBuilt()) << c.name;
    }
}

TEST_F(CustomDialog, EnterMovesThroughTheFieldsAndThenPressesAceptar)
{
    frmCustom dlg(*form);
    Fill(dlg, "5", "6", "7");
    EXPECT_TRUE(RunModal(dlg, [&] {
        ASSERT_EQ(Focused(), dlg.txtFields(0));
        QTest::keyClick(Focused(), Qt::Key_Return);
        ASSERT_EQ(Focused(), dlg.txtFields(1));
        EXPECT_EQ(dlg.txtFields(1)->selectedText(), "6");
        QTest::keyClick(Focused(), Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_EQ(Focused(), dlg.txtFields(2));
        EXPECT_EQ(dlg.txtFields(2)->selectedText(), "7");
        QTest::keyClick(Focused(), Qt::Key_Return);
        ASSERT_EQ(Focused(), dlg.cmdActions(0));
        EXPECT_EQ(dlg.isVisible(), true);
        EXPECT_TRUE(NothingBuilt());
        QTest::keyClick(Focused(), Qt::Key_Return);
    }));
    EXPECT_EQ(intBeeps, 0);
    EXPECT_EQ(dlg.txtFields(0)->text(), "5");
    EXPECT_EQ(gintBoardRows, 5);
    EXPECT_EQ(gintBoardCols, 6);
    EXPECT_EQ(gintBoardMines, 7);
}

TEST_F(CustomDialog, TabFollowsTheDesignedOrder)
{
    frmCustom dlg(*form);
    RunModal(dlg, [&] {
        const QWidget* kOrder[] = {dlg.txtFields(1), dlg.txtFields(2), dlg.cmdActions(0), dlg.cmdActions(1),
                                   dlg.txtFields(0)};
        for (const QWidget* expected : kOrder) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            EXPECT_EQ(Focused(), expected);
        }
    });
}

TEST_F(CustomDialog, NoButtonIsTheDefault)
{
    frmCustom dlg(*form);
    RunModal(dlg, [&] {
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(dlg.cmdActions(k)->isDefault()) << k;
            EXPECT_FALSE(dlg.cmdActions(k)->autoDefault()) << k;
        }
    });
}

TEST_F(CustomDialog, OnlyDigitsAndBackspaceAreTakenTheRestBeeps)
{
    const struct {
        char key;
        bool blnTaken;
    } kCases[] = {
        {'0', true},  {'5', true},  {'9', true},  {'a', false}, {'Z', false},
        {'-', false}, {',', false}, {'.', false}, {' ', false}, {'+', false},
    };
    for (const auto& c : kCases) {
        frmCustom dlg(*form);
        dlg.txtFields(1)->setText("");
        intBeeps = 0;
        QTest::keyClick(dlg.txtFields(1), c.key);
        EXPECT_EQ(dlg.txtFields(1)->text(), c.blnTaken ? QString(QChar::fromLatin1(c.key)) : QString()) << c.key;
        EXPECT_EQ(intBeeps, c.blnTaken ? 0 : 1) << c.key;
    }
}

TEST_F(CustomDialog, BackspaceAndEditingKeysPassWithoutABeep)
{
    frmCustom dlg(*form);
    QLineEdit* field = dlg.txtFields(2);
    field->setText("12");
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "1");
    field->setText("12");
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "2");
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Shift);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, '4');
    EXPECT_EQ(field->text(), "24");
    EXPECT_EQ(intBeeps, 0);
}

TEST_F(CustomDialog, CutCopyAndPasteKeysBeepAndDoNothing)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("7");
    if (clipboard->text() != "7") {
        GTEST_SKIP() << "no clipboard on this platform";
    }
    const struct {
        char key;
        const char* name;
    } kCases[] = {{'x', "Ctrl+X"}, {'c', "Ctrl+C"}, {'v', "Ctrl+V"}};
    for (const auto& c : kCases) {
        frmCustom dlg(*form);
        QLineEdit* field = dlg.txtFields(0);
        field->setText("12");
        field->selectAll();
        clipboard->setText("7");
        intBeeps = 0;
        QTest::keyClick(field, c.key, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "12") << c.name;
        EXPECT_EQ(clipboard->text(), "7") << c.name;
        EXPECT_EQ(intBeeps, 1) << c.name;
    }
}

// What reaches a field other than through its keys: the clipboard, a drop,
// an input method's preedit and commit (an on-screen keyboard's letter).
TEST_F(CustomDialog, OnlyDigitsComeInByAnyOtherWay)
{
    const auto Drop = [](QLineEdit& field, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at(field.rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &drop);
    };
    const auto Preedit = [](QLineEdit& field, const QString& text) {
        QInputMethodEvent event(text, {});
        QCoreApplication::sendEvent(&field, &event);
    };
    const auto Commit = [](QLineEdit& field, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(&field, &event);
    };
    const auto Access = [](QLineEdit& field) { return QAccessible::queryAccessibleInterface(&field); };
    const auto Edit = [&](QLineEdit& field) { return Access(field)->editableTextInterface(); };
    const struct {
        const char* name;
        std::function<void(QLineEdit&)> put;
        const char* expected; // the field held "9", all selected
    } kCases[] = {
        {"paste of a letter", [](QLineEdit& f) { f.insert("q"); }, "9"},
        {"paste of digits and a letter", [](QLineEdit& f) { f.insert("1q"); }, "9"},
        {"paste of a fraction", [](QLineEdit& f) { f.insert(",5"); }, "9"},
        {"paste of digits", [](QLineEdit& f) { f.insert("12"); }, "12"},
        {"drop of a letter", [&](QLineEdit& f) { Drop(f, "q"); }, "9"},
        {"drop of a digit, after the text", [&](QLineEdit& f) { Drop(f, "7"); }, "97"},
        {"preedit of a letter", [&](QLineEdit& f) { Preedit(f, "q"); }, "9"},
        {"preedit of a digit", [&](QLineEdit& f) { Preedit(f, "5"); }, "9"},
        {"commit of a letter", [&](QLineEdit& f) { Commit(f, "q"); }, "9"},
        {"preedit then commit of a letter", [&](QLineEdit& f) { Preedit(f, "q"), Commit(f, "q"); }, "9"},
        {"commit of a digit", [&](QLineEdit& f) { Commit(f, "5"); }, "5"},
        {"a screen reader's letter", [&](QLineEdit& f) { Edit(f)->replaceText(0, 1, "q"); }, "9"},
        {"a screen reader's digits", [&](QLineEdit& f) { Edit(f)->insertText(1, "4"); }, "94"},
        {"a screen reader's digits past the length", [&](QLineEdit& f) { Edit(f)->insertText(0, "12"); }, "19"},
        {"a screen reader's value", [&](QLineEdit& f) { Access(f)->setText(QAccessible::Value, "q7"); }, "9"},
    };
    for (const auto& c : kCases) {
        frmCustom dlg(*form);
        Fill(dlg, "9", "9", "10");
        EXPECT_FALSE(RunModal(dlg, [&] {
            QLineEdit* field = dlg.txtFields(0);
            field->selectAll();
            c.put(*field);
            EXPECT_EQ(field->text(), c.expected) << c.name;
            // The range the mines may take follows what the field holds.
            const int intSquares = QString(c.expected).toInt() * 9;
            EXPECT_EQ(dlg.lblTitles(5)->text(), QString("(entre 1 y %1)").arg(intSquares)) << c.name;
        })) << c.name;
    }
}

TEST_F(CustomDialog, AThirdDigitIsNotTaken)
{
    frmCustom dlg(*form);
    for (int k = 0; k < 3; ++k) {
        dlg.txtFields(k)->setText("");
        QTest::keyClicks(dlg.txtFields(k), "123");
        EXPECT_EQ(dlg.txtFields(k)->text(), "12") << k;
    }
}

TEST_F(CustomDialog, AClickIntoAFieldSelectsItsText)
{
    frmCustom dlg(*form);
    Fill(dlg, "5", "16", "7");
    RunModal(dlg, [&] {
        QTest::mouseClick(dlg.txtFields(1), Qt::LeftButton, {}, QPoint(3, dlg.txtFields(1)->height() / 2));
        EXPECT_EQ(Focused(), dlg.txtFields(1));
        EXPECT_EQ(dlg.txtFields(1)->selectedText(), "16");
        // A second click in a field that has the focus places the cursor as usual.
        QTest::mouseClick(dlg.txtFields(1), Qt::LeftButton, {}, QPoint(3, dlg.txtFields(1)->height() / 2));
        EXPECT_FALSE(dlg.txtFields(1)->hasSelectedText());
    });
}

TEST_F(CustomDialog, TheMenuOpensItFilledWithTheLastBoard)
{
    form->MakeBoard(16, 30, 99);
    WhenModal([&](QDialog& shown) {
        auto* dlg = dynamic_cast<frmCustom*>(&shown);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->txtFields(0)->text(), "16");
        EXPECT_EQ(dlg->txtFields(1)->text(), "30");
        EXPECT_EQ(dlg->txtFields(2)->text(), "99");
        EXPECT_EQ(dlg->lblTitles(5)->text(), "(entre 1 y 480)");
        EXPECT_EQ(Focused(), dlg->txtFields(0));
        EXPECT_EQ(dlg->txtFields(0)->selectedText(), "16");
        QTest::keyClicks(Focused(), "9");
        EXPECT_EQ(dlg->lblTitles(5)->text(), "(entre 1 y 270)");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QTest::keyClicks(Focused(), "20");
        EXPECT_EQ(dlg->lblTitles(5)->text(), "(entre 1 y 180)");
        dlg->cmdActions(0)->click();
    });
    form->mnuBoard_Click(kLevelCustom);
    EXPECT_TRUE(blnModalActed);
    EXPECT_FALSE(blnModalLeftOpen);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gintBoardRows, 9);
    EXPECT_EQ(gintBoardCols, 20);
    EXPECT_EQ(gintBoardMines, 99);
    EXPECT_EQ(form->game().SquareCount(), 180);
}
