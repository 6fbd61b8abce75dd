#pragma once
// What a person would see wrong in a window, for every GUI test: a visible control on top of a sibling or
// sticking out of its parent, a caption or a grid cell that does not fit, a field too low for its text, text
// below the desktop's small font size. Then a picture of the window for a person to look at.
#include "TestEnv.h"
#include "common/platform/ui/WindowTitleFit.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QSplitterHandle>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTextDocument>
#include <QTableView>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace ui_checks {

struct Options {
    // A label that shortens its text with "..." by design (ElidedLabel) counts as cut while it does: for the
    // sizes at which everything must show whole.
    bool elidedIsCut = false;
    // Controls left out with everything on them (one that lies over its page on purpose, as a pop-up pad).
    QList<const QWidget*> ignore;
};

// The options for the sizes at which every text must show whole (eliding labels included).
inline Options WholeTexts()
{
    Options o;
    o.elidedIsCut = true;
    return o;
}

inline QString nameOf(const QWidget* w)
{
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        name += QStringLiteral(" \"") + l->text().left(40) + QLatin1Char('"');
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        name += QStringLiteral(" \"") + g->title() + QLatin1Char('"');
    return name;
}

// A list for a failure message.
inline std::string text(const QStringList& problems) { return problems.join(QStringLiteral("; ")).toStdString(); }

// Controls that lay out their own inner parts (bars, viewport, the line edit of a spin box, a tab row's scroll
// buttons): their parts are not checked, only what a program puts on a scroll area's sheet.
inline bool laysOutOwnParts(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w);
}

inline bool isScrollViewport(const QWidget* w)
{
    const QWidget* up = w->parentWidget();
    const auto* area = up ? qobject_cast<const QAbstractScrollArea*>(up) : nullptr;
    return area && area->viewport() == w;
}

// An inner part of a control that lays out its own: a part of a spin box or combo box at any depth, or a part of
// a scroll area itself (its bars, headers, viewport). A sheet on the viewport is not a part.
inline bool innerPart(const QWidget* w, const QWidget* root)
{
    for (const QWidget* p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    }
    const QWidget* up = w->parentWidget();
    return up && qobject_cast<const QAbstractScrollArea*>(up);
}

inline bool ignored(const QWidget* w, const Options& o)
{
    for (const QWidget* i : o.ignore)
        if (i == w || i->isAncestorOf(w))
            return true;
    return false;
}

inline bool shown(const QWidget* w, const QWidget* root)
{
    return w == root || (!w->isWindow() && w->isVisibleTo(root) && !w->size().isEmpty());
}

// Every control under `root` (and root) a person can see, inner parts of compound controls left out.
inline QList<const QWidget*> visibleControls(const QWidget& root, const Options& o)
{
    QList<const QWidget*> out{&root};
    for (const QWidget* w : root.findChildren<QWidget*>())
        if (shown(w, &root) && !ignored(w, o) && !innerPart(w, &root))
            out << w;
    return out;
}

// Visible siblings whose rectangles meet, and controls that stand partly outside their parent.
inline QStringList overlaps(const QWidget& root, const Options& o = {})
{
    QStringList found;
    for (const QWidget* parent : visibleControls(root, o)) {
        if (laysOutOwnParts(parent) || isScrollViewport(parent))
            continue;
        QList<const QWidget*> kids;
        for (const QObject* obj : parent->children()) {
            const auto* k = qobject_cast<const QWidget*>(obj);
            if (k && shown(k, &root) && !ignored(k, o) && !qobject_cast<const QSplitterHandle*>(k))
                kids << k;
        }
        for (int i = 0; i < kids.size(); ++i) {
            if (!parent->rect().contains(kids[i]->geometry()))
                found << nameOf(kids[i]) + QStringLiteral(" leaves ") + nameOf(parent);
            for (int j = i + 1; j < kids.size(); ++j)
                if (kids[i]->geometry().intersects(kids[j]->geometry()))
                    found << nameOf(kids[i]) + QStringLiteral(" overlaps ") + nameOf(kids[j]);
        }
    }
    return found;
}

inline bool elides(const QWidget* w)
{
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        if (QLatin1String(m->className()).contains(QLatin1String("Elid")))
            return true;
    return false;
}

inline QString plain(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption;
}

inline QStringList labelProblems(const QLabel& l, const Options& o)
{
    QStringList found;
    if (l.text().isEmpty() || !l.pixmap().isNull())
        return found;
    const QFontMetrics fm = l.fontMetrics();
    if (elides(&l)) {
        // The text is shortened, never clipped; its whole text is its tool tip while it is.
        const QVariant says = l.property("elided");
        const QString whole = l.toolTip().size() > l.text().size() ? l.toolTip() : l.text();
        const bool shortened = says.isValid() ? says.toBool()
                                              : fm.horizontalAdvance(whole) > l.contentsRect().width() - 2 * l.margin();
        if (o.elidedIsCut && shortened)
            found << nameOf(&l) + QStringLiteral(" is shortened");
        if (fm.height() > l.contentsRect().height() + 1)
            found << nameOf(&l) + QStringLiteral(" is cut (too low)");
        return found;
    }
    if (l.wordWrap()) {
        if (l.heightForWidth(l.width()) > l.height() + 1)
            found << nameOf(&l) + QStringLiteral(" is cut (wrapped)");
        // Lines break between words only: a word wider than the label runs past its edge.
        if (l.textFormat() != Qt::RichText && !Qt::mightBeRichText(l.text())) {
            const QRect room = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
            const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), int(l.alignment()) | Qt::TextWordWrap,
                                               l.text());
            if (need.width() > room.width() + 1)
                found << nameOf(&l) + QStringLiteral(" runs past its edge: %1 > %2").arg(need.width()).arg(room.width());
        }
        return found;
    }
    const QSize need = l.sizeHint();
    if (l.width() < need.width() || l.height() < l.minimumSizeHint().height())
        found << nameOf(&l) + QStringLiteral(" is cut: %1x%2 < %3x%4")
                                  .arg(l.width())
                                  .arg(l.height())
                                  .arg(need.width())
                                  .arg(l.minimumSizeHint().height());
    return found;
}

inline QStringList buttonProblems(const QAbstractButton& b)
{
    QStringList found;
    // A command's tool button shows a picture, also on a desktop without an icon theme.
    if (const auto* t = qobject_cast<const QToolButton*>(&b); t && t->defaultAction() && t->icon().isNull())
        found << nameOf(&b) + QStringLiteral(" shows no picture");
    if (b.text().isEmpty())
        return found;
    if (const auto* t = qobject_cast<const QToolButton*>(&b)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return found;   // the text is only its tool tip
        if (t->sizeHint().width() > t->width() || t->fontMetrics().height() > t->height())
            found << nameOf(&b) + QStringLiteral(" is cut");
        return found;
    }
    if (qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b)) {
        if (b.sizeHint().width() - 2 > b.width() || b.minimumSizeHint().height() > b.height())
            found << nameOf(&b) + QStringLiteral(" is cut");
        return found;
    }
    const QSize need = b.minimumSizeHint();
    int textNeed = b.fontMetrics().horizontalAdvance(plain(b.text()));
    if (!b.icon().isNull())
        textNeed += b.iconSize().width();
    if (b.width() < need.width() || b.height() < need.height() || b.width() < textNeed)
        found << nameOf(&b) + QStringLiteral(" is cut: %1x%2 < %3x%4")
                                  .arg(b.width())
                                  .arg(b.height())
                                  .arg(std::max(need.width(), textNeed))
                                  .arg(need.height());
    return found;
}

// Grid columns narrower than their titles or than the text of a row in view.
inline QStringList gridProblems(const QTableView& table)
{
    QStringList found;
    const QAbstractItemModel* model = table.model();
    if (!model)
        return found;
    const QHeaderView* header = table.horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (table.isColumnHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const QString where = nameOf(&table) + QStringLiteral(" column ") + title;
        if (!header->isHidden() && header->sectionResizeMode(c) != QHeaderView::Stretch &&
            header->sectionSize(c) < header->sectionSizeHint(c))
            found << where + QStringLiteral(" cuts its title");
        const int first = std::max(0, table.rowAt(0));
        int last = table.rowAt(table.viewport()->height() - 1);
        if (last < 0)
            last = model->rowCount() - 1;
        QStyleOptionViewItem option;
        option.initFrom(&table);
        option.font = table.font();
        option.fontMetrics = table.fontMetrics();
        for (int r = first; r <= last && r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            const int need = table.itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (need > table.columnWidth(c)) {
                found << where + QStringLiteral(" cuts row %1 (%2 < %3)").arg(r + 1).arg(table.columnWidth(c)).arg(need);
                break;
            }
        }
    }
    return found;
}

// Tabs whose caption is shortened or squeezed. A tab scrolled out of view is not cut: the bar's scroll buttons
// bring it back whole.
inline QStringList tabProblems(const QTabBar& bar)
{
    QStringList found;
    const int space = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
    const bool across = bar.shape() == QTabBar::RoundedNorth || bar.shape() == QTabBar::RoundedSouth ||
                        bar.shape() == QTabBar::TriangularNorth || bar.shape() == QTabBar::TriangularSouth;
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i) || bar.tabText(i).isEmpty())
            continue;
        int need = bar.fontMetrics().horizontalAdvance(plain(bar.tabText(i))) + space;
        if (!bar.tabIcon(i).isNull())
            need += bar.iconSize().width();
        const QRect r = bar.tabRect(i);
        if ((across ? r.width() : r.height()) < need)
            found << nameOf(&bar) + QStringLiteral(" tab \"") + bar.tabText(i) +
                         QStringLiteral("\" is cut: %1 < %2").arg(across ? r.width() : r.height()).arg(need);
    }
    return found;
}

// A window's title that its title bar shortens, or that holds more than the one line a title bar shows.
inline QStringList titleProblems(const QWidget& root)
{
    QStringList found;
    if (!root.isWindow() || root.windowTitle().isEmpty())
        return found;
    const QString title = root.windowTitle();
    if (title.contains(QLatin1Char('\n')) || title.contains(QLatin1Char('\r')))
        found << QStringLiteral("the title \"") + title.left(60) + QStringLiteral("...\" is more than one line");
    else if (root.width() < TitleBarWidth(title))
        found << QStringLiteral("the title \"") + title +
                     QStringLiteral("\" is cut: %1 < %2").arg(root.width()).arg(TitleBarWidth(title));
    return found;
}

// A window smaller than its layout's minimum (its controls squeezed over each other or cut), or whose minimum
// size lies below its layout's, so that a user can make it so: an explicit minimum replaces the layout's.
inline QStringList sizeProblems(const QWidget& root)
{
    QStringList found;
    const QLayout* layout = root.layout();
    if (!root.isWindow() || !layout)
        return found;
    const QSize least = layout->totalMinimumSize();
    const int leastHeight =
        layout->hasHeightForWidth() ? std::max(least.height(), layout->totalMinimumHeightForWidth(root.width()))
                                    : least.height();
    if (root.width() < least.width() || root.height() < leastHeight)
        found << QStringLiteral("the window is %1x%2, below its layout's minimum %3x%4")
                     .arg(root.width())
                     .arg(root.height())
                     .arg(least.width())
                     .arg(leastHeight);
    const QSize min = root.minimumSize();
    if (min.width() < least.width() || min.height() < least.height())
        found << QStringLiteral("the window's minimum %1x%2 lies below its layout's %3x%4")
                     .arg(min.width())
                     .arg(min.height())
                     .arg(least.width())
                     .arg(least.height());
    return found;
}

// A status bar's message or panel text wider than the room it has (a shortening panel counts only when
// `elidedIsCut`, as every other eliding label).
inline QStringList statusBarProblems(const QStatusBar& bar, const Options& o)
{
    QStringList found;
    const QString message = bar.currentMessage();
    if (!message.isEmpty() && bar.fontMetrics().horizontalAdvance(message) > bar.width())
        found << nameOf(&bar) + QStringLiteral(" message \"") + message + QStringLiteral("\" is wider than the bar");
    for (const QLabel* l : bar.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&bar) || ignored(l, o) || l->text().isEmpty() || (elides(l) && !o.elidedIsCut))
            continue;
        const QString whole = elides(l) && l->toolTip().size() > l->text().size() ? l->toolTip() : l->text();
        if (l->fontMetrics().horizontalAdvance(whole) > l->contentsRect().width() - 2 * l->margin())
            found << nameOf(l) + QStringLiteral(" text is wider than its panel (%1 < %2)")
                                     .arg(l->contentsRect().width())
                                     .arg(l->fontMetrics().horizontalAdvance(whole));
    }
    return found;
}

// Texts that do not fit the control that shows them.
inline QStringList cutTexts(const QWidget& root, const Options& o = {})
{
    QStringList found = titleProblems(root);
    for (const QWidget* w : visibleControls(root, o)) {
        if (w == &root && w->isWindow())
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            found << labelProblems(*l, o);
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            found << buttonProblems(*b);
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            const QSize need = g->minimumSizeHint();
            if (g->fontMetrics().horizontalAdvance(plain(g->title())) + 16 > g->width() || g->width() < need.width() ||
                g->height() < need.height())
                found << nameOf(g) + QStringLiteral(" is cut");
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            if (e->height() < e->fontMetrics().height() + 2)
                found << nameOf(e) + QStringLiteral(" is too low for its text");
        } else if (const auto* t = qobject_cast<const QTableView*>(w)) {
            found << gridProblems(*t);
        } else if (const auto* bar = qobject_cast<const QTabBar*>(w)) {
            found << tabProblems(*bar);
        } else if (const auto* status = qobject_cast<const QStatusBar*>(w)) {
            found << statusBarProblems(*status, o);
        } else if (const auto* bar = qobject_cast<const QProgressBar*>(w)) {
            // The text on a bar stays on one line.
            if (bar->isTextVisible() && bar->orientation() == Qt::Horizontal &&
                bar->fontMetrics().horizontalAdvance(bar->text()) + 8 > bar->width())
                found << nameOf(bar) + QStringLiteral(" text \"") + bar->text() + QStringLiteral("\" does not fit");
        }
    }
    return found;
}

// Controls whose text is set (or painted) below the desktop's small font size (or below the application's own font
// where a platform reports a small size above it, as the offscreen one does).
inline QStringList tinyFonts(const QWidget& root, const Options& o = {})
{
    const qreal smallest = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                    QApplication::font().pointSizeF());
    QStringList found;
    if (smallest <= 0)
        return found;
    auto pointsOf = [](const QFont& f, const QWidget* w) {
        qreal points = f.pointSizeF();
        if (points <= 0 && f.pixelSize() > 0)
            points = f.pixelSize() * 72.0 / std::max(1, w->logicalDpiY());
        return points;
    };
    for (const QWidget* w : visibleControls(root, o)) {
        const qreal points = pointsOf(w->font(), w);
        if (points > 0 && points < smallest)
            found << nameOf(w) + QStringLiteral(" draws its text at %1 pt").arg(points);
        // A control that paints its own captions tells the smallest font it paints them in.
        const QVariant painted = w->property("paintedFont");
        if (painted.isValid()) {
            const qreal paintedPoints = pointsOf(painted.value<QFont>(), w);
            if (paintedPoints > 0 && paintedPoints < smallest)
                found << nameOf(w) + QStringLiteral(" paints its captions at %1 pt").arg(paintedPoints);
        }
    }
    return found;
}

inline QStringList problems(const QWidget& root, const Options& o = {})
{
    return sizeProblems(root) + overlaps(root, o) + cutTexts(root, o) + tinyFonts(root, o);
}

// Every problem a person would see, as one test failure naming them all.
inline void expectReadable(const QWidget& root, const Options& o = {}, const std::string& where = {})
{
    const QStringList found = problems(root, o);
    EXPECT_TRUE(found.isEmpty()) << where << (where.empty() ? "" : ": ") << text(found);
}

// The desktop without an icon theme (every bare installation) while it lives; the theme as it was afterwards.
class NoIconTheme {
public:
    NoIconTheme()
        : theme_(QIcon::themeName()), fallback_(QIcon::fallbackThemeName()), paths_(QIcon::themeSearchPaths()),
          fallbackPaths_(QIcon::fallbackSearchPaths())
    {
        QIcon::setThemeSearchPaths({});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QString());
        QIcon::setFallbackThemeName(QString());
    }
    ~NoIconTheme()
    {
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setFallbackSearchPaths(fallbackPaths_);
        QIcon::setFallbackThemeName(fallback_);
        QIcon::setThemeName(theme_);
    }
    NoIconTheme(const NoIconTheme&) = delete;
    NoIconTheme& operator=(const NoIconTheme&) = delete;

private:
    QString theme_, fallback_;
    QStringList paths_, fallbackPaths_;
};

inline void save(QWidget& w, const QString& file)
{
    const QString path = TestEnv::outputFolder() + file;
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

// Lays the window out at its size, checks it and leaves its picture ("name.png") in the test output.
inline void checkAndShoot(QWidget& w, const QString& name, const Options& o = {})
{
    w.show();
    QApplication::processEvents();
    expectReadable(w, o, name.toStdString());
    save(w, name + QStringLiteral(".png"));
}

}   // namespace ui_checks
