// The tool bars as a person sees them: pictures from the desktop's theme for the standard commands, readable
// captions for the others, a tool tip on every button, a disabled button that looks disabled, a window icon.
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

class ToolBarLook : public ProgramWindow {
protected:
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

TEST_F(ToolBarLook, EveryButtonShowsAPictureOrItsCaptionWholeWithItsTip)
{
    open(QStringLiteral("Lotto 6"));
    const qreal smallest = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                    QApplication::font().pointSizeF());
    const QList<QToolButton*> buttons = toolButtons();
    ASSERT_GT(buttons.size(), 60);
    for (QToolButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        QAction* a = b->defaultAction();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(b->toolTip().isEmpty());
        EXPECT_NE(b->toolTip(), a->iconText());   // the short hint, not the caption again
        if (a->icon().isNull()) {
            // No picture: the caption in the window's font, whole.
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_FALSE(a->iconText().isEmpty());
            EXPECT_GE(b->font().pointSizeF(), smallest);
            EXPECT_GE(b->width(), b->sizeHint().width());
        } else {
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
    }
    // A command without a standard picture never gets a caption drawn into one.
    for (Cmd id : {Cmd::tbRandomSys, Cmd::tbFilter2, Cmd::tbHistogram, Cmd::tbPrintComb}) {
        EXPECT_TRUE(command(id)->icon().isNull()) << CommandName(id).toStdString();
        EXPECT_EQ(button(id)->toolButtonStyle(), Qt::ToolButtonTextOnly) << CommandName(id).toStdString();
    }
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
    EXPECT_EQ(hosted.hits->toolButton(HitsCmd::mnHitGraph)->toolButtonStyle(), Qt::ToolButtonTextOnly);
}
