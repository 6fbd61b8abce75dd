#pragma once
#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QPrinter;
class QTextDocument;
class QWidget;

// The plain report the grid previews print into: on letter paper, portrait, margins of 12.7 mm; an aqua title
// band with the title (Times New Roman 18, bold, underlined), the from-to label and the memo lines; then the
// grid; the page number centred at the foot of every page. The preview (caption "Preview") prints it and saves
// it as text, CSV (",") or HTML.
class TFrmPlainQr : public QObject {
    Q_OBJECT
public:
    explicit TFrmPlainQr(QWidget* parent = nullptr);
    ~TFrmPlainQr() override;

    QString QRTitle = QStringLiteral("Title");
    QString QRLaFromTo = QStringLiteral("%s");
    QStringList QRMemo12;
    int TitleBandHeight = 51;   // pixels at the screen's resolution

    // The grid printed under the title band (not owned; nullptr for none).
    void setReportGrid(const QAbstractItemModel* grid, bool gridLines);
    void unbindGrid() { grid_ = nullptr; }

    QString reportHtml() const;
    void printReport(QPrinter& printer) const;
    // Sets up letter, portrait and the margins.
    static void setupPage(QPrinter& printer);

    enum class ExportKind { Text, Csv, Html };
    // Writes the report to a file through a temporary name; false (and the old file left) when it cannot.
    bool exportTo(const QString& file, ExportKind kind) const;
    // The kind a file name's extension asks for (.csv, .htm/.html, anything else text).
    static ExportKind exportKindOf(const QString& file);

    // The modal preview window.
    void Preview();

private:
    void saveClick();
    QString csvText() const;

    QPointer<QWidget> parent_;
    QPointer<const QAbstractItemModel> grid_;
    bool gridLines_ = true;
};
