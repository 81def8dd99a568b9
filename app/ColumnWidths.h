#pragma once

#include <vector>

// The results grid's column widths in pixels (0: hidden): the defined widths, columns 2 and 3
// shown or hidden by the extra-columns setting, and, while they are hidden, the visible columns
// stretched to the width the grid has to fill each time rows come or go.
class ColumnWidths
{
public:
    explicit ColumnWidths(bool extraColumns = false);

    const std::vector<int>& widths() const { return m_widths; }
    // Columns 2 and 3 get their shown (120, 40) or hidden (0) widths; the others keep theirs.
    // The visible columns are stretched again only when rows next come or go.
    void setExtraColumns(bool extraColumns);
    bool extraColumns() const { return m_extraColumns; }
    // The width the grid has to fill; 0 (the start) means unknown, and nothing is stretched.
    void setClientWidth(int clientWidthPx);
    // Rows were added or cleared: while extra columns are off, the visible columns are
    // stretched to the client width.
    void rowsChanged();

    // Shares the difference between clientWidthPx and the sum of widths out equally among the
    // columns of nonzero width (the first columns take one pixel more each when it does not
    // divide evenly). Columns of width 0 stay 0. When the columns are wider than the client
    // area, the widths are returned unchanged: the grid scrolls sideways instead.
    static std::vector<int> stretched(const std::vector<int>& widths, int clientWidthPx);

private:
    std::vector<int> m_widths;
    bool m_extraColumns = false;
    int m_clientWidthPx = 0;
};
