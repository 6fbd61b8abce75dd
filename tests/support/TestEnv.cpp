/*
 * Keeps a test binary's program folder and settings in one temporary folder. setUp() has to run
 * first, because home(), settingsFile() and resetHome() dereference the folder it creates.
 */
#include "TestEnv.h"

#include "common/platform/RegSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& tempDir()
{
    // Static, so the folder lasts until the program ends, when QTemporaryDir removes it.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
}

namespace TestEnv {
void setUp()
{
    tempDir() = std::make_unique<QTemporaryDir>();
    QDir(tempDir()->path()).mkpath(QStringLiteral("home"));
    qputenv("DRAVIK_HOME", home().toLocal8Bit());
    RegSettings::setDefaultFile(settingsFile());
}

QString home() { return tempDir()->path() + QStringLiteral("/home/"); }
QString settingsFile() { return tempDir()->path() + QStringLiteral("/settings.ini"); }
QString realData(const QString& name) { return QStringLiteral(DRAVIK_REAL_DATA "/") + name; }

QString outputFolder()
{
    // A run on a real X server (tests/support/run-on-x.sh) keeps its pictures apart, by screen size.
    const QString screen = qEnvironmentVariable("DRAVIK_X_SCREEN");
    const QString dir = QStringLiteral(DRAVIK_TEST_OUTPUT) + (screen.isEmpty() ? QString() : QStringLiteral("/x11-") + screen);
    QDir().mkpath(dir);
    return dir + '/';
}

void resetHome()
{
    // The temporary folder itself stays, so the paths given out by setUp() remain valid.
    QDir(home()).removeRecursively();
    QDir().mkpath(home());
    QFile::remove(settingsFile());
}
}
