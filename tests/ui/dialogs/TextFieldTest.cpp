#include "ui/dialogs/TextField.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cstdint>

TEST(KeyAscii, CodesAsTheTextBoxesSeeThem)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool blnTypes;
        int code;
    } kCases[] = {
        {"digit", Qt::Key_7, Qt::NoModifier, "7", true, '7'},
        {"keypad digit", Qt::Key_3, Qt::KeypadModifier, "3", true, '3'},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", true, 'a'},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", true, 'A'},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", true, ' '},
        {"n with tilde", Qt::Key_Ntilde, Qt::NoModifier, QString::fromUtf8("ñ"), true, 0xF1},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", true, 8},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", true, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", true, 13},
        {"Ctrl+C with its code", Qt::Key_C, Qt::ControlModifier, QString(QChar(3)), true, 3},
        {"Ctrl+C without a text", Qt::Key_C, Qt::ControlModifier, "", true, 3},
        {"Ctrl+V with the letter", Qt::Key_V, Qt::ControlModifier, "v", true, 22},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "x", true, 24},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z", true, 26},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1", false, 0},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, "a", false, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", false, 0},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), false, 0},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), false, 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", false, 0},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", false, 0},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", false, 0},
        {"F2", Qt::Key_F2, Qt::NoModifier, "", false, 0},
        {"dead key", Qt::Key_Dead_Acute, Qt::NoModifier, "", false, 0},
    };
    for (const auto& c : kCases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        std::int16_t intCode = -1;
        EXPECT_EQ(KeyAsciiOf(event, intCode), c.blnTypes) << c.name;
        if (c.blnTypes) {
            EXPECT_EQ(intCode, c.code) << c.name;
        }
    }
}
