// The picture list's order as the main window's placement section keeps it:
// "SortColumn" (0 picture name .. 6 flash) and "SortOrder" (0 ascending,
// 1 descending). A section without them, or with values out of range,
// gives the picture-name order.
#pragma once

#include <cstdint>

struct StoredListOrder {
    static constexpr int32_t ColumnCount = 7;
    int32_t column = 0;
    bool descending = false;
};

StoredListOrder LoadListOrder();
void SaveListOrder(const StoredListOrder &order);
