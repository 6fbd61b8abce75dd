/*
 * Copies the global game and analysis state into a RunInputs, so that a run can work from its own
 * values.
 */
#include "wheels/RunInputs.h"

RunInputs& RunInputs::withAnalysis()
{
    topLists = {TopHotList, TopDueList, TopColdList, TopPerFreqList, TopPerPatList, TopPredList};
    topMax = TopMax;
    // These globals are pointers that may be null; a null one gives an empty list.
    vornNumbers = VornNumbers ? *VornNumbers : TSmallIntArray();
    vornCoreNumbers = VornCoreNumbers ? *VornCoreNumbers : TSmallIntArray();
    vornCommonNumbers = VornCommonNumbers ? *VornCommonNumbers : TSmallIntArray();
    groups = CurrentGroupSetup();
    return *this;
}

RunInputs RunInputsFor(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    RunInputs inputs;
    inputs.shape = ShapeOf(CurrentGame);
    inputs.standard = standard;
    inputs.variable = variable;
    return inputs;
}
