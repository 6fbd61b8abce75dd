#include "slipprint/SlipPrinter.h"

std::atomic<bool> PrintStopped{false};

namespace {
class NoSlipPrinter final : public SlipPrinter {
public:
    bool AskNextSlip() override { return true; }
    bool PrintSlipBuffers(const SlipJob&) override { return false; }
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
