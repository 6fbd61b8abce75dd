#pragma once
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

// The baseline of the generators' benchmarks: the complete system of 30 numbers taken 6 (593,775 rows) in the
// generators' order, each row kept with its number, and written to a file where the run writes one. Fair: the same
// rows kept and the same file bytes, flushed as the runs flush theirs (a temporary file beside it, sent on to the
// disk every 4 MB, flushed, renamed into place, its folder flushed), on as many threads as the run; the plainest
// fast way: nested loops, two-digit texts from a table, reserved storage, POSIX calls.
namespace plain_complete_system {

constexpr int Rows = 593775;
inline const char Digits[] = "00010203040506070809101112131415161718192021222324252627282930";

struct Row {
    char text[18];
    int row;
};

// The file written as the runs write theirs.
class File {
public:
    explicit File(const QString& fileName)
        : target_(QFile::encodeName(QFileInfo(fileName).absoluteFilePath())),
          folder_(QFile::encodeName(QFileInfo(fileName).absolutePath())),
          temp_(target_ + ".~plain.tmp")
    {
        fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    ~File()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temp_.constData());
        }
    }
    bool write(const char* p, size_t n)
    {
        while (fd_ >= 0 && n > 0) {
            const ssize_t w = ::write(fd_, p, n);
            if (w <= 0)
                return false;
            p += w;
            n -= size_t(w);
            written_ += w;
        }
        if (written_ - sent_ >= (off_t(4) << 20)) {
            ::sync_file_range(fd_, sent_, written_ - sent_, SYNC_FILE_RANGE_WRITE);
            sent_ = written_;
        }
        return fd_ >= 0;
    }
    bool commit()
    {
        if (fd_ < 0 || ::fsync(fd_) != 0 || ::close(fd_) != 0)
            return false;
        fd_ = -1;
        if (::rename(temp_.constData(), target_.constData()) != 0)
            return false;
        const int dir = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    bool isOpen() const { return fd_ >= 0; }

private:
    QByteArray target_;
    QByteArray folder_;
    QByteArray temp_;
    int fd_ = -1;
    off_t written_ = 0;
    off_t sent_ = 0;
};

// Calls line(text) with each row's numbers text (17 characters and CR LF) in the generators' order.
template <class Line> void EachRow(Line&& line)
{
    char text[20];
    int c[6];
    for (c[0] = 1; c[0] <= 25; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 26; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 27; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 28; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 29; ++c[4])
                        for (c[5] = c[4] + 1; c[5] <= 30; ++c[5]) {
                            char* out = text;
                            for (int k = 0; k < 6; ++k) {
                                *out++ = Digits[2 * c[k]];
                                *out++ = Digits[2 * c[k] + 1];
                                *out++ = ',';
                            }
                            out[-1] = '\r';
                            *out = '\n';
                            line(text);
                        }
}

// Two threads, as the generator runs work: a second thread makes the rows and writes the file (none when
// `fileName` is empty), and hands the rows in batches of 16384 lines to this thread (at most 16 waiting, as the
// runs hand theirs), which keeps them in `rows`, each with its number (emptied first; the caller drops them when
// it likes, as a table is emptied); the batches' storage goes back to be filled again.
inline bool RunOnTwoThreads(const QString& fileName, const QByteArray& header, std::vector<Row>& rows)
{
    constexpr int BatchRows = 16384;
    constexpr size_t MaxWaiting = 16;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<char>> ready;
    std::vector<std::vector<char>> spare;
    bool done = false;
    bool ok = true;

    std::thread maker([&] {
        std::optional<File> file;
        if (!fileName.isEmpty()) {
            file.emplace(fileName);
            ok = file->isOpen();
        }
        std::vector<char> batch;
        batch.reserve(BatchRows * 19);
        const auto hand = [&] {
            if (file)
                ok = file->write(batch.data(), batch.size()) && ok;
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready.size() < MaxWaiting; });
            ready.push_back(std::move(batch));
            if (spare.empty()) {
                batch = std::vector<char>();
                batch.reserve(BatchRows * 19);
            } else {
                batch = std::move(spare.back());
                spare.pop_back();
            }
            changed.notify_all();
        };
        const QByteArray first = header + "\r\n";
        if (file)
            ok = file->write(first.constData(), size_t(first.size())) && ok;
        EachRow([&](const char* text) {
            batch.insert(batch.end(), text, text + 19);
            if (batch.size() == BatchRows * 19)
                hand();
        });
        if (!batch.empty())
            hand();
        if (file)
            ok = file->commit() && ok;
        std::lock_guard lock(mutex);
        done = true;
        changed.notify_all();
    });

    rows.clear();
    rows.reserve(Rows);
    for (;;) {
        std::vector<char> batch;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !ready.empty() || done; });
            if (ready.empty())
                break;
            batch = std::move(ready.front());
            ready.pop_front();
            changed.notify_all();
        }
        for (size_t at = 0; at < batch.size(); at += 19) {
            Row& r = rows.emplace_back();
            std::memcpy(r.text, batch.data() + at, 17);
            r.text[17] = 0;
            r.row = int(rows.size());
        }
        batch.clear();
        std::lock_guard lock(mutex);
        spare.push_back(std::move(batch));
    }
    maker.join();
    return ok && rows.size() == size_t(Rows);
}

}   // namespace plain_complete_system
