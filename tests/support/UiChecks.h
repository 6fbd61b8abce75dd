#pragma once
#include "TestEnv.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

// What a person would see wrong in a window: siblings on top of each other, texts cut, grid headers narrower
// than their captions, text below the desktop's smallest readable size.
namespace ui_checks {

inline std::string nameOf(const QWidget* w)
{
    const QString n = w->objectName();
    return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n).toStdString();
}

// Children of these are laid out by their own code (scroll areas, spin boxes): not checked for overlaps.
inline bool composite(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           w->inherits("QComboBox") || w->inherits("QDateTimeEdit") || w->inherits("QProgressBar");
}

inline void checkWidget(const QWidget& w)
{
    // The desktop's small size; some platforms report a "smallest readable" size above their normal text.
    const qreal smallest = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                    QApplication::font().pointSizeF());
    if (w.font().pointSizeF() > 0 && smallest > 0) {
        EXPECT_GE(w.font().pointSizeF(), smallest) << nameOf(&w);
    }

    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (!label->wordWrap() && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << "cut: " << label->text().toStdString();
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (!button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << "cut: " << button->text().toStdString();
        }
    } else if (const auto* table = qobject_cast<const QTableView*>(&w)) {
        const QHeaderView* header = table->horizontalHeader();
        if (table->model() && !header->isHidden() && header->sectionResizeMode(0) != QHeaderView::Stretch) {
            for (int c = 0; c < table->model()->columnCount(); ++c) {
                if (header->sectionResizeMode(c) == QHeaderView::Stretch)
                    continue;
                EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
                    << nameOf(table) << " column " << c << " "
                    << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
            }
        }
    }

    if (composite(&w))
        return;
    std::vector<const QWidget*> kids;
    for (const QObject* o : w.children()) {
        const auto* k = qobject_cast<const QWidget*>(o);
        if (k && k->isVisible() && !k->isWindow() && !qobject_cast<const QSplitterHandle*>(k))
            kids.push_back(k);
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        for (size_t j = i + 1; j < kids.size(); ++j)
            EXPECT_FALSE(kids[i]->geometry().intersects(kids[j]->geometry()))
                << nameOf(kids[i]) << " overlaps " << nameOf(kids[j]) << " in " << nameOf(&w);
        checkWidget(*kids[i]);
    }
}

inline void expectReadable(const QWidget& top) { checkWidget(top); }

inline void save(QWidget& w, const QString& file)
{
    const QString path = TestEnv::outputFolder() + file;
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

}
