#include "picture/DevelopedBytes.h"

#include <new>

DevelopedBytes ZeroFilledBytes(size_t size)
{
    void *bytes = std::calloc(size ? size : 1, 1);
    if (!bytes) throw std::bad_alloc();
    return DevelopedBytes(static_cast<uint8_t *>(bytes));
}
