// The stored systems library: its source text (ParseStoredSystemsText), the table made of it and filed, opened
// again as the abbreviated tab opens it (OpenStoredSystems), listed and laid onto numbers. The input is the text.
// Beyond "no crash": the filed library reads back with every wheel; each wheel is listed for its keys; and a wheel
// laid onto numbers is all or nothing, each row PICK distinct numbers of those chosen, the standard ones among
// them.
#include "FuzzSupport.h"

#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "common/platform/AtomicFile.h"
#include "data/table/Table.h"
#include "wheels/StoredSystems.h"

#include <cstdint>

namespace {

int noSync(int) { return 0; }

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            "# two wheels\n[3 5 2 2 4]\n1,2,4\n1,3,5\n2,3,5\n3,4,5\n\n[3 5 2 3 2]\n1,4,5\n2,3,5\n",
            "[4 6 2 4 1]\n1,2,3,4\n[4 6 3 3 6]\n1,2,3,4\n1,2,5,6\n1,3,5,6\n2,3,4,6\n1,4,5,6\n2,3,4,5\n",
            "[2 3 1 1 1]\n1,2\n[3 5 2 2 1]\n1,1,9\n",
        };
        int n = 0;
        for (const char* s : samples)
            fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), QByteArray(s));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    QList<StoredSystemSource> systems;
    if (!ParseStoredSystemsText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), &systems)
             .isEmpty())
        return 0;
    const QString file = fuzz::folder() + "AbbrSys.cds";
    {
        Table made;
        FillStoredSystemsTable(made, systems);
        made.SaveToFile(file);
        made.SetFileName(QString());
    }
    Table library;
    if (!OpenStoredSystems(library, file) || library.RecordCount() != systems.size())
        fuzz::finding("the filed library does not read back with every wheel");

    GameShape shape;
    shape.Selection = 8;
    shape.MaxNumber = 49;
    shape.MinValue = 1;
    const TSmallIntArray standard{49};
    for (const StoredSystemSource& s : systems) {
        const int total = int(s.Lines.size());
        bool listed = false;
        for (const StoredSystemEntry& e : ListStoredSystems(library, s.Key))
            listed = listed || e.Total == total;
        if (!listed)
            fuzz::finding("a wheel is not listed for its keys");
        if (s.Key.WGroup < 1 || s.Key.WGroup > 40 || s.Key.Pick < 1 || s.Key.Pick > 7)
            continue;
        TSmallIntArray variable;
        for (int p = 1; p <= s.Key.WGroup; ++p)
            variable.Add(p);
        shape.Selection = s.Key.Pick + 1;
        const StoredSystemExpansion e = ExpandStoredSystem(library, s.Key, total, standard, variable, shape);
        if (!e.Found)
            fuzz::finding("a wheel is not found for its keys");
        if (!e.Error.isEmpty() ? !e.Lines.isEmpty() : e.Lines.size() != total)
            fuzz::finding("a wheel laid onto numbers in part");
        for (const QString& line : e.Lines) {
            QStringList numbers = line.split(QLatin1Char(','));
            if (numbers.size() != s.Key.Pick + 1 || !numbers.contains(QStringLiteral("49")) ||
                numbers.removeDuplicates() != 0)
                fuzz::finding("a row laid onto numbers that is not PICK distinct chosen numbers and the standard");
            for (const QString& n : numbers)
                if (n.toInt() < 1 || (n.toInt() > s.Key.WGroup && n.toInt() != 49))
                    fuzz::finding("a row laid onto numbers holds a number not chosen");
        }
    }
    return 0;
}
