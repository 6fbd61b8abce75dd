#include "mainwindow/MainFormHints.h"

#include <QHash>

QString ShortHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QList<QPair<QString, QString>> MainFormHints(const QString& suffix, const QString& printerName)
{
    const QString S = suffix;
    const QString P = QStringLiteral(" (\\\\") + printerName + QStringLiteral(")");
    QList<QPair<QString, QString>> h;
    QHash<QString, QString> given;
    auto set = [&](const char* name, const QString& text) {
        h.append({QString::fromLatin1(name), text});
        given.insert(QString::fromLatin1(name), text);
    };
    auto copy = [&](const char* name, const char* from) { set(name, given.value(QString::fromLatin1(from))); };

    set("New1", QStringLiteral("Create a new lottery game"));
    set("Open1", QStringLiteral("Open a lottery game"));
    set("MnPrinterSetup", QStringLiteral("Select and set up the printer"));
    set("TicketPrintingSetup1", QStringLiteral("Set up where the numbers are printed on the game's tickets"));
    set("UpdateGame1", QStringLiteral("Update the definition of a lottery game"));
    set("MnRename", QStringLiteral("Rename a lottery game"));
    set("Delete1", QStringLiteral("Delete lottery games"));
    set("Exit1", QStringLiteral("Exit Dravik Ternis"));
    set("mnSBar", QStringLiteral("Show/hide statusbar"));
    set("mnTBar", QStringLiteral("Show/hide toolbars"));
    set("MnShowPopupHints", QStringLiteral("Show/hide pop-up hints"));
    set("MnGradient", QStringLiteral("Gradient background on charts"));
    set("MnFlatNumPnls", QStringLiteral("Flat buttons on the number-panels"));
    set("MnFlatTBars", QStringLiteral("Flat tool buttons"));
    set("MnEuroDate", QStringLiteral("[mm/dd/yy]or[dd-mmm-yy] date format on draws"));
    set("MnDatePicker", QStringLiteral("Long date format on the calendar"));
    set("MnFilter", QStringLiteral("Filter draw") + S + QStringLiteral("s"));
    set("mnRefreshGraphs", QStringLiteral("Refresh all graphs"));
    set("MnFormSizePos", QStringLiteral("Start Dravik Ternis with its last size & position"));
    set("MnSaveOnExit1", QStringLiteral("Save & always start with the above options"));
    set("mnBonusAnalysis", QStringLiteral("Check ONLY if bonus number(s) cannot be the same as the main numbers"));
    set("mnModeAnalysis", QStringLiteral("Go to the Analysis section"));
    set("mnModePerformance", QStringLiteral("Go to the Performance - Combinations section"));
    set("mnModePrintingCenter", QStringLiteral("Go to the Quick Pick Center section"));
    set("mnModeDMaintenance", QStringLiteral("Go to the Draw") + S + QStringLiteral(" Maintenance section"));
    set("mnMode3and4", QStringLiteral("Go to the 3 and 4 section"));
    set("mnModeProbCalc", QStringLiteral("Go to the Probability Calculator section"));
    set("tbHistogram", QStringLiteral("Histogram|Frequency of the numbers drawn"));
    set("tbOverdue", QStringLiteral("Overdue Histogram|Frequency of draw") + S + QStringLiteral("s passed ") +
                         QStringLiteral("since a number was last drawn"));
    set("tbTopTenHot", QStringLiteral("Top Hot|TOP most frequently drawn numbers"));
    set("tbTopTenCold", QStringLiteral("Top Cold|TOP least frequently drawn numbers"));
    set("tbTenOverdue", QStringLiteral("Top Overdue|TOP numbers with the longest elapsed draw") + S +
                            QStringLiteral("s since last drawn"));
    set("tbPeriodicFreq", QStringLiteral("Top Periodic Frequency|TOP numbers by periodic frequency"));
    set("tbPeriodicPattern", QStringLiteral("Top Periodic Pattern|TOP numbers by periodic pattern"));
    set("tbPredictions",
        QStringLiteral("Top Predictions|TOP numbers predicted by Dravik Ternis for the next draw") + S);
    set("tbPair", QStringLiteral("Top Pairs|TOP most frequently drawn pairs"));
    set("tbTriplePair", QStringLiteral("Top Triples|TOP most frequently drawn triples"));
    set("tbGraphHits", QStringLiteral("Statistical Hits|Statistical hits from the Top Graphs"));
    set("tbCheckPerf", QStringLiteral("Performance|Hits of the picked numbers against the database"));
    set("tbGraphHit2", QStringLiteral("Hits against Top Graphs|Hits of the picked numbers against the Top Graphs"));
    set("tbTransferToDBM", QStringLiteral("Transfer numbers|Transfer numbers to the draw entry"));
    set("TbStopPairTripleSearch", QStringLiteral("Stop search of Pairs/Triples"));
    set("tbThoroughAnalysis", QStringLiteral("Run/Stop Statistical Analysis|Thorough statistical analysis of draw") +
                                  S + QStringLiteral("s against graphs"));
    set("tbFilter", QStringLiteral("Filter draw") + S + QStringLiteral("s"));
    set("tbPrintGraph", QStringLiteral("Print graph|Print displayed graph") + P);
    set("Histogram1", QStringLiteral("Frequency of the numbers drawn"));
    set("OverDueHist", QStringLiteral("Frequency of draw") + S + QStringLiteral("s passed since a number ") +
                           QStringLiteral("was last drawn"));
    set("TopTenHot1", QStringLiteral("TOP most frequently drawn numbers"));
    set("TopTenCold1", QStringLiteral("TOP least frequently drawn numbers"));
    set("TopTenDue1", QStringLiteral("TOP numbers with the longest elapsed draw") + S + QStringLiteral("s ") +
                          QStringLiteral("since last drawn"));
    set("TopPeriodicFreq1", QStringLiteral("TOP numbers by periodic frequency"));
    set("TopPeriodicDue1", QStringLiteral("TOP numbers by periodic pattern"));
    set("MnPair", QStringLiteral("TOP most frequently drawn pairs"));
    set("MnTriplePair", QStringLiteral("TOP most frequently drawn triples"));
    set("TopTenMustPlay1", QStringLiteral("TOP numbers predicted by Dravik Ternis for the next draw") + S);
    set("HitsFromGraphs1", QStringLiteral("Statistical hits from the Top Graphs"));
    set("MnPrintGraph", QStringLiteral("Print displayed graph|Print displayed graph") + P);
    set("mnThoroughAnalysis",
        QStringLiteral("Thorough statistical analysis of draw") + S + QStringLiteral("s against graphs"));
    set("MnResetPairs", QStringLiteral("Search the top pairs, triples or sets again"));
    set("MnPairs", QStringLiteral("Search the top pairs again"));
    set("MnTriples", QStringLiteral("Search the top triples again"));
    set("sGridFrqMax", QStringLiteral("This Grid shows the numbers with the largest frequency."));
    set("tbPrintPerfGraph", QStringLiteral("Print graph|Print graph") + P);
    set("tbEnterDB3", QStringLiteral("Insert draw") + S + QStringLiteral(" in the database|Insert the picked ") +
                          QStringLiteral("numbers directly in the database"));
    set("tbMulVornSys", QStringLiteral("Multi-System Selection|Multi-System Numbers - for lotteries that support "
                                       "System selection"));
    set("tbPreSelectedWheel", QStringLiteral("Suggested wheeling system (Vorn Numbers)|Vorn Numbers - Suggested "
                                             "calculated wheeling system to play"));
    set("tbRandomSys", QStringLiteral("Random wheeling system|Random numbers for a wheeling system"));
    set("CombButton", QStringLiteral("Run combinations|Display the wheeling system"));
    set("TBGoComb", QStringLiteral("Continue combinations"));
    set("TBStopComb", QStringLiteral("Pause combinations"));
    set("tbCancelComb", QStringLiteral("Cancel combinations"));
    set("tbClearP1", QStringLiteral("Clear numbers"));
    set("tbPrintComb", QStringLiteral("Generate & Print combinations on tickets|Print the wheeling system on "
                                      "tickets") + P);
    set("tbPrintNum", QStringLiteral("Print numbers on paper|Print the wheeling system on paper") + P);
    set("tbSave", QStringLiteral("Save displayed wheelind system"));
    set("MnCheckPrf", QStringLiteral("Hits of the picked numbers against the database"));
    set("MnGraphHit2", QStringLiteral("Hits of the picked numbers against the Top Graphs"));
    set("mnSmart", QStringLiteral("Suggested wheeling system to play"));
    set("MnCombButton", QStringLiteral("Display the wheeling system"));
    set("MnStopGoComb", QStringLiteral("Pause or continue the combinations"));
    set("MnCancelComb", QStringLiteral("Cancel the combinations"));
    set("mnMultiSystem", QStringLiteral("Multi-System Numbers - for lotteries that support System selection"));
    set("mnPrintComb", QStringLiteral("Print the wheeling system on tickets/paper|Print the wheeling system on "
                                      "tickets/paper") + P);
    set("Tickets1",
        QStringLiteral("Print the wheeling system on tickets|Print the wheeling system on tickets") + P);
    set("Paper1", QStringLiteral("Print the wheeling system on paper|Print the wheeling system on paper") + P);
    set("MnContTickFeed", QStringLiteral("Print ticket after ticket without asking to reload the printer"));
    set("ClearPanel1", QStringLiteral("Clear the number-panel"));
    set("MnClearCombMemo", QStringLiteral("Clear the combinations"));
    set("UpdateDatabase1", QStringLiteral("Transfer numbers to the Draw") + S + QStringLiteral(" Maintenance section"));
    set("mnEnterNumInDB", QStringLiteral("Insert the picked numbers directly in the database"));
    set("mnGetNumDraws", QStringLiteral("Drop drawn numbers on the number-panel"));
    set("tbSmart", QStringLiteral("Calculated numbers"));
    set("QuickAllButton", QStringLiteral("Random numbers"));
    set("ClearAllButton", QStringLiteral("Clear numbers"));
    set("tbPrintPanels", QStringLiteral("Print numbers on tickets|Print numbers on tickets") + P);
    set("tbPrintPnlsNum", QStringLiteral("Print numbers on paper|Print numbers on paper") + P);
    set("MnPrintPanels", QStringLiteral("Print numbers on tickets/paper|Print numbers on tickets/paper") + P);
    set("MnPrintTickets", QStringLiteral("Print numbers on tickets|Print numbers on tickets") + P);
    set("Paper2", QStringLiteral("Print numbers on paper|Print numbers on paper") + P);
    set("mnCalcNum", QStringLiteral("Calculated numbers"));
    set("MnQuickAll", QStringLiteral("Random numbers"));
    set("MnClearAll", QStringLiteral("Clear numbers"));
    set("tbInsertDateNum", QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row"));
    set("EnterToSelecPosInDB", QStringLiteral("Insert Numbers|Insert picked numbers at selected row"));
    set("tbInsertSup", QStringLiteral("Replace bonus numbers|Replace the bonus (supplementary) numbers of the "
                                      "selected row"));
    set("InsertDateTbtn", QStringLiteral("Insert Date|Insert date at selected row"));
    set("tbEnterToDB2", QStringLiteral("Insert draw") + S + QStringLiteral(" in the database | Insert draw") + S +
                            QStringLiteral(" in ") + QStringLiteral("the database with calculated date"));
    set("GotoDatebtn", QStringLiteral("Find Date|Find nearest Date"));
    set("tbGotoDrawing", QStringLiteral("Most recent match|Find the most recent draw") + S + QStringLiteral(" ") +
                             QStringLiteral("with the most matches"));
    set("tbFindMatches", QStringLiteral("Find all Matches|Find matches on all draw") + S + QStringLiteral("s"));
    set("tbPrintDrawings",
        QStringLiteral("Print draw") + S + QStringLiteral("s|Print draw") + S + QStringLiteral("s") + P);
    set("DBEdit3", QStringLiteral("Double-click on to insert the bonus number(s)"));
    set("MnInsertInDB", QStringLiteral("Insert draw") + S + QStringLiteral(" in the database with calculated date"));
    set("MnPrintDrawings", QStringLiteral("Print draw") + S + QStringLiteral("s"));
    set("ClearPanel2", QStringLiteral("Clear the number-panel"));
    set("MnInsertDateNum", QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row"));
    set("MnInsertNum", QStringLiteral("Insert picked numbers at selected row"));
    set("MnInsertDate", QStringLiteral("Insert date at selected row"));
    set("MnInsertSup", QStringLiteral("Insert bonus (supplementary) number at selected row"));
    set("mnRecentMatch", QStringLiteral("Find the most recent draw") + S + QStringLiteral(" with the most matches"));
    set("mnFindAllMatches", QStringLiteral("Find matches on all draw") + S + QStringLiteral("s"));
    set("MnGotoDate", QStringLiteral("Find nearest Date"));
    set("mnSearchOptions", QStringLiteral("Set number of Hits against draws or numbers"));
    set("TBClearP3", QStringLiteral("Clear all Pick 3 numbers"));
    set("tbPrintP3", QStringLiteral("Print Pick 3 numbers|Print Pick 3 numbers") + P);
    set("TBClearLastP3", QStringLiteral("Clear the last Pick 3 number"));
    set("tbCombP3", QStringLiteral("Wheeling system for 3 |Combinations of wheeling group numbers taken 3 at a time"));
    set("tbPrintBoth", QStringLiteral("Print Pick 3 and Pick 4 numbers|Print Pick 3 and Pick 4 numbers") + P);
    set("tbCombP4", QStringLiteral("Wheeling system for 4 |Combinations of wheeling group numbers taken 4 at a time"));
    set("tbWheelTerm", QStringLiteral("Stop wheeling system"));
    set("TBClearP4", QStringLiteral("Clear all Pick 4 numbers"));
    set("tbPrintP4", QStringLiteral("Print Pick 4 numbers|Print Pick 4 numbers") + P);
    set("TBClearLastP4", QStringLiteral("Clear the last Pick 4 number"));
    set("Random1", QStringLiteral("Random Pick 3 or Pick 4 numbers"));
    set("N33", QStringLiteral("Random Pick 3 numbers"));
    set("N43", QStringLiteral("Random Pick 4 numbers"));
    set("Clear1", QStringLiteral("Clear a Pick 3 or Pick 4 number-panel"));
    set("N34", QStringLiteral("Clear the Pick 3 number-panel"));
    set("N44", QStringLiteral("Clear the Pick 4 number-panel"));
    set("ClearLastLine1", QStringLiteral("Clear the last Pick 3 or Pick 4 number"));
    set("N36", QStringLiteral("Clear the last Pick 3 number"));
    set("N46", QStringLiteral("Clear the last Pick 4 number"));
    set("WheelGroup1", QStringLiteral("Clear the last number of the wheeling group"));
    set("ClearNumbers1", QStringLiteral("Clear all Pick 3 or Pick 4 numbers"));
    set("N35", QStringLiteral("Clear all Pick 3 numbers"));
    set("N45", QStringLiteral("Clear all Pick 4 numbers"));
    set("WheelGroup2", QStringLiteral("Clear all numbers of the wheeling group"));
    set("Print4", QStringLiteral("Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers") + P);
    set("LeftSide1", QStringLiteral("Print pick 3 numbers|Print Pick 3 numbers") + P);
    set("Rightside1", QStringLiteral("Print pick 4 numbers|Print Pick 4 numbers") + P);
    set("BothSides1", QStringLiteral("Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers") + P);
    set("MnWheel34", QStringLiteral("Pick 3/4 wheeling system"));
    set("MnTaken3", QStringLiteral("Combinations of wheeling group numbers taken 3 at a time"));
    set("MnTaken4", QStringLiteral("Combinations of wheeling group numbers taken 4 at a time"));
    set("Contents1", QStringLiteral("Contents & index of Dravik Ternis help file"));
    set("About1", QStringLiteral("About Dravik Ternis"));

    // Second, lasting texts.
    set("tbCheckPerf",
        QStringLiteral("Performance | Chart displays hits of all numbers you picked against the database"));
    set("tbGraphHit2", QStringLiteral("Hits Against Top Graphs"));
    set("tbTransferToDBM", QStringLiteral("Transfer numbers to Draw") + S + QStringLiteral(" Maintenance |Transfer") +
                               QStringLiteral(" numbers to the Draw") + S + QStringLiteral(" Maintenance section"));

    copy("StopPairsTriples", "TbStopPairTripleSearch");
    copy("tbFilter2", "tbFilter");
    copy("tbFilter3", "tbFilter");
    copy("mnMultiSysSelection", "tbMulVornSys");
    copy("mnPrintPerfGraph", "tbPrintPerfGraph");
    copy("InsertBitBtn", "tbEnterToDB2");
    copy("DBEdit4", "DBEdit3");
    return h;
}
