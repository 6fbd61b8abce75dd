#pragma once
#include "common/GameShape.h"
#include "data/DrawImport.h"
#include "data/DrawsImportJob.h"
#include "common/ui/ElidedLabel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class Table;

// "Import Draws": reads a text file of draws into the open game's draws table (DrawImport.h). The last
// delimiter, file and date format are read from the settings when the window is shown and written when it
// closes. An import runs as a job (the file read and checked on its worker, the draws changed at its end) while
// the window goes on; Close reads Cancel and stops it; a stopped import changes nothing.
//
// The host shows it modally while a game is open:
//   TfrmImportDraws dlg(*DataModule2->TblGame, ShapeOf(CurrentGame), this);
//   dlg.exec();
//   if (dlg.drawsUpdated()) { /* sync the linked game's bonus draws, refresh the graphs */ }
class TfrmImportDraws : public QDialog {
    Q_OBJECT
public:
    TfrmImportDraws(Table& draws, const GameShape& shape, QWidget* parent = nullptr);
    ~TfrmImportDraws() override;

    // Some run of this window stored draws.
    bool drawsUpdated() const { return drawsUpdated_; }
    const DrawImportResult& lastResult() const { return last_; }
    bool running() const { return running_; }
    // The import running, or the last one run.
    DrawsImportJob* importJob() const { return job_.get(); }

    QLabel* lblNote = nullptr;
    QComboBox* cbxDelimiter = nullptr;
    ElidedLabel* lblFormatExample = nullptr;
    QLineEdit* edFile = nullptr;
    QToolButton* btnFileSelect = nullptr;
    QComboBox* cbxDTFormat = nullptr;
    QLabel* lblDateLetters = nullptr;   // the letters a date format is written in
    QCheckBox* cboxOverwrite = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnClose = nullptr;
    QProgressBar* ProgBar = nullptr;
    ElidedLabel* InfoLabel = nullptr;

signals:
    // A run stored draws (emitted at its end).
    void drawsChanged();

public slots:
    void btnUpdateClick();
    void btnFileSelectClick();
    void btnCloseClick();
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void refreshExample();
    void edFileChange();
    void setRunning(bool on);
    void importEnded(DrawImportResult result);

    Table& draws_;
    GameShape shape_;
    DrawImportResult last_;
    bool drawsUpdated_ = false;
    bool running_ = false;
    std::unique_ptr<DrawsImportJob> job_;
};
