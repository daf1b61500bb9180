/*
 * Fills this compilation's KernelTable with its kernels, the table Tables.h declares for each
 * namespace; both resample-row fields take the ColourResampleRows overload whose type matches the
 * field.
 */
#include "develop/kernels/KernelSet.h"
#include "develop/kernels/Tables.h"

namespace dc120::DC120_KERNELS {

// extern gives this const table external linkage, which a namespace-scope const would otherwise
// lack.
extern const KernelTable kTable{
    .toFloatCfa = ToFloatCfa,
    .interpolateGreenRows = InterpolateGreenRows,
    .interpolateRedBlueRows = InterpolateRedBlueRows,
    .toColourDifferences = ToColourDifferences,
    .medianColourRows = MedianColourRows,
    .colourResampleRows8 = ColourResampleRows,
    .colourResampleRowsFloat = ColourResampleRows,
    .resampleColumns = ResampleColumns,
    .anyDefectAlongRow = AnyDefectAlongRow,
    .flagDefects = FlagDefects,
    .addColumnSums = AddColumnSums,
    .cellsToColour = CellsToColour,
};

} // namespace dc120::DC120_KERNELS
