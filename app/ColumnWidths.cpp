/*
 * Keeps one pixel width per standard column, starting from the widths ColumnDefinition gives. A
 * change of the extra-columns setting resets only the extras-text and additional columns to their
 * defined widths. rowsChanged stretches the stored widths to the client width, but only while
 * extras are off and a width is known; stretched shares the spare pixels among the visible
 * columns.
 */
#include "app/ColumnWidths.h"

#include "query/ColumnDefinition.h"
#include "query/ResultRow.h"

#include <algorithm>
#include <cstdint>

namespace {

std::vector<int> definedWidths(bool extraColumns)
{
    std::vector<int> widths;
    for (const ColumnDefinition& column : ColumnDefinition::standardColumns(extraColumns))
        widths.push_back(column.widthPx);
    return widths;
}

} // namespace

ColumnWidths::ColumnWidths(bool extraColumns)
    : m_widths(definedWidths(extraColumns)), m_extraColumns(extraColumns)
{
}

void ColumnWidths::setExtraColumns(bool extraColumns)
{
    m_extraColumns = extraColumns;
    const std::vector<int> defined = definedWidths(extraColumns);
    // Only these two columns are reset; the other columns keep any width an earlier stretch gave
    // them.
    m_widths[ResultRow::ExtrasTextColumn] = defined[ResultRow::ExtrasTextColumn];
    m_widths[ResultRow::AdditionalColumn] = defined[ResultRow::AdditionalColumn];
}

void ColumnWidths::setClientWidth(int clientWidthPx)
{
    m_clientWidthPx = std::max(clientWidthPx, 0);
}

void ColumnWidths::rowsChanged()
{
    if (!m_extraColumns && m_clientWidthPx > 0)
        m_widths = stretched(m_widths, m_clientWidthPx);
}

std::vector<int> ColumnWidths::stretched(const std::vector<int>& widths, int clientWidthPx)
{
    std::int64_t total = 0;
    std::int64_t visible = 0;
    for (int width : widths) {
        if (width > 0) {
            total += width;
            ++visible;
        }
    }
    // With no visible column there is nothing to share; a client no wider than the columns changes
    // nothing either.
    if (visible == 0 || clientWidthPx <= total)
        return widths;
    const std::int64_t spare = clientWidthPx - total;
    const std::int64_t share = spare / visible;
    // Example: widths {100, 0, 50} and client 203 give a spare of 53, a share of 26 and one
    // leftover pixel, so the result is {127, 0, 76}, which sums to 203.
    std::int64_t oneMore = spare % visible;
    std::vector<int> grown = widths;
    for (int& width : grown) {
        if (width <= 0)
            continue;
        width += static_cast<int>(share + (oneMore > 0 ? 1 : 0));
        --oneMore;
    }
    return grown;
}
