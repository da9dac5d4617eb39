#include "platform/normal_position.h"

ScreenBounds WorkAreaToScreen(ScreenBounds bounds, int workLeft, int workTop, int monitorLeft, int monitorTop) {
    const int dx = workLeft - monitorLeft;
    const int dy = workTop - monitorTop;
    return {bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
}
