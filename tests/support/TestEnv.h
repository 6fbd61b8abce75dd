#pragma once
#include <QString>

// Every test binary runs with the program folder (DRAVIK_HOME) and the settings file in a fresh temporary
// folder, so no test touches the user's files.
namespace TestEnv {
void setUp();                 // called by the test mains
QString home();               // the temporary program folder, with a trailing "/"
QString settingsFile();       // the temporary settings file
QString realData(const QString& name);     // a real draw history in the test data
QString outputFolder();       // where tests leave pictures for a person to look at (x11-<size>/ on an X server)
// Empties the program folder and the settings file (between tests that need a clean start).
void resetHome();
}
