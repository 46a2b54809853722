// The client's readers of server replies: participant lists, "|" lists,
// rights and sizes. Nothing crashes; what a list reads writes back to the
// same pieces.
#include "PanelProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const auto people = panel::ParseParticipants(reply);
    for (const auto& p : people)
        if (p.Key.find('#') != std::string::npos || p.Name.find(',') != std::string::npos) __builtin_trap();
    const auto values = panel::ParseBarList(reply);
    if (!panel::IsErrorReply(reply) && panel::ParseBarList(panel::JoinBarList(values)) != values)
        __builtin_trap();
    panel::ParseFullRights(reply);
    if (const auto n = panel::ParseSize(reply))
        if (*n < 0 || *n > panel::kMaxFileSize) __builtin_trap();
    panel::IsSafeFileName(reply);
    return 0;
}
