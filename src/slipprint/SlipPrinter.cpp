/*
 * Keeps one pointer to the installed slip printer and falls back to a do-nothing printer while it
 * is null, so callers get a usable reference either way.
 */
#include "slipprint/SlipPrinter.h"

namespace {
class NoSlipPrinter final : public SlipPrinter {
public:
    bool AskNextSlip(SlipRun&) override { return true; }
    bool PrintSlipBuffers(SlipRun&, const SlipJob&) override { return false; }
};
NoSlipPrinter none;
SlipPrinter* installed = nullptr;
}

SlipPrinter& TheSlipPrinter() { return installed ? *installed : none; }

SlipPrinter* SetSlipPrinter(SlipPrinter* printer)
{
    SlipPrinter* previous = installed;
    installed = printer;
    return previous;
}
