/*
 * Feeds the combinations of an abbreviated search to a generator run, one row at a time. The
 * source builds its search in prepare, which must succeed before rows are drawn, and then keeps
 * one row in hand and one ahead so that it can tell the last. TAdvanceSystem ties that source to
 * the sink, the slips and the system file header. The source and the run share one SlipRun,
 * through which the source marks the row each slip begins with.
 */
#include "wheels/AdvanceSystem.h"

#include "wheels/CombinationSink.h"
#include "wheels/SystemFile.h"

AbbrSearchSource::AbbrSearchSource(const AbbrRunOptions& options, SlipRun* slips)
    : options_(options), slips_(slips)
{
}

QString AbbrSearchSource::prepare(const RunInputs& inputs)
{
    AbbrInputs in;
    in.shape = inputs.shape;
    in.standard = inputs.standard;
    in.variable = inputs.variable;
    in.W = options_.W;
    in.G = options_.G;
    in.optimize = options_.optimize;
    in.eliminateUnlikely = options_.eliminateUnlikely;
    // Built before the checks because the search itself judges its inputs. A text returned from
    // here is the refusal; an empty one lets the run go on.
    search_ = std::make_unique<AbbrSearch>(in);
    standardCount_ = in.standard.Count();
    pickSize_ = in.shape.Selection;
    if (search_->tooFewNumbers()) {
        return QStringLiteral("Too few numbers: standard and variable numbers together must be at least %1.")
            .arg(inputs.shape.Selection);
    }
    if (!search_->refusal().isEmpty())
        return search_->refusal();
    if (slips_) {
        // The slips of a search are counted from its first row, not from a print run's range.
        slips_->PrintRangeFirstRow = 0;
        slips_->SlipFirstRow = 1;
    }
    return {};
}

bool AbbrSearchSource::next(SourceRow& row)
{
    // The first call draws two rows, one to give and one to hold back; later calls draw one.
    if (!primed_) {
        primed_ = true;
        hasAhead_ = search_->next(ahead_);
    }
    if (!hasAhead_)
        return false;
    // Swapping hands over the waiting row without a copy. The caller gets a pointer to row_, so
    // its numbers hold only until the next call.
    std::swap(row_, ahead_);
    hasAhead_ = search_->next(ahead_);
    ++given_;
    // With 5 panels a slip, rows 1, 6 and 11 each begin a slip.
    if (slips_ && slips_->started() && (given_ - 1) % slips_->SlipPanels() == 0)
        slips_->SlipFirstRow = given_;
    row.numbers = &row_;
    // A cancelled search also runs out of rows, so exhausted() is asked too; otherwise its final
    // row would pass for the true last one.
    row.lastOfRun = !hasAhead_ && exhausted();
    return true;
}

bool AbbrSearchSource::exhausted() const
{
    const int k = search_->depth();
    return search_->isFinished() && !search_->wasCancelled() && k >= 1 && k <= AbbrSearch::MaxDepth;
}

QString AbbrSearchSource::summary(bool cancelled) const
{
    const int k = search_->depth();
    // Only a depth outside the searchable range is explained here; a cancelled run gets no text
    // from this source.
    if (cancelled || (k >= 1 && k <= AbbrSearch::MaxDepth))
        return {};
    return QStringLiteral("No combinations were generated: an abbreviated system takes 1 to %1 variable numbers "
                          "in a combination.")
        .arg(AbbrSearch::MaxDepth);
}

SlipRun::StatusText AbbrSearchSource::slipStatusText() const
{
    // The count is read from the run when the text is asked for, not when this function is made.
    return [](const SlipRun& run) { return run.abbrStatusText(run.CombinationsEmitted); };
}

void AbbrSearchSource::cancel()
{
    // Nothing exists to cancel until prepare has made the search.
    if (search_)
        search_->cancel();
}

ShowAbbrResult AbbrSearchSource::result(qint64 rows) const
{
    if (!search_)
        return {};
    return ShowAbbrResult::of(search_->tooFewNumbers(), standardCount_, pickSize_, options_.G, search_->totalDigits(),
                              rows);
}

namespace {
// Works on its own copy of the inputs, because the base class needs the finished header when it is
// constructed.
RunInputs withAbbrHeader(RunInputs inputs, const AbbrRunOptions& options)
{
    if (inputs.savesToFile())
        inputs.systemFileHeader = AbbrSystemFileHeader(inputs.standard, inputs.variable, options.G, options.W);
    return inputs;
}
}

TAdvanceSystem::TAdvanceSystem(RunInputs inputs, const AbbrRunOptions& options, CombinationSink& sink,
                               SlipRun* slips, QObject* parent)
    : GeneratorRun(withAbbrHeader(std::move(inputs), options), std::make_unique<AbbrSearchSource>(options, slips),
                   RunOutputs{&sink, slips}, JobRegistry::Kind::Abbreviated, QStringLiteral("Abbreviated system"),
                   parent),
      slips_(slips)
{
}

ShowAbbrResult TAdvanceSystem::result() const
{
    // The cast holds because the constructor always hands the base an AbbrSearchSource.
    return static_cast<const AbbrSearchSource&>(source()).result(rowsStored());
}

void TAdvanceSystem::slipQuestionAnswered()
{
    emit slipAsked(slips_->abbrPrintedText(slips_->CombinationsEmitted, true));
}
