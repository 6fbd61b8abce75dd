/*
 * Runs the UI tests under one QApplication, choosing the offscreen platform before constructing it
 * unless QT_QPA_PLATFORM already names one.
 */
#include "TestEnv.h"
#include "common/platform/ui/WindowTitleFit.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KeepWindowTitlesWhole(app);   // as the program's main does
    ::testing::InitGoogleTest(&argc, argv);
    TestEnv::setUp();
    return RUN_ALL_TESTS();
}
