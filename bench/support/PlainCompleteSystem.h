#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <vector>

// The baseline of the generators' benchmarks: the complete system of 30 numbers taken 6 (593,775 rows) in the
// generators' order, each row kept with its number, and written to a file. Fair: the same rows kept and the same
// file bytes, through a temporary file renamed into place as the runs do; the plainest fast way: nested loops,
// two-digit texts from a table, reserved storage. `header` (when not empty) is the file's first line.
namespace plain_complete_system {

constexpr int Rows = 593775;
inline const char Digits[] = "00010203040506070809101112131415161718192021222324252627282930";

struct Row {
    char text[18];
    int row;
};

inline bool Run(const QString& fileName, const QByteArray& header = {})
{
    std::vector<Row> rows;
    rows.reserve(Rows);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    buffer.reserve((1 << 16) + 64);
    if (!header.isEmpty()) {
        buffer += header;
        buffer += "\r\n";
    }
    int c[6];
    for (c[0] = 1; c[0] <= 25; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 26; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 27; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 28; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 29; ++c[4])
                        for (c[5] = c[4] + 1; c[5] <= 30; ++c[5]) {
                            Row& r = rows.emplace_back();
                            char* out = r.text;
                            for (int k = 0; k < 6; ++k) {
                                *out++ = Digits[2 * c[k]];
                                *out++ = Digits[2 * c[k] + 1];
                                *out++ = ',';
                            }
                            out[-1] = 0;
                            r.row = int(rows.size());
                            buffer.append(r.text, 17);
                            buffer += "\r\n";
                            if (buffer.size() >= (1 << 16)) {
                                if (file.write(buffer) != buffer.size())
                                    return false;
                                buffer.clear();
                            }
                        }
    if (file.write(buffer) != buffer.size())
        return false;
    return rows.size() == size_t(Rows) && file.commit();
}

}   // namespace plain_complete_system
