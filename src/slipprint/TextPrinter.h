#pragma once
#include "slipprint/PaperListings.h"

#include <QFont>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// Plain text lines on a printer or a PDF: 10 point, the default pitch (a blank half a digit wide, as the listings'
// padding expects) or a fixed pitch, a new page when a page is full or when asked. Lines start at the top left of
// the device's printable area: its margins are the caller's. The job starts with the first line and ends with
// close(), also after an error (the destructor closes it). After an error every call fails and says why.
class TextPrinter {
public:
    explicit TextPrinter(QPagedPaintDevice& device, int pointSize = 10);
    ~TextPrinter();
    TextPrinter(const TextPrinter&) = delete;
    TextPrinter& operator=(const TextPrinter&) = delete;

    // Fixed pitch (every character as wide as a digit) or the default pitch, from the next line on.
    void setFixedPitch(bool fixed);
    bool writeLine(const QString& line);
    // The next line starts a new page (nothing when the page is still empty).
    bool newPage();
    // Ends the job; false when it could not be completed.
    bool close();

    // Lines a page holds at the printer's font.
    int linesPerPage() const { return linesPerPage_; }
    int pages() const { return pages_; }
    const QString& errorText() const { return error_; }

private:
    bool begin();
    bool fail(const QString& why);

    QPagedPaintDevice& device_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    int lineHeight_ = 0;
    int linesPerPage_ = 0;
    int line_ = 0;   // lines on the current page
    int pages_ = 0;
    bool closed_ = false;
    QString error_;
};

// Prints the pages of a listing, each on a page of its own; false with the reason in `error` when it could not.
// The job is closed in any case.
bool PrintListing(QPagedPaintDevice& device, const ListingPages& pages, bool fixedPitch, QString* error = nullptr);
