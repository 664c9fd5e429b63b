// Feeds arbitrary bytes to the session file reader. Whatever it accepts must be a record the
// game can use (dealer 0..3, a clean name within the limit, a session that can be played on) and
// must survive being written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/SessionFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_session_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto record = DecodeSession(bytes);
    if (!record) return 0;

    if (record->dealer < 0 || record->dealer >= kSeats) Fail("dealer out of range");
    if (CleanName(record->playerName) != record->playerName) Fail("name not clean");
    if (NameLength(record->playerName) > kMaxNameLength) Fail("name too long");
    if (!ResumableSession(*record)) Fail("a session that cannot be played on");

    const std::string line = EncodeSession(*record);
    if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") Fail("line not ended by CR LF");
    if (line.find_first_of("\r\n") != line.size() - 2) Fail("line break inside the line");

    const auto again = DecodeSession(line);
    if (!again) Fail("re-encoded record refused");
    if (!(*again == *record)) Fail("re-encoded record differs");
    if (EncodeSession(*again) != line) Fail("second encoding differs");
    return 0;
}
