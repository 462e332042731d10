// Gathering the printed state from the report records.
#include "output/print/print_state.h"

PrintState MakePrintState(const ReportTable& table, const ReportRecords& records,
                          const SpecialHeader& header) {
    return {table,
            records.RepI,
            records.RepO,
            header,
            records.RepO.Title,
            JoinLines(records.RepO.Header),
            JoinLines(records.RepO.Footer)};
}
