// The server's reading of client bytes: line assembly over arbitrary cuts
// and the request parser. Nothing crashes; a line never exceeds the limit;
// a parsed store request keeps no separator inside its fields.
#include "PanelProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    panel::TLineBuffer buffer(64);
    // The first byte chooses the packet size, the rest is the stream.
    const std::size_t step = size > 0 ? 1 + data[0] % 17 : 1;
    for (std::size_t from = size > 0 ? 1 : 0; from < size; from += step) {
        buffer.Append(std::string_view(bytes).substr(from, step));
        while (auto line = buffer.NextLine()) {
            if (line->size() > 64) __builtin_trap();
            const panel::TRequest r = panel::ParseRequest(*line);
            if (r.Command == panel::TCommand::Store || r.Command == panel::TCommand::Row) {
                if (r.Panel.find(',') != std::string::npos || r.Key.find(',') != std::string::npos)
                    __builtin_trap();
                for (const auto& v : r.Values)
                    if (v.find('|') != std::string::npos) __builtin_trap();
            }
            if (r.Command == panel::TCommand::GetFile && r.Name.find(',') != std::string::npos)
                __builtin_trap();
        }
        if (buffer.Overflow()) break;
    }
    buffer.TakeBytes(size);
    return 0;
}
