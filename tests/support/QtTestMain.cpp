// The tests of the windows need a QApplication around them; the offscreen
// platform lets them run without a display.
#include "ui/common/Toolkit.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    InitCommonControls(Language::Spanish);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
