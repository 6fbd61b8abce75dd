#include "TestEnv.h"

#include "common/platform/RegSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& tempDir()
{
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
    const QString dir = QStringLiteral(DRAVIK_TEST_OUTPUT);
    QDir().mkpath(dir);
    return dir + '/';
}

void resetHome()
{
    QDir(home()).removeRecursively();
    QDir().mkpath(home());
    QFile::remove(settingsFile());
}
}
