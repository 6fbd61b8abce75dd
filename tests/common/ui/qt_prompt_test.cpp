// The program's own prompt: every answer it offers, given by clicking its button in a real message box, comes
// back as the answer the caller asked for.
#include "ModalDialogs.h"
#include "UiChecks.h"
#include "common/platform/ui/QtPrompt.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using test_support::ModalAnswer;

namespace {

// What the user reads on each answer's button.
QString captionOf(MsgButton b)
{
    switch (b) {
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancel");
    case mbYes: return QStringLiteral("Yes");
    case mbNo: return QStringLiteral("No");
    case mbAbort: return QStringLiteral("Abort");
    case mbRetry: return QStringLiteral("Retry");
    case mbIgnore: return QStringLiteral("Ignore");
    case mbYesToAll: return QStringLiteral("Yes to All");
    case mbNoToAll: return QStringLiteral("No to All");
    case mbAll: return QStringLiteral("All");
    case mbNone: break;
    }
    return {};
}

QString shownText(const QAbstractButton* b) { return b->text().remove(QLatin1Char('&')); }

std::vector<MsgButton> answersIn(MsgButtons buttons)
{
    std::vector<MsgButton> out;
    for (MsgButton b : {mbOK, mbCancel, mbYes, mbNo, mbAbort, mbRetry, mbIgnore, mbYesToAll, mbNoToAll, mbAll})
        if (buttons & b)
            out.push_back(b);
    return out;
}

// The button sets the program asks with, and one that offers both "all" answers; together every answer.
struct Offer {
    const char* what;
    MsgButtons buttons;
    MsgButton escape;   // the answer of Escape
};
const Offer Offers[] = {
    {"the filter's and the game deletion's question", mbYesNoCancel | mbAll, mbCancel},
    {"a wrong line of a system file", mbYes | mbNo | mbAll, mbNo},
    {"the matches found and a wrong number in the draws", mbYes | mbNo | mbYesToAll, mbNo},
    {"yes or no", mbYesNo, mbNo},
    {"OK or cancel", mbOKCancel, mbCancel},
    {"abort, retry, ignore", mbAbort | mbRetry | mbIgnore, mbAbort},
    {"both all answers and no to all", mbYes | mbNo | mbYesToAll | mbNoToAll | mbAll, mbNo},
};

}   // namespace

TEST(QtPrompt, EveryButtonClickedAnswersItsOwnAnswer)
{
    QtPrompt prompt;
    for (const Offer& offer : Offers) {
        SCOPED_TRACE(offer.what);
        for (MsgButton wanted : answersIn(offer.buttons)) {
            SCOPED_TRACE(captionOf(wanted).toStdString());
            ModalAnswer<QMessageBox> click([&](QMessageBox& box) {
                QStringList texts;
                QAbstractButton* target = nullptr;
                for (QAbstractButton* b : box.buttons()) {
                    texts << shownText(b);
                    if (shownText(b) == captionOf(wanted))
                        target = b;
                }
                // One button per answer offered, each with its own caption.
                EXPECT_EQ(texts.size(), int(answersIn(offer.buttons).size())) << texts.join(u'|').toStdString();
                EXPECT_EQ(texts.size(), QSet<QString>(texts.begin(), texts.end()).size());
                if (!target) {
                    ADD_FAILURE() << "no button " << captionOf(wanted).toStdString() << " in "
                                  << texts.join(u'|').toStdString();
                    box.done(0);   // ends the box all the same
                    return;
                }
                QTest::mouseClick(target, Qt::LeftButton);
            });
            EXPECT_EQ(prompt.ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Question?"),
                                 offer.buttons, answersIn(offer.buttons).front()),
                      wanted);
            EXPECT_TRUE(click.answered());
        }
        ModalAnswer<QMessageBox> escape([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(prompt.ask(MsgKind::Warning, QStringLiteral("Confirm"), QStringLiteral("Question?"), offer.buttons,
                             mbNone),
                  offer.escape);
        EXPECT_TRUE(escape.answered());
    }
}

// The default answer is the button Enter presses; a message has its OK.
TEST(QtPrompt, EnterGivesTheDefaultAndAMessageHasOK)
{
    QtPrompt prompt;
    for (MsgButton preset : {mbAll, mbYes, mbNo, mbCancel}) {
        SCOPED_TRACE(captionOf(preset).toStdString());
        ModalAnswer<QMessageBox> enter([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        EXPECT_EQ(prompt.ask(MsgKind::Confirmation, QStringLiteral("Confirm"), QStringLiteral("Remove?"),
                             mbYesNoCancel | mbAll, preset),
                  preset);
    }
    ModalAnswer<QMessageBox> ok([](QMessageBox& box) {
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(shownText(box.buttons().front()), QStringLiteral("OK"));
        EXPECT_EQ(box.text(), QStringLiteral("Done."));
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
    prompt.message(MsgKind::Information, QStringLiteral("Information"), QStringLiteral("Done."));
    EXPECT_TRUE(ok.answered());
}

