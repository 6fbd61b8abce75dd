#pragma once
#include "analysis/NumberGroups.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <array>

// Everything a generator run reads, taken on the main thread before it starts: the run's thread reads this copy
// and never CurrentGame, a widget, a table or the analysis' lists.
struct RunInputs {
    GameShape shape;
    TSmallIntArray standard;   // the picks, in panel order
    TSmallIntArray variable;
    int slipPanels = 0;        // panels per slip of a print run or the calculated display
    bool calculatedMode = false;
    QString systemFileName;    // the system file to write; empty for none
    QString systemFileHeader;

    // For the generators that work from the analysis (see withAnalysis).
    std::array<TopList, 6> topLists{};   // hot, due, cold, periodic frequency, periodic pattern, predictions
    int topMax = 0;
    TSmallIntArray vornNumbers;
    TSmallIntArray vornCoreNumbers;
    TSmallIntArray vornCommonNumbers;
    GroupSetup groups;

    bool savesToFile() const { return !systemFileName.isEmpty(); }
    // Adds copies of the top lists, the suggested (Vorn) numbers and the number groups as they stand
    // now. Main thread.
    RunInputs& withAnalysis();
};

// The open game's shape and the picks as they stand now; main thread.
RunInputs RunInputsFor(const TSmallIntArray& standard, const TSmallIntArray& variable);
