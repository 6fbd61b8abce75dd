#pragma once
#include <QChar>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringTokenizer>
#include <benchmark/benchmark.h>

// The baseline of the benchmarks that open a file of combinations: the whole file read, decoded, cut into its
// CR LF lines and each line into its tokens, nothing kept. Fair: every opener does at least this much.
inline void ReadAndSplitFile(benchmark::State& state, const QString& file, QChar separator)
{
    for (auto _ : state) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the file cannot be read");
            return;
        }
        const QString text = QString::fromUtf8(f.readAll());
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        qsizetype tokens = 0;
        for (const QString& line : lines)
            for (QStringView token : QStringTokenizer(line, separator))
                tokens += token.size();
        benchmark::DoNotOptimize(tokens);
    }
}
