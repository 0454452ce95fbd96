// The text table reader takes any bytes; a row never has more cells than the header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "localisation/table_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Text_Table table = Read_Text_Table(text);
    for (const auto& row : table.Rows)
        if (row.size() > table.Header.size()) std::abort();
    return 0;
}
