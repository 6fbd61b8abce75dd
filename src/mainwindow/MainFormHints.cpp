#include "mainwindow/MainFormHints.h"

#include <map>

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

QString HintTargetName(const HintTarget& target)
{
    if (const Cmd* id = std::get_if<Cmd>(&target))
        return CommandName(*id);
    return FormControlName(std::get<FormControl>(target));
}

QList<QPair<HintTarget, QString>> MainFormHints(const QString& suffix, const QString& printerName)
{
    const QString S = suffix;
    const QString P = QStringLiteral(" (\\\\") + printerName + QStringLiteral(")");
    QList<QPair<HintTarget, QString>> h;
    std::map<HintTarget, QString> given;
    auto set = [&](HintTarget target, const QString& text) {
        h.append({target, text});
        given[target] = text;
    };
    auto copy = [&](HintTarget target, HintTarget from) { set(target, given[from]); };

    set(Cmd::New1, QStringLiteral("Create a new lottery game"));
    set(Cmd::Open1, QStringLiteral("Open a lottery game"));
    set(Cmd::MnPrinterSetup, QStringLiteral("Select and set up the printer"));
    set(Cmd::TicketPrintingSetup1, QStringLiteral("Set up where the numbers are printed on the game's tickets"));
    set(Cmd::UpdateGame1, QStringLiteral("Update the definition of a lottery game"));
    set(Cmd::MnRename, QStringLiteral("Rename a lottery game"));
    set(Cmd::Delete1, QStringLiteral("Delete lottery games"));
    set(Cmd::Exit1, QStringLiteral("Exit Dravik Ternis"));
    set(Cmd::mnSBar, QStringLiteral("Show/hide statusbar"));
    set(Cmd::mnTBar, QStringLiteral("Show/hide toolbars"));
    set(Cmd::MnShowPopupHints, QStringLiteral("Show/hide pop-up hints"));
    set(Cmd::MnGradient, QStringLiteral("Gradient background on charts"));
    set(Cmd::MnFlatNumPnls, QStringLiteral("Flat buttons on the number-panels"));
    set(Cmd::MnFlatTBars, QStringLiteral("Flat tool buttons"));
    set(Cmd::MnEuroDate, QStringLiteral("[mm/dd/yy]or[dd-mmm-yy] date format on draws"));
    set(Cmd::MnDatePicker, QStringLiteral("Long date format on the calendar"));
    set(Cmd::MnFilter, QStringLiteral("Filter draw") + S + QStringLiteral("s"));
    set(Cmd::mnRefreshGraphs, QStringLiteral("Refresh all graphs"));
    set(Cmd::MnFormSizePos, QStringLiteral("Start Dravik Ternis with its last size & position"));
    set(Cmd::MnSaveOnExit1, QStringLiteral("Save & always start with the above options"));
    set(Cmd::mnBonusAnalysis, QStringLiteral("Check ONLY if bonus number(s) cannot be the same as the main numbers"));
    set(Cmd::mnModeAnalysis, QStringLiteral("Go to the Analysis section"));
    set(Cmd::mnModePerformance, QStringLiteral("Go to the Performance - Combinations section"));
    set(Cmd::mnModePrintingCenter, QStringLiteral("Go to the Quick Pick Center section"));
    set(Cmd::mnModeDMaintenance, QStringLiteral("Go to the Draw") + S + QStringLiteral(" Maintenance section"));
    set(Cmd::mnMode3and4, QStringLiteral("Go to the 3 and 4 section"));
    set(Cmd::mnModeProbCalc, QStringLiteral("Go to the Probability Calculator section"));
    set(Cmd::tbHistogram, QStringLiteral("Histogram|Frequency of the numbers drawn"));
    set(Cmd::tbOverdue, QStringLiteral("Overdue Histogram|Frequency of draw") + S + QStringLiteral("s passed ") +
                            QStringLiteral("since a number was last drawn"));
    set(Cmd::tbTopTenHot, QStringLiteral("Top Hot|TOP most frequently drawn numbers"));
    set(Cmd::tbTopTenCold, QStringLiteral("Top Cold|TOP least frequently drawn numbers"));
    set(Cmd::tbTenOverdue, QStringLiteral("Top Overdue|TOP numbers with the longest elapsed draw") + S +
                               QStringLiteral("s since last drawn"));
    set(Cmd::tbPeriodicFreq, QStringLiteral("Top Periodic Frequency|TOP numbers by periodic frequency"));
    set(Cmd::tbPeriodicPattern, QStringLiteral("Top Periodic Pattern|TOP numbers by periodic pattern"));
    set(Cmd::tbPredictions,
        QStringLiteral("Top Predictions|TOP numbers predicted by Dravik Ternis for the next draw") + S);
    set(Cmd::tbPair, QStringLiteral("Top Pairs|TOP most frequently drawn pairs"));
    set(Cmd::tbTriplePair, QStringLiteral("Top Triples|TOP most frequently drawn triples"));
    set(Cmd::tbGraphHits, QStringLiteral("Statistical Hits|Statistical hits from the Top Graphs"));
    set(Cmd::tbCheckPerf, QStringLiteral("Performance|Hits of the picked numbers against the database"));
    set(Cmd::tbGraphHit2, QStringLiteral("Hits against Top Graphs|Hits of the picked numbers against the Top Graphs"));
    set(Cmd::tbTransferToDBM, QStringLiteral("Transfer numbers|Transfer numbers to the draw entry"));
    set(Cmd::TbStopPairTripleSearch, QStringLiteral("Stop search of Pairs/Triples"));
    set(Cmd::tbThoroughAnalysis, QStringLiteral("Run/Stop Statistical Analysis|Thorough statistical analysis of draw") +
                                     S + QStringLiteral("s against graphs"));
    set(Cmd::tbFilter, QStringLiteral("Filter draw") + S + QStringLiteral("s"));
    set(Cmd::tbPrintGraph, QStringLiteral("Print graph|Print displayed graph") + P);
    set(Cmd::Histogram1, QStringLiteral("Frequency of the numbers drawn"));
    set(Cmd::OverDueHist, QStringLiteral("Frequency of draw") + S + QStringLiteral("s passed since a number ") +
                              QStringLiteral("was last drawn"));
    set(Cmd::TopTenHot1, QStringLiteral("TOP most frequently drawn numbers"));
    set(Cmd::TopTenCold1, QStringLiteral("TOP least frequently drawn numbers"));
    set(Cmd::TopTenDue1, QStringLiteral("TOP numbers with the longest elapsed draw") + S + QStringLiteral("s ") +
                             QStringLiteral("since last drawn"));
    set(Cmd::TopPeriodicFreq1, QStringLiteral("TOP numbers by periodic frequency"));
    set(Cmd::TopPeriodicDue1, QStringLiteral("TOP numbers by periodic pattern"));
    set(Cmd::MnPair, QStringLiteral("TOP most frequently drawn pairs"));
    set(Cmd::MnTriplePair, QStringLiteral("TOP most frequently drawn triples"));
    set(Cmd::TopTenMustPlay1, QStringLiteral("TOP numbers predicted by Dravik Ternis for the next draw") + S);
    set(Cmd::HitsFromGraphs1, QStringLiteral("Statistical hits from the Top Graphs"));
    set(Cmd::MnPrintGraph, QStringLiteral("Print displayed graph|Print displayed graph") + P);
    set(Cmd::mnThoroughAnalysis,
        QStringLiteral("Thorough statistical analysis of draw") + S + QStringLiteral("s against graphs"));
    set(Cmd::MnResetPairs, QStringLiteral("Search the top pairs, triples or sets again"));
    set(Cmd::MnPairs, QStringLiteral("Search the top pairs again"));
    set(Cmd::MnTriples, QStringLiteral("Search the top triples again"));
    set(FormControl::sGridFrqMax, QStringLiteral("This Grid shows the numbers with the largest frequency."));
    set(Cmd::tbPrintPerfGraph, QStringLiteral("Print graph|Print graph") + P);
    set(Cmd::tbEnterDB3, QStringLiteral("Insert draw") + S + QStringLiteral(" in the database|Insert the picked ") +
                             QStringLiteral("numbers directly in the database"));
    set(Cmd::tbMulVornSys, QStringLiteral("Multi-System Selection|Multi-System Numbers - for lotteries that support "
                                          "System selection"));
    set(Cmd::tbPreSelectedWheel, QStringLiteral("Suggested wheeling system (Vorn Numbers)|Vorn Numbers - Suggested "
                                                "calculated wheeling system to play"));
    set(Cmd::tbRandomSys, QStringLiteral("Random wheeling system|Random numbers for a wheeling system"));
    set(Cmd::CombButton, QStringLiteral("Run combinations|Display the wheeling system"));
    set(Cmd::TBGoComb, QStringLiteral("Continue combinations"));
    set(Cmd::TBStopComb, QStringLiteral("Pause combinations"));
    set(Cmd::tbCancelComb, QStringLiteral("Cancel combinations"));
    set(Cmd::tbClearP1, QStringLiteral("Clear numbers"));
    set(Cmd::tbPrintComb, QStringLiteral("Generate & Print combinations on tickets|Print the wheeling system on "
                                         "tickets") + P);
    set(Cmd::tbPrintNum, QStringLiteral("Print numbers on paper|Print the wheeling system on paper") + P);
    set(Cmd::tbSave, QStringLiteral("Save displayed wheelind system"));
    set(Cmd::MnCheckPrf, QStringLiteral("Hits of the picked numbers against the database"));
    set(Cmd::MnGraphHit2, QStringLiteral("Hits of the picked numbers against the Top Graphs"));
    set(Cmd::mnSmart, QStringLiteral("Suggested wheeling system to play"));
    set(Cmd::MnCombButton, QStringLiteral("Display the wheeling system"));
    set(Cmd::MnStopGoComb, QStringLiteral("Pause or continue the combinations"));
    set(Cmd::MnCancelComb, QStringLiteral("Cancel the combinations"));
    set(Cmd::mnMultiSystem, QStringLiteral("Multi-System Numbers - for lotteries that support System selection"));
    set(Cmd::mnPrintComb, QStringLiteral("Print the wheeling system on tickets/paper|Print the wheeling system on "
                                         "tickets/paper") + P);
    set(Cmd::Tickets1,
        QStringLiteral("Print the wheeling system on tickets|Print the wheeling system on tickets") + P);
    set(Cmd::Paper1, QStringLiteral("Print the wheeling system on paper|Print the wheeling system on paper") + P);
    set(Cmd::MnContTickFeed, QStringLiteral("Print ticket after ticket without asking to reload the printer"));
    set(Cmd::ClearPanel1, QStringLiteral("Clear the number-panel"));
    set(Cmd::MnClearCombMemo, QStringLiteral("Clear the combinations"));
    set(Cmd::UpdateDatabase1,
        QStringLiteral("Transfer numbers to the Draw") + S + QStringLiteral(" Maintenance section"));
    set(Cmd::mnEnterNumInDB, QStringLiteral("Insert the picked numbers directly in the database"));
    set(Cmd::mnGetNumDraws, QStringLiteral("Drop drawn numbers on the number-panel"));
    set(Cmd::tbSmart, QStringLiteral("Calculated numbers"));
    set(Cmd::QuickAllButton, QStringLiteral("Random numbers"));
    set(Cmd::ClearAllButton, QStringLiteral("Clear numbers"));
    set(Cmd::tbPrintPanels, QStringLiteral("Print numbers on tickets|Print numbers on tickets") + P);
    set(Cmd::tbPrintPnlsNum, QStringLiteral("Print numbers on paper|Print numbers on paper") + P);
    set(Cmd::MnPrintPanels, QStringLiteral("Print numbers on tickets/paper|Print numbers on tickets/paper") + P);
    set(Cmd::MnPrintTickets, QStringLiteral("Print numbers on tickets|Print numbers on tickets") + P);
    set(Cmd::Paper2, QStringLiteral("Print numbers on paper|Print numbers on paper") + P);
    set(Cmd::mnCalcNum, QStringLiteral("Calculated numbers"));
    set(Cmd::MnQuickAll, QStringLiteral("Random numbers"));
    set(Cmd::MnClearAll, QStringLiteral("Clear numbers"));
    set(Cmd::tbInsertDateNum, QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row"));
    set(Cmd::EnterToSelecPosInDB, QStringLiteral("Insert Numbers|Insert picked numbers at selected row"));
    set(Cmd::tbInsertSup, QStringLiteral("Replace bonus numbers|Replace the bonus (supplementary) numbers of the "
                                         "selected row"));
    set(Cmd::InsertDateTbtn, QStringLiteral("Insert Date|Insert date at selected row"));
    set(Cmd::tbEnterToDB2, QStringLiteral("Insert draw") + S + QStringLiteral(" in the database | Insert draw") + S +
                               QStringLiteral(" in ") + QStringLiteral("the database with calculated date"));
    set(Cmd::GotoDatebtn, QStringLiteral("Find Date|Find nearest Date"));
    set(Cmd::tbGotoDrawing, QStringLiteral("Most recent match|Find the most recent draw") + S + QStringLiteral(" ") +
                                QStringLiteral("with the most matches"));
    set(Cmd::tbFindMatches, QStringLiteral("Find all Matches|Find matches on all draw") + S + QStringLiteral("s"));
    set(Cmd::tbPrintDrawings,
        QStringLiteral("Print draw") + S + QStringLiteral("s|Print draw") + S + QStringLiteral("s") + P);
    set(FormControl::DBEdit3, QStringLiteral("Double-click on to insert the bonus number(s)"));
    set(Cmd::MnInsertInDB, QStringLiteral("Insert draw") + S + QStringLiteral(" in the database with calculated date"));
    set(Cmd::MnPrintDrawings, QStringLiteral("Print draw") + S + QStringLiteral("s"));
    set(Cmd::ClearPanel2, QStringLiteral("Clear the number-panel"));
    set(Cmd::MnInsertDateNum, QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row"));
    set(Cmd::MnInsertNum, QStringLiteral("Insert picked numbers at selected row"));
    set(Cmd::MnInsertDate, QStringLiteral("Insert date at selected row"));
    set(Cmd::MnInsertSup, QStringLiteral("Insert bonus (supplementary) number at selected row"));
    set(Cmd::mnRecentMatch, QStringLiteral("Find the most recent draw") + S + QStringLiteral(" with the most matches"));
    set(Cmd::mnFindAllMatches, QStringLiteral("Find matches on all draw") + S + QStringLiteral("s"));
    set(Cmd::MnGotoDate, QStringLiteral("Find nearest Date"));
    set(Cmd::mnSearchOptions, QStringLiteral("Set number of Hits against draws or numbers"));
    set(Cmd::TBClearP3, QStringLiteral("Clear all Pick 3 numbers"));
    set(Cmd::tbPrintP3, QStringLiteral("Print Pick 3 numbers|Print Pick 3 numbers") + P);
    set(Cmd::TBClearLastP3, QStringLiteral("Clear the last Pick 3 number"));
    set(Cmd::tbCombP3,
        QStringLiteral("Wheeling system for 3 |Combinations of wheeling group numbers taken 3 at a time"));
    set(Cmd::tbPrintBoth, QStringLiteral("Print Pick 3 and Pick 4 numbers|Print Pick 3 and Pick 4 numbers") + P);
    set(Cmd::tbCombP4,
        QStringLiteral("Wheeling system for 4 |Combinations of wheeling group numbers taken 4 at a time"));
    set(Cmd::tbWheelTerm, QStringLiteral("Stop wheeling system"));
    set(Cmd::TBClearP4, QStringLiteral("Clear all Pick 4 numbers"));
    set(Cmd::tbPrintP4, QStringLiteral("Print Pick 4 numbers|Print Pick 4 numbers") + P);
    set(Cmd::TBClearLastP4, QStringLiteral("Clear the last Pick 4 number"));
    set(Cmd::Random1, QStringLiteral("Random Pick 3 or Pick 4 numbers"));
    set(Cmd::N33, QStringLiteral("Random Pick 3 numbers"));
    set(Cmd::N43, QStringLiteral("Random Pick 4 numbers"));
    set(Cmd::Clear1, QStringLiteral("Clear a Pick 3 or Pick 4 number-panel"));
    set(Cmd::N34, QStringLiteral("Clear the Pick 3 number-panel"));
    set(Cmd::N44, QStringLiteral("Clear the Pick 4 number-panel"));
    set(Cmd::ClearLastLine1, QStringLiteral("Clear the last Pick 3 or Pick 4 number"));
    set(Cmd::N36, QStringLiteral("Clear the last Pick 3 number"));
    set(Cmd::N46, QStringLiteral("Clear the last Pick 4 number"));
    set(Cmd::WheelGroup1, QStringLiteral("Clear the last number of the wheeling group"));
    set(Cmd::ClearNumbers1, QStringLiteral("Clear all Pick 3 or Pick 4 numbers"));
    set(Cmd::N35, QStringLiteral("Clear all Pick 3 numbers"));
    set(Cmd::N45, QStringLiteral("Clear all Pick 4 numbers"));
    set(Cmd::WheelGroup2, QStringLiteral("Clear all numbers of the wheeling group"));
    set(Cmd::Print4, QStringLiteral("Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers") + P);
    set(Cmd::LeftSide1, QStringLiteral("Print pick 3 numbers|Print Pick 3 numbers") + P);
    set(Cmd::Rightside1, QStringLiteral("Print pick 4 numbers|Print Pick 4 numbers") + P);
    set(Cmd::BothSides1, QStringLiteral("Print pick 3 and 4 numbers|Print Pick 3 and 4 numbers") + P);
    set(Cmd::MnWheel34, QStringLiteral("Pick 3/4 wheeling system"));
    set(Cmd::MnTaken3, QStringLiteral("Combinations of wheeling group numbers taken 3 at a time"));
    set(Cmd::MnTaken4, QStringLiteral("Combinations of wheeling group numbers taken 4 at a time"));
    set(Cmd::Contents1, QStringLiteral("Contents & index of Dravik Ternis help file"));
    set(Cmd::About1, QStringLiteral("About Dravik Ternis"));

    // Second, lasting texts.
    set(Cmd::tbCheckPerf,
        QStringLiteral("Performance | Chart displays hits of all numbers you picked against the database"));
    set(Cmd::tbGraphHit2, QStringLiteral("Hits Against Top Graphs"));
    set(Cmd::tbTransferToDBM,
        QStringLiteral("Transfer numbers to Draw") + S + QStringLiteral(" Maintenance |Transfer") +
            QStringLiteral(" numbers to the Draw") + S + QStringLiteral(" Maintenance section"));

    copy(Cmd::StopPairsTriples, Cmd::TbStopPairTripleSearch);
    copy(Cmd::tbFilter2, Cmd::tbFilter);
    copy(Cmd::tbFilter3, Cmd::tbFilter);
    copy(Cmd::mnMultiSysSelection, Cmd::tbMulVornSys);
    copy(Cmd::mnPrintPerfGraph, Cmd::tbPrintPerfGraph);
    copy(FormControl::InsertBitBtn, Cmd::tbEnterToDB2);
    copy(FormControl::DBEdit4, FormControl::DBEdit3);
    return h;
}
