#pragma once

// The column a run's rows are sorted by, ascending; None keeps the order of modules and quotes.
enum class RowSortKey
{
    None,
    Total,
    Ship,
    Service,
    Time,
};
