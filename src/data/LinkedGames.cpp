/*
 * Carries the bonus values of one game's draws over into the draw file of a second game. The link
 * is looked up in the games table, the source table is read into plain rows, and the rebuild turns
 * those rows into the second game's records. The rows are all that passes between reading and
 * writing, so the rebuild needs no access to the source table. It reports refusals and caught
 * errors as an outcome with a reason.
 */
#include "data/LinkedGames.h"

#include "common/DebugLog.h"
#include "common/platform/AppFolder.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

#include <QFileInfo>

namespace {
constexpr int MaxLinkedFieldSize = 3;

// Returns the first reason why the rows cannot be stored, or an empty text when they can.
QString fitProblem(Table& target, const std::vector<DrawBonusRow>& rows, int bonusCount)
{
    if (target.FieldCount() < 1 || target.FieldIndex(QStringLiteral("DATE")) != 0)
        return QStringLiteral("its first field is not DATE");
    // DATE takes index 0, so two bonus values need at least three fields; the loops below index up
    // to bonusCount and rely on this.
    if (target.FieldCount() < 1 + bonusCount)
        return QStringLiteral("it has fewer than %1 fields after DATE").arg(bonusCount);
    for (int i = 1; i <= bonusCount; ++i) {
        const Field& f = target.Fields(i);
        if (f.DataType() != FieldType::String || f.Size() > MaxLinkedFieldSize)
            return QStringLiteral("its field %1 is not a text of at most %2 characters")
                .arg(f.FieldName())
                .arg(MaxLinkedFieldSize);
    }
    // A field within the size limit can still be too narrow: "12" does not fit a field of size 1.
    for (const DrawBonusRow& r : rows)
        for (int i = 0; i < bonusCount && i < r.bonus.size(); ++i)
            if (r.bonus[i].size() > target.Fields(i + 1).Size())
                return QStringLiteral("the bonus value \"%1\" does not fit its field %2")
                    .arg(r.bonus[i], target.Fields(i + 1).FieldName());
    return {};
}
}   // namespace

std::vector<DrawBonusRow> DrawBonusRows(Table& draws, int bonusCount)
{
    std::vector<DrawBonusRow> rows;
    if (!draws.Active())
        return rows;
    const int date = draws.FieldIndex(QStringLiteral("DATE"));
    const int draw = draws.FieldIndex(QStringLiteral("DRAW"));
    if (date < 0 || draw < 0)
        return rows;
    const int n = draws.RecordCount();
    rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        DrawBonusRow row;
        row.date = draws.ValueAt(r, date).value<DateTime>();
        // A null becomes an empty text instead of being left out, so the k-th entry stays the k-th
        // bonus. With DRAW at index 1, bonusCount 2 and three fields in all, only field 2 is read.
        for (int i = 1; i <= bonusCount && draw + i < draws.FieldCount(); ++i)
            row.bonus << (draws.IsNullAt(r, draw + i) ? QString() : draws.ValueAt(r, draw + i).toString().trimmed());
        rows.push_back(std::move(row));
    }
    return rows;
}

QString FindLinkedGameName(Table& games, const QString& gameName, const QString& drawBaseFolder)
{
    try {
        if (!games.Active())
            games.Open();
        if (!games.Locate(QStringLiteral("GAMENAME"), {gameName.toUpper()}, loCaseInsensitive))
            return {};
        Field* linked = games.FindField(QStringLiteral("LINKEDGAMES"));
        const QString value = linked ? linked->AsString().trimmed() : QString();
        if (value.isEmpty())
            return {};
        QStringList files;
        ListCdsFiles(drawBaseFolder, files);
        // The first file whose name matches without its last suffix gives the spelling. Without a
        // match the stored value is returned, so a result does not prove that a file exists.
        for (const QString& file : files) {
            const QString base = QFileInfo(file).completeBaseName();
            if (base.compare(value, Qt::CaseInsensitive) == 0)
                return base;
        }
        return value;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: FindLinkedGameName[") + gameName + QStringLiteral("] ") +
                 QString::fromUtf8(e.what()));
        // To the caller a failed lookup looks like a game without a link; only the log tells them
        // apart.
        return {};
    }
}

bool IsPlainGameName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String(".."))
        return false;
    // A separator or colon could lead to another folder or drive once the name becomes a path.
    return !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) && !n.contains(QLatin1Char(':'));
}

LinkedSyncResult RebuildLinkedGameDraws(const QString& gameName, const QString& linkedName,
                                        const std::vector<DrawBonusRow>& rows, int bonusCount)
{
    using Outcome = LinkedSyncResult::Outcome;
    LinkedSyncResult result;
    result.linkedName = linkedName;
    // Comes before the plain-name test, which a blank name also fails: "no link" would turn into a
    // refusal.
    if (linkedName.trimmed().isEmpty() || bonusCount < 1)
        return result;
    if (!IsPlainGameName(linkedName)) {
        result.outcome = Outcome::Refused;
        result.reason = QStringLiteral("\"%1\" is not the name of a game").arg(linkedName);
        DebugLog(QStringLiteral("ERROR: linked game of ") + gameName + QStringLiteral(": ") + result.reason);
        return result;
    }
    const QString file = DrawFilePath(linkedName);
    const QString own = DrawFilePath(gameName);
    // The names catch differences in case or outer blanks, the resolved paths two spellings of the
    // same file.
    if (linkedName.trimmed().compare(gameName.trimmed(), Qt::CaseInsensitive) == 0 ||
        ResolveDataPath(file) == ResolveDataPath(own)) {
        result.outcome = Outcome::Refused;
        result.reason = QStringLiteral("a game cannot be linked to itself");
        return result;
    }
    if (!DataFileExists(file))
        return result;   // no linked game: nothing to rebuild

    try {
        Table target;
        target.LoadFromFile(file);
        // Unbound from its file: only the explicit save below may write it, never a close after a failure.
        target.SetFileName(QString());
        const QString problem = fitProblem(target, rows, bonusCount);
        if (!problem.isEmpty()) {
            result.outcome = Outcome::Unfit;
            result.reason = problem;
            DebugLog(QStringLiteral("ERROR: linked game ") + linkedName + QStringLiteral(" left as it was: ") + problem);
            return result;
        }
        // Everything is made in memory first; the file is replaced once, as a whole.
        target.EmptyDataSet();
        Field& date = target.Fields(0);
        for (const DrawBonusRow& r : rows) {
            target.Append();
            date.SetAsDateTime(r.date);
            // An empty bonus leaves its field unset, yet the record is still posted, which keeps
            // one row per draw.
            for (int i = 0; i < bonusCount && i < r.bonus.size(); ++i)
                if (!r.bonus[i].isEmpty())
                    target.Fields(i + 1).SetAsString(r.bonus[i]);
            target.Post();
        }
        target.SaveToFile(file);
        // Set only once the save has returned; an exception before that leaves rows at 0.
        result.outcome = Outcome::Rebuilt;
        result.rows = int(rows.size());
    } catch (const std::exception& e) {
        result.outcome = Outcome::Failed;
        result.reason = QString::fromUtf8(e.what());
        DebugLog(QStringLiteral("ERROR: linked game ") + linkedName + QStringLiteral(" left as it was: ") +
                 result.reason);
    }
    return result;
}
