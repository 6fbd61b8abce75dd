#pragma once
// The settings tests name each value by its member in the settings struct and compare it as stored text.
#include "TestEnv.h"

#include <QString>
#include <QUuid>
#include <type_traits>
#include <variant>

namespace settingstest {

// A settings file of its own for one step of a test.
inline QString freshIni()
{
    return TestEnv::home() + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini");
}

template <class S>
using Member = std::variant<bool S::*, int S::*, double S::*, QString S::*>;

// A value as the settings file writes it: Booleans "0"/"1", numbers in decimal.
template <class S>
QString valueText(const S& s, const Member<S>& m)
{
    return std::visit(
        [&](auto p) -> QString {
            const auto& v = s.*p;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>)
                return QString::number(v);
            else
                return v;
        },
        m);
}

template <class S>
void setValue(S& s, const Member<S>& m, const QString& text)
{
    std::visit(
        [&](auto p) {
            auto& v = s.*p;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                v = text == QLatin1String("1");
            else if constexpr (std::is_same_v<T, int>)
                v = text.toInt();
            else if constexpr (std::is_same_v<T, double>)
                v = text.toDouble();
            else
                v = text;
        },
        m);
}

}   // namespace settingstest
