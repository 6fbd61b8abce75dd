#pragma once
// Driving modal dialogs offscreen; what a person would see in them is checked by UiChecks.h.
#include "ModalDialogs.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace dialogtest {

using test_support::onModal;

// The text of a PDF, with its layout kept.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}   // namespace dialogtest
