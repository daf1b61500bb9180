/*
 * Reads and writes the picture list's sort column and direction as two integers in the TFormMain
 * section of the placement key, opening and closing the key on each call.
 */
#include "settings/ListOrder.h"

#include "registry/RegIniFile.h"
#include "settings/Winplace.h"

namespace {
const QString kSection = QStringLiteral("TFormMain");
const QString kColumnValue = QStringLiteral("SortColumn");
const QString kOrderValue = QStringLiteral("SortOrder");
} // namespace

StoredListOrder LoadListOrder()
{
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    StoredListOrder order;
    const int32_t column = reg.ReadInteger(kSection, kColumnValue, 0);
    const int32_t direction = reg.ReadInteger(kSection, kOrderValue, 0);
    reg.CloseKey();
    // A bad column or direction drops both; e.g. SortOrder 2 discards even a valid SortColumn,
    // giving column 0 ascending.
    if (column < 0 || column >= StoredListOrder::ColumnCount || (direction != 0 && direction != 1)) return order;
    order.column = column;
    order.descending = direction == 1;
    return order;
}

void SaveListOrder(const StoredListOrder &order)
{
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    reg.WriteInteger(kSection, kColumnValue, order.column);
    reg.WriteInteger(kSection, kOrderValue, order.descending ? 1 : 0);
    reg.CloseKey();
}
