// The tool bars as a person sees them: a picture on every button (the desktop theme's for the standard commands
// where it has one, the program's own otherwise), a tool tip on every button, a disabled button that looks
// disabled, a window icon.
#include "program_window.h"

#include "mainwindow/ui/CommandLook.h"
#include "mainwindow/ui/ToolBarPanel.h"
#include "wheels/ui/HitsAgainstCombDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

using namespace program_window;

namespace {
// How far a button's pixels stand from its background, on average: what makes its picture or caption visible.
double ink(QToolButton* b)
{
    const QImage image = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int background = qGray(image.pixel(1, image.height() / 2));
    double total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            total += std::abs(qGray(image.pixel(x, y)) - background);
    return total / (image.width() * image.height());
}

// On a desktop without an icon theme, as every bare installation is.
class ToolBarLook : public ProgramWindow {
protected:
    ui_checks::NoIconTheme bare_;

    // The window's tool buttons that can show (on every page), those of the hosted hits sheet included.
    QList<QToolButton*> toolButtons() const
    {
        QList<QToolButton*> out;
        for (QToolButton* b : form->findChildren<QToolButton*>())
            if (!b->isHidden() && (qobject_cast<ToolBarPanel*>(b->parentWidget()) ||
                                   b->parentWidget()->objectName() == QLatin1String("ToolBarHits")))
                out << b;
        return out;
    }
};

// A theme of our own that has a picture for every standard name.
class ThemedToolBars : public ToolBarLook {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        savedPaths_ = QIcon::themeSearchPaths();
        savedTheme_ = QIcon::themeName();
        const QString root = TestEnv::home() + QStringLiteral("icons/");
        const QString folder = root + QStringLiteral("DravikTest/16x16/actions/");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile index(root + QStringLiteral("DravikTest/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=DravikTest\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        for (const char* name : {"document-open", "document-print", "media-playback-start", "media-playback-pause",
                                 "media-playback-stop", "edit-clear", "document-save", "edit-find"}) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(folder + QString::fromLatin1(name) + QStringLiteral(".png")));
        }
        QIcon::setThemeSearchPaths({root});
        QIcon::setThemeName(QStringLiteral("DravikTest"));
        writeGames();
        build();
    }
    void TearDown() override
    {
        ToolBarLook::TearDown();
        QIcon::setThemeName(savedTheme_);
        QIcon::setThemeSearchPaths(savedPaths_);
    }

    QStringList savedPaths_;
    QString savedTheme_;
};
}

TEST_F(ToolBarLook, EveryButtonShowsAPictureAndItsTipWithoutAnIconTheme)
{
    ASSERT_FALSE(QIcon::hasThemeIcon(QStringLiteral("document-open")));
    open(QStringLiteral("Lotto 6"));
    const QList<QToolButton*> buttons = toolButtons();
    ASSERT_GT(buttons.size(), 60);
    for (QToolButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        QAction* a = b->defaultAction();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_NE(b->toolTip(), a->iconText());   // the short hint, not the caption again
        EXPECT_FALSE(a->icon().isNull());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // A picture drawn, not a blank square.
        const QImage picture = a->icon().pixmap(16, 16).toImage();
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 16 * 16 / 8);
    }
    // The tool bars as pictures for a person to look at, each page's in turn.
    for (int mode = 0; mode < form->PageControl1()->count(); ++mode) {
        showMode(mode);
        QTest::qWait(10);
        for (ToolBarPanel* bar : form->findChildren<ToolBarPanel*>()) {
            if (!bar->isVisible())
                continue;
            ui_checks::expectReadable(*bar, {}, QStringLiteral("tool bar %1").arg(mode + 1).toStdString());
            ui_checks::save(*bar, QStringLiteral("toolbar-%1-no-theme.png").arg(mode + 1));
        }
    }
}

// Cancel stops a run; Clear empties the list: two pictures a person tells apart at a glance.
TEST_F(ToolBarLook, ClearAndCancelLookDifferent)
{
    open(QStringLiteral("Lotto 6"));
    const QImage clear = command(Cmd::tbClearP1)->icon().pixmap(24, 24).toImage();
    const QImage cancel = command(Cmd::tbCancelComb)->icon().pixmap(24, 24).toImage();
    ASSERT_EQ(clear.size(), cancel.size());
    int differing = 0;
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            differing += clear.pixel(x, y) != cancel.pixel(x, y);
    EXPECT_GT(differing, clear.width() * clear.height() / 4);
}

TEST_F(ToolBarLook, ADisabledButtonLooksDisabled)
{
    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    // A caption (the random system) and a picture (clear the combinations), each enabled and then disabled.
    for (Cmd id : {Cmd::tbRandomSys, Cmd::tbClearP1}) {
        SCOPED_TRACE(CommandName(id).toStdString());
        QToolButton* b = button(id);
        ASSERT_TRUE(b->isEnabled());
        const double enabled = ink(b);
        command(id)->setEnabled(false);
        const double disabled = ink(b);
        command(id)->setEnabled(true);
        EXPECT_GT(enabled, 0);
        EXPECT_LT(disabled, 0.7 * enabled) << enabled << " / " << disabled;
    }
}

TEST_F(ToolBarLook, TheWindowHasAnIcon)
{
    EXPECT_FALSE(form->windowIcon().isNull());
    const QImage picture = form->windowIcon().pixmap(32, 32).toImage();
    ASSERT_FALSE(picture.isNull());
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 32 * 32 / 2);
}

TEST_F(ThemedToolBars, StandardCommandsTakeTheDesktopThemesPictures)
{
    const std::pair<Cmd, const char*> standard[] = {
        {Cmd::CombButton, "media-playback-start"}, {Cmd::TBStopComb, "media-playback-pause"},
        {Cmd::TBGoComb, "media-playback-start"},   {Cmd::tbCancelComb, "media-playback-stop"},
        {Cmd::tbClearP1, "edit-clear"},            {Cmd::tbSave, "document-save"},
        {Cmd::tbPrintPerfGraph, "document-print"}, {Cmd::tbPrintGraph, "document-print"},
        {Cmd::Open1, "document-open"},             {Cmd::tbFindMatches, "edit-find"}};
    for (const auto& [id, name] : standard) {
        SCOPED_TRACE(CommandName(id).toStdString());
        EXPECT_EQ(command(id)->icon().name(), QString::fromLatin1(name));
        if (QToolButton* b = button(id)) {
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
    }
    // The hits sheet's standard commands too.
    EXPECT_EQ(hosted.hits->command(HitsCmd::mnPrintChart)->icon().name(), QStringLiteral("document-print"));
    EXPECT_EQ(hosted.hits->command(HitsCmd::tbFindMatches)->icon().name(), QStringLiteral("edit-find"));
    EXPECT_EQ(hosted.hits->toolButton(HitsCmd::tbFindMatches)->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // A command the theme has no name for shows the program's own picture.
    EXPECT_TRUE(hosted.hits->command(HitsCmd::mnHitGraph)->icon().name().isEmpty());
    EXPECT_FALSE(hosted.hits->command(HitsCmd::mnHitGraph)->icon().isNull());
    EXPECT_EQ(hosted.hits->toolButton(HitsCmd::mnHitGraph)->toolButtonStyle(), Qt::ToolButtonIconOnly);
}
