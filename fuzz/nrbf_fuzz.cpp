// Feeds arbitrary bytes to the save-record reader. Besides the sanitizers' checks: whatever the
// reader accepts must come back unchanged through the writer and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = platform::readPlayerRecord({data, size});
    if (record) {
        const auto again = platform::readPlayerRecord(platform::writePlayerRecord(*record));
        if (!again || !(*again == *record)) {
            std::abort();
        }
    }
    return 0;
}
