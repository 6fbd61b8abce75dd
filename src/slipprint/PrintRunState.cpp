/*
 * Defines the shared state of a print run and puts it back to its starting values on request.
 */
#include "slipprint/PrintRunState.h"

std::atomic<bool> PrintingSlips{false};
std::atomic<bool> CancelGeneration{false};
std::atomic<qint64> SlipPanelsTotal{0};
std::atomic<qint64> SlipPanelsPrinted{0};
std::atomic<qint64> CombinationsEmitted{0};
std::unique_ptr<TSmallIntArray> SlipMainNumbers;
std::unique_ptr<TSmallIntArray> SlipBonusNumbers;
std::atomic<int> PrintRangeFirstRow{0};
std::atomic<int> SlipFirstRow{0};
std::atomic<bool> PrintingDisplayedRows{false};
std::atomic<bool> PrintingFromFile{false};
std::atomic<bool> SaveToFileOn{false};
QString SaveFileName;
QString SaveFileHeader;

// Each store is atomic but the group is not, so a running thread could see a half-reset state. The
// reset also frees both slip buffers, so pointers or references to them must not be used
// afterwards.
void ResetPrintRunState()
{
    PrintingSlips = false;
    CancelGeneration = false;
    SlipPanelsTotal = 0;
    SlipPanelsPrinted = 0;
    CombinationsEmitted = 0;
    SlipMainNumbers.reset();
    SlipBonusNumbers.reset();
    PrintRangeFirstRow = 0;
    SlipFirstRow = 0;
    PrintingDisplayedRows = false;
    PrintingFromFile = false;
    SaveToFileOn = false;
    SaveFileName.clear();
    SaveFileHeader.clear();
}
