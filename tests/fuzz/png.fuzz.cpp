// Pictures: any file bytes given to the headless picture reader give a size or nothing, never a
// crash, and a size is always a real picture's (positive, within PNG's limits).
#include "FuzzSupport.h"

#include <sleigh/headless/PngImageSource.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const auto path = fuzz::scratchFolder() / "picture.png";
    fuzz::writeBytes(path, data, size);
    sleigh::headless::PngImageSource images;
    auto s = images.pictureSize(path.string());
    if (s && !(s->width >= 1 && s->height >= 1)) fuzz::broken("a picture without area");
    return 0;
}
