/*
 * Holds the one shared set of links, created on first use.
 */
#include "slipprint/ui/PrintDialogLinks.h"

PrintDialogLinks& ThePrintDialogLinks()
{
    static PrintDialogLinks links;
    return links;
}
