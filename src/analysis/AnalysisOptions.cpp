/*
 * Moves the analysis values of a game between its settings section and the program. ReadTopMax,
 * LoadPriorityValues and ReadGraphPercentages fill globals from the section of CurrentGame, so the
 * game name must be set before they run. The other readers and the writers take a game name and
 * leave those globals alone, so a stored change reaches them only when the matching reader runs
 * again.
 */
#include "analysis/AnalysisOptions.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <algorithm>
#include <cmath>

namespace {
const QString NoValue = QStringLiteral("NoVal");

// A stored decimal; infinities and NaN would spread through every score, so they are no number either.
bool readDecimal(const QString& text, double& value)
{
    // On false, value may already hold an infinity or NaN, so callers use it only on true.
    return ParseDecimalText(text, value) && std::isfinite(value);
}
}

int ReadTopMax()
{
    // Without a game name nothing is read, but the TopMax already held is still limited and
    // returned.
    if (!CurrentGame.GameName.isEmpty()) {
        RegSettings reg;
        const QString text = reg.ReadString(GameSection(CurrentGame.GameName), QStringLiteral("TopMax"), QString())
                                 .trimmed();
        if (text.isEmpty()) {
            TopMax = 10;
        } else {
            bool ok = false;
            const int v = text.toInt(&ok);
            if (ok)
                TopMax = v;
        }
    }
    // The value sizes the top lists' used part.
    TopMax = std::clamp(TopMax, 1, TopListSize);
    // Done after the clamp; the test for at least 1 keeps an unset MaxNumber from lowering TopMax
    // to 0. A TopMax of 20 in a loaded game with MaxNumber 9 becomes 9, and the global keeps that
    // 9.
    if (CurrentGame.GameLoaded && CurrentGame.MaxNumber >= 1 && CurrentGame.MaxNumber < TopMax)
        TopMax = CurrentGame.MaxNumber;
    return TopMax;
}

void LoadPriorityValues()
{
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    for (int k = 1; k <= 8; ++k) {
        double v = 0;
        // An absent key reads as "0" and so does set its entry to 0.
        if (readDecimal(reg.ReadString(section, QStringLiteral("GP") + QString::number(k), QStringLiteral("0")), v))
            ExtraPercent[static_cast<size_t>(k - 1)] = v;
    }
}

void ReadGraphPercentages()
{
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    CurrentGame.UseGraphPriority = reg.ReadBool(section, QStringLiteral("USE_GP"), false);
    for (size_t k = 0; k < GraphNames.size(); ++k) {
        const QString text = reg.ReadString(section, GraphNames[k], NoValue);
        if (text == NoValue || text.isEmpty())
            continue;
        double v = 0;
        StatisticalPercent[k] = readDecimal(text, v) ? v : 0.0;
    }
}

PriorityOptions ReadPriorityOptions(const QString& gameName)
{
    RegSettings reg;
    const auto section = GameSection(gameName);
    PriorityOptions o;
    o.use = reg.ReadBool(section, QStringLiteral("USE_GP"), false);
    // The texts are passed on unparsed, so one that holds no number still reaches the caller as
    // stored.
    for (size_t k = 0; k < o.values.size(); ++k)
        o.values[k] = reg.ReadString(section, QStringLiteral("GP") + QString::number(k + 1), QStringLiteral("0"));
    return o;
}

bool ReadPercentCell(const QString& cell, double& value)
{
    QString text = cell.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    // The second trim removes blanks that stood before the percent sign: " 1.5 %" becomes "1.5 %",
    // then "1.5 ", then "1.5".
    return readDecimal(text.trimmed(), value);
}

void WritePriorityOptions(const QString& gameName, bool use, const std::array<QString, 8>& cells)
{
    RegSettings reg;
    const auto section = GameSection(gameName);
    reg.WriteBool(section, QStringLiteral("USE_GP"), use);
    for (size_t k = 0; k < cells.size(); ++k) {
        double v = 0;
        // QString::number writes a point in every locale, so "1,500%" is stored as "1.5".
        const QString text = ReadPercentCell(cells[k], v) ? QString::number(v, 'g', 15) : QStringLiteral("0");
        reg.WriteString(section, QStringLiteral("GP") + QString::number(k + 1), text);
    }
    reg.sync();
}

QString PercentCellText(double value)
{
    // With a comma as separator, 1.5 gives " 1,500%". Only three decimals survive: 1.23456 shows
    // as 1.235, and that is what reading the cell back returns.
    QString text = QString::asprintf("%6.3f", value);
    if (!DecimalSeparatorText.isEmpty())
        text.replace(QLatin1Char('.'), DecimalSeparatorText);
    return text + QStringLiteral("%");
}

void WriteTopMax(const QString& gameName, int topMax)
{
    RegSettings reg;
    // Stored as given, without a range check; ReadTopMax applies the limits when it reads the
    // value.
    reg.WriteInteger(GameSection(gameName), QStringLiteral("TopMax"), topMax);
    reg.sync();
}
