#pragma once

// THE REFERENCE: a frozen copy of the prediction as it was when the program's candidate search
// was last held to it (see support/ReferenceSearch.h). Do not change it: the tests and the
// benchmarks measure the program against it.

#include <vector>

#include "engine/CalculationResults.h"
#include "engine/Environment.h"
#include "support/reference/Prediction.h"

namespace polvane::reference {

struct PredictionWorkspace;

// The cell sum of the prediction, per frequency column of a workspace: each cell's
// pressure with the phase of its path difference, at the column's frequency and a sixth of
// an octave either side, added as powers over the sweep.
class PolarColumns {
public:
    // The power table and maxima of every frequency column in `ws`, from the sources and
    // aims in `cellResults`. `itemCounter` follows the cell being prepared, for the
    // prediction's failure text.
    static void Sum(const Prediction::Sweep& sweep, float speedOfSound, const Cells& cells,
                    const std::vector<CellResult>& cellResults, int& itemCounter,
                    PredictionWorkspace& ws);
};

} // namespace polvane::reference
