// A picture file of any content: loaded, or refused with the platform's error.
#include "FuzzMain.h"
#include "vcl/Vcl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureApplication();
    TPicture picture;
    try {
        picture.LoadFromFile(fuzz::writeInput(data, size, "picture.bmp"));
    } catch (const Exception&) {
    }
    return 0;
}
