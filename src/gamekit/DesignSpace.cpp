/*
 * Divides the stage's visible size by the design size, each axis separately.
 */
#include "gamekit/DesignSpace.h"

#include <sleigh/Stage.h>

namespace gamekit {

DesignSpace DesignSpace::ofVisibleSize() {
    const sleigh::Size visible = sleigh::Stage::instance().getVisibleSize();
    // 2048 x 768 gives 2 and 1: proportions aren't kept.
    return {visible.width / kDesignWidth, visible.height / kDesignHeight};
}

} // namespace gamekit
