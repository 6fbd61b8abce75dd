/*
 * Builds the hint texts of the main window from two fixed tables and splits finished hints into
 * their two parts. MainFormHints first walks Hints, filling the markers of each text and
 * remembering the latest text per target, then walks Copies, which looks its texts up in that
 * memory. The result is an ordered list in which a target may occur more than once, so whoever
 * applies it must go from front to back. ShortHint and LongHint work on the finished texts and
 * know nothing of the tables.
 */
#include "mainwindow/MainFormHints.h"

#include <map>

// Takes what stands before the first bar: "Histogram|Frequency of the numbers drawn" gives
// "Histogram". Blanks around the bar are kept, so "Performance | Chart displays ..." gives
// "Performance " with its trailing blank.
QString ShortHint(const QString& hint)
{
    // indexOf gives -1 without a bar. A bar in first place gives 0, which still counts as found
    // and makes the short part empty.
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// Takes all that follows the first bar, so any further bar, for instance one inside the printer's
// name, stays in the text. A hint that ends with its bar yields an empty string and does not fall
// back to the short part.
QString LongHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    // The +1 skips the bar itself. A blank after the bar is kept, so "Performance | Chart displays
    // ..." gives a text that starts with a blank.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Asks the variant which kind of id it holds and passes that id to the matching name function, so
// command names and control names each keep a single source.
QString HintTargetName(const HintTarget& target)
{
    // get_if returns a null pointer when the variant holds the other kind, so this test both picks
    // the case and fetches the id.
    if (const Cmd* id = std::get_if<Cmd>(&target))
        return CommandName(*id);
    // With two kinds in HintTarget, what is not a Cmd is a FormControl. A third kind added to the
    // variant would still compile here but make std::get throw, so it needs its own branch above.
    return FormControlName(std::get<FormControl>(target));
}

namespace {

// One row of the table: a target and the pattern of its hint. A target may have several rows, as
// tbCheckPerf, tbGraphHit2 and tbTransferToDBM do at the end of the table; the last row then
// decides what Copies hands on, so moving rows of the same target changes the result.
struct Hint {
    // Cmd and FormControl are separate types, so a row can name either one directly and the
    // variant picks the right alternative.
    HintTarget target;
    // Points to a string literal, which lives as long as the program. Keep the characters within
    // Latin-1, since the text is converted with fromLatin1. A marker is matched exactly, upper
    // case and braces included, and may occur more than once in a text. The plural "s" stands
    // outside the marker: with the suffix "ing", "draw{S}s" becomes "drawings", and with an empty
    // suffix "draws".
    const char* text;   // "{S}": the draw wording's suffix; "{P}": the printer note
};

// In the order they are given.
const Hint Hints[] = {
    {Cmd::New1, "Create a new lottery game"},
    {Cmd::Open1, "Open a lottery game"},
    {Cmd::MnPrinterSetup, "Select and set up the printer"},
    {Cmd::TicketPrintingSetup1, "Set up where the numbers are printed on the game's tickets"},
    {Cmd::UpdateGame1, "Update the definition of a lottery game"},
    {Cmd::MnRename, "Rename a lottery game"},
    {Cmd::Delete1, "Delete lottery games"},
    {Cmd::Exit1, "Exit Dravik Ternis"},
    {Cmd::mnSBar, "Show/hide statusbar"},
    {Cmd::mnTBar, "Show/hide toolbars"},
    {Cmd::MnShowPopupHints, "Show/hide pop-up hints"},
    {Cmd::MnGradient, "Gradient background on charts"},
    {Cmd::MnFlatNumPnls, "Flat buttons on the number-panels"},
    {Cmd::MnFlatTBars, "Flat tool buttons"},
    {Cmd::MnEuroDate, "[mm/dd/yy]or[dd-mmm-yy] date format on draws"},
    {Cmd::MnDatePicker, "Long date format on the calendar"},
    {Cmd::MnFilter, "Filter draw{S}s"},
    {Cmd::mnRefreshGraphs, "Refresh all graphs"},
    {Cmd::MnFormSizePos, "Start Dravik Ternis with its last size & position"},
    {Cmd::MnSaveOnExit1, "Save & always start with the above options"},
    {Cmd::mnBonusAnalysis, "Check ONLY if bonus number(s) cannot be the same as the main numbers"},
    {Cmd::mnModeAnalysis, "Go to the Analysis section"},
    {Cmd::mnModePerformance, "Go to the Performance - Combinations section"},
    {Cmd::mnModePrintingCenter, "Go to the Quick Pick Center section"},
    {Cmd::mnModeDMaintenance, "Go to the Draw{S} Maintenance section"},
    {Cmd::mnMode3and4, "Go to the 3 and 4 section"},
    {Cmd::mnModeProbCalc, "Go to the Probability Calculator section"},
    {Cmd::tbHistogram, "Histogram|Frequency of the numbers drawn"},
    {Cmd::tbOverdue, "Overdue Histogram|Frequency of draw{S}s passed since a number was last drawn"},
    {Cmd::tbTopTenHot, "Top Hot|TOP most frequently drawn numbers"},
    {Cmd::tbTopTenCold, "Top Cold|TOP least frequently drawn numbers"},
    {Cmd::tbTenOverdue, "Top Overdue|TOP numbers with the longest elapsed draw{S}s since last drawn"},
    {Cmd::tbPeriodicFreq, "Top Periodic Frequency|TOP numbers by periodic frequency"},
    {Cmd::tbPeriodicPattern, "Top Periodic Pattern|TOP numbers by periodic pattern"},
    {Cmd::tbPredictions, "Top Predictions|TOP numbers predicted by Dravik Ternis for the next draw{S}"},
    {Cmd::tbPair, "Top Pairs|TOP most frequently drawn pairs"},
    {Cmd::tbTriplePair, "Top Triples|TOP most frequently drawn triples"},
    {Cmd::tbGraphHits, "Statistical Hits|Statistical hits from the Top Graphs"},
    {Cmd::tbCheckPerf, "Performance|Hits of the picked numbers against the database"},
    {Cmd::tbGraphHit2, "Hits against Top Graphs|Hits of the picked numbers against the Top Graphs"},
    {Cmd::tbTransferToDBM, "Transfer numbers|Transfer numbers to the draw entry"},
    {Cmd::TbStopPairTripleSearch, "Stop search of Pairs/Triples"},
    {Cmd::tbThoroughAnalysis, "Run/Stop Statistical Analysis|Thorough statistical analysis of draw{S}s against graphs"},
    {Cmd::tbFilter, "Filter draw{S}s"},
    {Cmd::tbPrintGraph, "Print graph|Print displayed graph{P}"},
    {Cmd::Histogram1, "Frequency of the numbers drawn"},
    {Cmd::OverDueHist, "Frequency of draw{S}s passed since a number was last drawn"},
    {Cmd::TopTenHot1, "TOP most frequently drawn numbers"},
    {Cmd::TopTenCold1, "TOP least frequently drawn numbers"},
    {Cmd::TopTenDue1, "TOP numbers with the longest elapsed draw{S}s since last drawn"},
    {Cmd::TopPeriodicFreq1, "TOP numbers by periodic frequency"},
    {Cmd::TopPeriodicDue1, "TOP numbers by periodic pattern"},
    {Cmd::MnPair, "TOP most frequently drawn pairs"},
    {Cmd::MnTriplePair, "TOP most frequently drawn triples"},
    {Cmd::TopTenMustPlay1, "TOP numbers predicted by Dravik Ternis for the next draw{S}"},
    {Cmd::HitsFromGraphs1, "Statistical hits from the Top Graphs"},
    {Cmd::MnPrintGraph, "Print displayed graph|Print displayed graph{P}"},
    {Cmd::mnThoroughAnalysis, "Thorough statistical analysis of draw{S}s against graphs"},
    {Cmd::MnResetPairs, "Search the top pairs, triples or sets again"},
    {Cmd::MnPairs, "Search the top pairs again"},
    {Cmd::MnTriples, "Search the top triples again"},
    {FormControl::sGridFrqMax, "This Grid shows the numbers with the largest frequency."},
    {Cmd::tbPrintPerfGraph, "Print graph|Print graph{P}"},
    {Cmd::tbEnterDB3, "Insert draw{S} in the database|Insert the picked numbers directly in the database"},
    {Cmd::tbMulVornSys, "Multi-System Selection|Multi-System Numbers - for lotteries that support System selection"},
    {Cmd::tbPreSelectedWheel, "Suggested wheeling system (Vorn Numbers)|Vorn Numbers - Suggested calculated wheeling "
                              "system to play"},
    {Cmd::tbRandomSys, "Random wheeling system|Random numbers for a wheeling system"},
    {Cmd::CombButton, "Run combinations|Display the wheeling system"},
    {Cmd::TBGoComb, "Continue combinations"},
    {Cmd::TBStopComb, "Pause combinations"},
    {Cmd::tbCancelComb, "Cancel combinations"},
    {Cmd::tbClearP1, "Clear numbers"},
    {Cmd::tbPrintComb, "Generate & Print combinations on tickets|Print the wheeling system on tickets{P}"},
    {Cmd::tbPrintNum, "Print numbers on paper|Print the wheeling system on paper{P}"},
    {Cmd::tbSave, "Save displayed wheelind system"},
    {Cmd::MnCheckPrf, "Hits of the picked numbers against the database"},
    {Cmd::MnGraphHit2, "Hits of the picked numbers against the Top Graphs"},
    {Cmd::mnSmart, "Suggested wheeling system to play"},
    {Cmd::MnCombButton, "Display the wheeling system"},
    {Cmd::MnStopGoComb, "Pause or continue the combinations"},
    {Cmd::MnCancelComb, "Cancel the combinations"},
    {Cmd::mnMultiSystem, "Multi-System Numbers - for lotteries that support System selection"},
    {Cmd::mnPrintComb, "Print the wheeling system on tickets/paper|Print the wheeling system on tickets/paper{P}"},
    {Cmd::Tickets1, "Print the wheeling system on tickets|Print the wheeling system on tickets{P}"},
    {Cmd::Paper1, "Print the wheeling system on paper|Print the wheeling system on paper{P}"},
    {Cmd::MnContTickFeed, "Print ticket after ticket without asking to reload the printer"},
    {Cmd::ClearPanel1, "Clear the number-panel"},
    {Cmd::MnClearCombMemo, "Clear the combinations"},
    {Cmd::UpdateDatabase1, "Transfer numbers to the Draw{S} Maintenance section"},
    {Cmd::mnEnterNumInDB, "Insert the picked numbers directly in the database"},
    {Cmd::mnGetNumDraws, "Drop drawn numbers on the number-panel"},
    {Cmd::tbSmart, "Calculated numbers"},
    {Cmd::QuickAllButton, "Random numbers"},
    {Cmd::ClearAllButton, "Clear numbers"},
    {Cmd::tbPrintPanels, "Print numbers on tickets|Print numbers on tickets{P}"},
    {Cmd::tbPrintPnlsNum, "Print numbers on paper|Print numbers on paper{P}"},
    {Cmd::MnPrintPanels, "Print numbers on tickets/paper|Print numbers on tickets/paper{P}"},
    {Cmd::MnPrintTickets, "Print numbers on tickets|Print numbers on tickets{P}"},
    {Cmd::Paper2, "Print numbers on paper|Print numbers on paper{P}"},
    {Cmd::mnCalcNum, "Calculated numbers"},
    {Cmd::MnQuickAll, "Random numbers"},
    {Cmd::MnClearAll, "Clear numbers"},
    {Cmd::tbInsertDateNum, "Insert Date and Numbers|Insert picked date and numbers at selected row"},
    {Cmd::EnterToSelecPosInDB, "Insert Numbers|Insert picked numbers at selected row"},
    {Cmd::tbInsertSup, "Replace bonus numbers|Replace the bonus (supplementary) numbers of the selected row"},
    {Cmd::InsertDateTbtn, "Insert Date|Insert date at selected row"},
    {Cmd::tbEnterToDB2, "Insert draw{S} in the database | Insert draw{S} in the database with calculated date"},
    {Cmd::GotoDatebtn, "Find Date|Find nearest Date"},
    {Cmd::tbGotoDrawing, "Most recent match|Find the most recent draw{S} with the most matches"},
    {Cmd::tbFindMatches, "Find all Matches|Find matches on all draw{S}s"},
    {Cmd::tbPrintDrawings, "Print draw{S}s|Print draw{S}s{P}"},
    {FormControl::DBEdit3, "Double-click on to insert the bonus number(s)"},
    {Cmd::MnInsertInDB, "Insert draw{S} in the database with calculated date"},
    {Cmd::MnPrintDrawings, "Print draw{S}s"},
    {Cmd::ClearPanel2, "Clear the number-panel"},
    {Cmd::MnInsertDateNum, "Insert Date and Numbers|Insert picked date and numbers at selected row"},
    {Cmd::MnInsertNum, "Insert picked numbers at selected row"},
    {Cmd::MnInsertDate, "Insert date at selected row"},
    {Cmd::MnInsertSup, "Insert bonus (supplementary) number at selected row"},
    {Cmd::mnRecentMatch, "Find the most recent draw{S} with the most matches"},
    {Cmd::mnFindAllMatches, "Find matches on all draw{S}s"},
    {Cmd::MnGotoDate, "Find nearest Date"},
    {Cmd::mnSearchOptions, "Set number of Hits against draws or numbers"},
    {Cmd::TBClearP3, "Clear all Pick 3 numbers"},
    {Cmd::tbPrintP3, "Print Pick 3 numbers|Print Pick 3 numbers{P}"},
    {Cmd::TBClearLastP3, "Clear the last Pick 3 number"},
    {Cmd::tbCombP3, "Wheeling system for 3 |Combinations of wheeling group numbers taken 3 at a time"},
    {Cmd::tbPrintBoth, "Print Pick 3 and Pick 4 numbers|Print Pick 3 and Pick 4 numbers{P}"},
    {Cmd::tbCombP4, "Wheeling system for 4 |Combinations of wheeling group numbers taken 4 at a time"},
    {Cmd::tbWheelTerm, "Stop wheeling system"},
    {Cmd::TBClearP4, "Clear all Pick 4 numbers"},
    {Cmd::tbPrintP4, "Print Pick 4 numbers|Print Pick 4 numbers{P}"},
    {Cmd::TBClearLastP4, "Clear the last Pick 4 number"},
    {Cmd::Random1, "Random Pick 3 or Pick 4 numbers"},
    {Cmd::N33, "Random Pick 3 numbers"},
    {Cmd::N43, "Random Pick 4 numbers"},
    {Cmd::Clear1, "Clear a Pick 3 or Pick 4 number-panel"},
    {Cmd::N34, "Clear the Pick 3 number-panel"},
    {Cmd::N44, "Clear the Pick 4 number-panel"},
    {Cmd::ClearLastLine1, "Clear the last Pick 3 or Pick 4 number"},
    {Cmd::N36, "Clear the last Pick 3 number"},
    {Cmd::N46, "Clear the last Pick 4 number"},
    {Cmd::WheelGroup1, "Clear the last number of the wheeling group"},
    {Cmd::ClearNumbers1, "Clear all Pick 3 or Pick 4 numbers"},
    {Cmd::N35, "Clear all Pick 3 numbers"},
    {Cmd::N45, "Clear all Pick 4 numbers"},
    {Cmd::WheelGroup2, "Clear all numbers of the wheeling group"},
    {Cmd::Print4, "Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers{P}"},
    {Cmd::LeftSide1, "Print pick 3 numbers|Print Pick 3 numbers{P}"},
    {Cmd::Rightside1, "Print pick 4 numbers|Print Pick 4 numbers{P}"},
    {Cmd::BothSides1, "Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers{P}"},
    {Cmd::MnWheel34, "Pick 3/4 wheeling system"},
    {Cmd::MnTaken3, "Combinations of wheeling group numbers taken 3 at a time"},
    {Cmd::MnTaken4, "Combinations of wheeling group numbers taken 4 at a time"},
    {Cmd::Contents1, "Contents & index of Dravik Ternis help file"},
    {Cmd::About1, "About Dravik Ternis"},
    // Second, lasting texts.
    {Cmd::tbCheckPerf, "Performance | Chart displays hits of all numbers you picked against the database"},
    {Cmd::tbGraphHit2, "Hits Against Top Graphs"},
    {Cmd::tbTransferToDBM, "Transfer numbers to Draw{S} Maintenance |Transfer numbers to the Draw{S} Maintenance "
                           "section"},
};

// Controls that take the hint another one ends with, given after all of the above.
const std::pair<HintTarget, HintTarget> Copies[] = {
    {Cmd::StopPairsTriples, Cmd::TbStopPairTripleSearch},
    {Cmd::tbFilter2, Cmd::tbFilter},
    {Cmd::tbFilter3, Cmd::tbFilter},
    {Cmd::mnMultiSysSelection, Cmd::tbMulVornSys},
    {Cmd::mnPrintPerfGraph, Cmd::tbPrintPerfGraph},
    {FormControl::InsertBitBtn, Cmd::tbEnterToDB2},
    {FormControl::DBEdit4, FormControl::DBEdit3},
};

}

// Both values are built into the texts while the list is made, so the list does not follow a later
// change of suffix or printer; the caller has to ask for a new one and apply it again. The result
// has one entry for each row of Hints followed by one for each row of Copies.
QList<QPair<HintTarget, QString>> MainFormHints(const QString& suffix, const QString& printerName)
{
    // The four escaped backslashes are two in the text, so a printer called "Laser" gives the note
    // " (\\Laser)". The leading blank belongs to the note, which is why the patterns put {P}
    // directly after the last word: "Print graph{P}" becomes "Print graph (\\Laser)". An empty
    // name still leaves the backslashes and parentheses.
    const QString printerNote = QStringLiteral(" (\\\\") + printerName + QStringLiteral(")");
    // A list and not a map, because both the order and the repeated targets have to reach the
    // caller.
    QList<QPair<HintTarget, QString>> h;
    // The latest text of each target, needed only for Copies. Variants compare by the kind they
    // hold first and by value second, so a command and a control whose ids have the same number
    // remain two different keys.
    std::map<HintTarget, QString> given;
    for (const Hint& hint : Hints) {
        // The printer note last: a printer's name is not read for markers.
        const QString text = QString::fromLatin1(hint.text)
                                 .replace(QLatin1String("{S}"), suffix)
                                 .replace(QLatin1String("{P}"), printerNote);
        // Added even if the target already has an entry; the earlier one is not replaced, the
        // later one simply follows it.
        h.append({hint.target, text});
        // Assignment overwrites, where insert would keep the first text. So tbGraphHit2 ends here
        // with "Hits Against Top Graphs" and not with its earlier two-part hint.
        given[hint.target] = text;
    }
    // Runs after the loop above so that a source has its final text. The lookup gives an empty
    // text for a source without a row in Hints, and copied texts are not added to the memory, so a
    // source must be a Hints target and cannot itself be a target of Copies alone. DBEdit4, for
    // example, takes the text of DBEdit3, which has its own row.
    for (const auto& [target, from] : Copies)
        h.append({target, given[from]});
    return h;
}
