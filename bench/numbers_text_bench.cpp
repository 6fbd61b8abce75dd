// The numbers-text routines over 1,000,000 texts of 6 of 49: ParseNumberList against a plain std::from_chars
// loop over the same characters, and NumbersToText against a plain std::to_chars loop.
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int Texts = 1000000;

GameShape lotto;
std::vector<QString> texts;            // as the tables hold them
std::vector<std::string> bytes;        // the same texts as plain bytes
std::vector<TSmallIntArray> lists;     // the same numbers as lists
std::vector<std::vector<std::int16_t>> plainLists;

void makeTexts()
{
    lotto.MaxNumber = 49;
    lotto.MinValue = 1;
    lotto.Selection = 6;
    lotto.NumsDrawn = 6;
    std::mt19937 rng(649);
    std::vector<int> pool(49);
    std::iota(pool.begin(), pool.end(), 1);
    texts.reserve(Texts);
    bytes.reserve(Texts);
    lists.reserve(Texts);
    plainLists.reserve(Texts);
    for (int i = 0; i < Texts; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<int> draw(pool.begin(), pool.begin() + 6);
        std::sort(draw.begin(), draw.end());
        TSmallIntArray list;
        std::vector<std::int16_t> plain;
        for (int v : draw) {
            list.Add(v);
            plain.push_back(static_cast<std::int16_t>(v));
        }
        texts.push_back(NumbersToText(list, lotto));
        bytes.push_back(texts.back().toStdString());
        lists.push_back(list);
        plainLists.push_back(plain);
    }
}

// Baseline: the plainest fast parse of the same text into a list of its own (one reserved vector a text, no
// sorting since the texts are ascending), as a hand-written loop over std::from_chars would do it.
void ParseBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& s : bytes) {
            std::vector<std::int16_t> out;
            out.reserve(s.size() / 3 + 1);
            const char* p = s.data();
            const char* const end = p + s.size();
            while (p < end) {
                int v = 0;
                const auto r = std::from_chars(p, end, v);
                if (r.ec == std::errc())
                    out.push_back(static_cast<std::int16_t>(v));
                p = r.ptr + 1;   // past the comma
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void ParseNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& t : texts) {
            const TSmallIntArray list = ParseNumberList(t, lotto);
            benchmark::DoNotOptimize(list.values().data());
        }
    }
}

// Baseline: two digits and a comma a number written with std::to_chars into a string of its own.
void WriteBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& list : plainLists) {
            std::string out;
            out.reserve(list.size() * 3);
            char buf[8];
            for (size_t i = 0; i < list.size(); ++i) {
                if (i)
                    out += ',';
                if (list[i] < 10)
                    out += '0';
                const auto r = std::to_chars(buf, buf + sizeof buf, list[i]);
                out.append(buf, r.ptr);
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void WriteNumbers(benchmark::State& state)
{
    for (auto _ : state) {
        for (const TSmallIntArray& list : lists) {
            const QString text = NumbersToText(list, lotto);
            benchmark::DoNotOptimize(text.constData());
        }
    }
}

BENCHMARK(ParseBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParseNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteNumbers)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    makeTexts();
    return bench::RunBenchmarks(argc, argv,
                                {{"ParseNumberList, 1,000,000 texts of 6 of 49", "ParseNumbers/real_time",
                                  "ParseBaseline/real_time", 1.5},
                                 {"NumbersToText, 1,000,000 lists of 6 of 49", "WriteNumbers/real_time",
                                  "WriteBaseline/real_time", 1.5}});
}
