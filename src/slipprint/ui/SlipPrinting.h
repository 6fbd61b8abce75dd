#pragma once
#include "common/NumberList.h"
#include "slipprint/SlipPlan.h"

#include <QString>
#include <memory>

class KeepPrinterPage;
class QPainter;
class QPrinter;

// The printer that bet slips go to: the program's printer (ProgramPrinter, data/ui/PrinterChoice.h). Slips are
// painted in full-page mode, so places are measured from the paper's corner.
QPrinter& SlipPrinterDevice();
// The program's printer is `printer` (not owned) from now on; nullptr goes back to its own. Returns the previous.
QPrinter* SetSlipPrinterDevice(QPrinter* printer);

// The printer's resolution for the slip geometry (full page: no offset).
DeviceResolution ResolutionOf(const QPrinter& printer);

// One print job titled "Dvk" holding the plan on one page. The job always ends; false with the reason in
// `error` when it could not be printed.
bool PrintSlipPlan(QPrinter& printer, const SlipPlan& plan, QString* error = nullptr);

// One print job holding a page per slip, for a print run whose printer writes a file: a job per slip would
// overwrite the file with every slip. The job starts with the first page and ends with finish().
class SlipDocument {
public:
    explicit SlipDocument(QPrinter& printer);
    // Ends the job when finish() was not called.
    ~SlipDocument();
    SlipDocument(const SlipDocument&) = delete;
    SlipDocument& operator=(const SlipDocument&) = delete;

    // Paints the plan on a page of its own; false with the reason in `error` when it could not.
    bool addPage(const SlipPlan& plan, QString* error = nullptr);
    // Ends the job; false with the reason in `error` when the file could not be completed.
    bool finish(QString* error = nullptr);
    int pages() const { return pages_; }

private:
    QPrinter& printer_;
    std::unique_ptr<KeepPrinterPage> keepPage_;   // the printer's page as the user set it, back at the end
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

// Prints one slip of the current game (see PlanNumbersOnTickets) and empties both lists: as a job of its own,
// or as the next page of `document`. Nothing is printed, and the lists are kept, while the game's slip layout
// is unusable. A failed job is said ("An error occured while trying to print the tickets!") and returns false.
bool PrintNumbersOnTickets(TSmallIntArray& main, TSmallIntArray* bonus, const QString& text,
                           int numbersPerPanel = 0, SlipDocument* document = nullptr);
// The error said when a slip or a run's document could not be printed.
void ReportSlipPrintFailure(const QString& error);

// The Quick Pick Center's sheet on one slip: its picks padded with empty panels up to the panels per slip, no
// bonus, no text. An empty sheet prints nothing.
bool PrintTicketSheet(const TSmallIntArray& picks);

// The slip-layout window's test print with the window's values: every box marked, "1/1 (Test)" at the ticket
// text place and, when asked for, every box of the linked game.
bool PrintTestTicket(const SlipPrintJob& job, bool printLinkedGame);

extern const QString PrintTicketsErrorText;   // "An error occured while trying to print the tickets!\r\n"
